#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "documents/stored_head.h"
#include "store/database.h"
#include "store/decimal.h"
#include "store/refusal.h"

// Cancelling a whole sale: the sale is marked cancelled, its stock goes back to its depot and
// every money row it left is answered by a counter-row.
namespace sales {

inline const QString kInformation = QStringLiteral("Information");
inline const QString kNoOpenSale = QStringLiteral("     Facture inexistante ou déja anuulée    ");
// The audit text of a cancelled sale, followed by its number.
inline const QString kCancelAudit = QStringLiteral("Annulation facture de vente : ");

// One line of the sale, as the window lists it.
struct CancelLine {
  QString code;
  QString name;  // `pce.lib_pce` as a line holds it (store::lineName); blank when the part is gone
  qint64 quantity = 0;
  store::Decimal price;
  store::Decimal discount;
};

// An open sale as the cancellation window shows it.
struct SaleToCancel {
  qint64 number = 0;
  QDate date;
  QString clientId;
  QString clientName;  // of the first client with that identifier; blank without one
  qint64 depot = 0;
  store::Decimal total;
  store::Decimal advance;
  store::Decimal cheque;  // the sale's cheque (the first of its client with its text), or 0
  QString chequeNumber;
  QDate debitDate;
  // What the sale still leaves on the client's credit: its rest and the credit settlements of
  // its returns, "CREDIT" counted up and "PAYEE" down.
  store::Decimal rest;
  std::vector<CancelLine> lines;
  bool invoiced = false;  // a voucher already taken into a sale (`exp` 1)

  // The head as the windows that cancel or change a sale show it.
  documents::StoredHead head() const {
    return {date, clientName, total, advance, cheque, chequeNumber, debitDate, rest};
  }
};

// Every `num_vnt` of the sales, in table order, cancelled ones included.
std::vector<qint64> saleNumbers(store::Database& db);

// The first sale of that number not cancelled; nothing when there is none.
std::optional<SaleToCancel> saleToCancel(store::Database& db, qint64 number);

// Checks everything first, then writes inside one Database::write, in order: `ann` "OUI" and
// `date_ann` today on the sale's rows; every line of a quantity above 0 given back to the
// part's oldest lot in the sale's depot; in `reg`, the advance answered by a "SORTIE" on the
// account that received it (no funds check), then each regularisation row of the sale answered
// by the opposite movement on its own account; the pending cheque closed (`dtok_chcln` today,
// its text replaced); the credit left by the sale answered in `crdcln`; the audit row.
// Refused, with nothing written: no open sale of that number, a sale without a depot (made from
// vouchers), a part without a lot in the depot, an advance above 0 whose cash-book row is not
// found, a cheque already cashed, cash regularisations that do not account for the sale's
// total. Throws StoreError when a table cannot be written (nothing then stays written).
std::optional<store::Refusal> cancelSale(store::Database& db, qint64 number);

}  // namespace sales
