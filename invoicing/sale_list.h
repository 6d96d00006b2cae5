#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QHash>
#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/filter.h"
#include "store/tables.h"

// The stored sales as the sales list shows them, and what a reprint of one takes from the
// tables. Everything here only reads.
namespace invoicing {

// One sale with its client's name, as the sales list shows it.
struct SaleRow {
  qint64 number = 0;     // num_vnt
  store::Decimal total;  // mont_vnt, fees included
  QDate date;            // date_vnt
  QString clientName;    // blank when the sale has no registered client
};

// The client names by identifier, from one pass over `cln`: of two clients sharing an
// identifier the first in table order; a blank identifier names no one. Identifiers match
// trailing blanks aside.
class ClientNames {
 public:
  explicit ClientNames(const store::Table<store::cln>& clients);
  QString of(const QString& id) const;

 private:
  QHash<QString, QString> names_;
};

// Every sale the filter takes, in table order, with its client's name (blank when none).
std::vector<SaleRow> saleRows(store::Database& db, const store::Filter<store::vnt>& filter = {});

// The sales of the first client whose name equals the chosen one (trailing blanks aside);
// none when no client has the name or his identifier is blank. Each is named as saleRows()
// names it: by the first client of the identifier.
std::vector<SaleRow> saleRowsOfClient(store::Database& db, const QString& clientName);

// The sales holding a line whose code begins with the text as typed (case and leading blanks
// counting, trailing blanks aside), in table order, once for each such line. The lines are matched
// on their stored bytes; only the matching ones are decoded.
std::vector<SaleRow> saleRowsWithPart(store::Database& db, const QString& typed);

// A sale picked for a reprint: the values the layout "vnt" prints above the lines.
struct SaleChoice {
  qint64 number = 0;     // rnum_vnt
  store::Decimal total;  // rtotg
  QString clientId;      // rid_cln
  QDate date;            // rdate
};

// The first sale of that number; nothing when no sale bears it.
std::optional<SaleChoice> chooseSale(store::Database& db, qint64 number);

// The name of the first client of the identifier; blank for a blank identifier or none.
QString clientNameOf(store::Database& db, const QString& clientId);

// One line of the report extract `fact` of a reprint.
struct SaleExtractLine {
  qint64 qte = 0;
  store::Decimal pu;   // unit sale price
  store::Decimal rem;  // discount percent
  QString bc;          // the client's order number, on sales made from vouchers
  QString lib_pce;     // the part's name; blank when no part has the code
  QString cd_pce;
};

// The report extract of a sale, in memory: every line of the sale in table order, each with
// the name of the part of its code (codes compared trimmed and upper-cased), so the printed
// lines always add up to the printed total.
std::vector<SaleExtractLine> saleExtract(store::Database& db, qint64 number);

}  // namespace invoicing
