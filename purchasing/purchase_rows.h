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

// The stored purchases as the purchase lists show them, and what a reprint of one takes from
// the tables. Everything here only reads.
namespace purchasing {

// One purchase joined to its supplier, as the purchase grids list it.
struct PurchaseRow {
  qint64 number = 0;     // num_acht
  store::Decimal total;  // mont_acht
  QDate date;            // date_acht, the day it was stored
  QString supplierName;  // nom_frn of its supplier row
};

// The supplier names by identifier, from one scan of `frn`. Identifiers match as everywhere,
// trailing blanks aside; an identifier that two rows hold gives both names, in table order.
class SupplierNames {
 public:
  explicit SupplierNames(const store::Table<store::frn>& suppliers);
  // The names of the rows of that identifier; empty when its supplier is gone.
  const QStringList& of(const QString& id) const;

 private:
  QHash<QString, QStringList> names_;
};

// The purchases the filter takes, in table order, each once for every supplier row of its
// identifier: a purchase whose supplier row is gone is not listed.
std::vector<PurchaseRow> purchaseRows(store::Database& db,
                                      const store::Filter<store::acht>& filter = {});

// The purchases of one supplier (the first `frn` row whose name equals the chosen one,
// trailing blanks aside) that the filter takes, joined to that row. Empty when no row has the
// name.
std::vector<PurchaseRow> purchaseRowsOfSupplier(store::Database& db, const QString& supplierName,
                                                const store::Filter<store::acht>& filter = {});

// The purchases holding a line whose part code equals the code (trailing blanks aside, case
// and leading blanks counting), in table order, once for each such line.
std::vector<PurchaseRow> purchaseRowsWithPart(store::Database& db, const QString& code);

// A purchase chosen for a reprint: the header values the "acht" layout prints.
struct PurchaseChoice {
  qint64 number = 0;          // rnum_acht
  QString supplierId;         // rid_frn
  QDate date;                 // rdate: date_acht
  qint64 documentNumber = 0;  // rnumf: the supplier's document
  QDate documentDate;         // rdatef
  qint64 deliveryNote = 0;    // rbl
  store::Decimal total;       // rtotg: mont_acht, fees and return differences included
  QString picture;            // tof, the picture of the supplier's document
};

// The first purchase of that number; nothing when there is none.
std::optional<PurchaseChoice> choosePurchase(store::Database& db, qint64 number);

// The name of the first supplier row of the identifier (trailing blanks aside); empty when
// there is none.
QString supplierNameOf(store::Database& db, const QString& supplierId);

// One line of the report extract of a reprint.
struct fact {
  qint64 qte = 0;
  store::Decimal pu;   // gross unit price
  store::Decimal rem;  // discount percent
  QString lib_pce;
  QString cd_pce;

  static const store::Schema<fact>& schema();
};

// The report extract of a purchase, an in-memory table: its lines in table order whose part
// code is a part's code in `pce` (trailing blanks aside), with that part's name and code. A line
// whose part left the master is not in it.
store::Table<fact> purchaseExtract(store::Database& db, qint64 number);

}  // namespace purchasing
