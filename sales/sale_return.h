#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "sales/sale_cancel.h"
#include "store/database.h"
#include "store/decimal.h"
#include "store/refusal.h"
#include "store/table.h"
#include "store/tables.h"

// Returns on a stored sale or voucher: parts given back come off the document's lines and go
// back into stock; parts taken in exchange become new lines and leave stock. The document's
// total moves by the difference; a sale settles it in cash or on the client's credit, a
// voucher moves no money.
namespace sales {

inline const QString kNoSuchDocument = QStringLiteral("     Facture inexistante ou anuulée    ");
inline const QString kBadQuantity = QStringLiteral("Quantité non valide");
inline const QString kNoClientCredit = QStringLiteral("Aucun crédit avec ce client ");
inline const QString kCreditTitle = QStringLiteral("Attention");
inline const QString kVoucherInvoiced = QStringLiteral("Ce bon est déjà facturé");
// The audit texts, followed by the document's number.
inline const QString kSaleReturnAudit = QStringLiteral("Modification facture de vente N° :");
inline const QString kVoucherReturnAudit = QStringLiteral("Retour de vente N° :");

// A part given back: its quantity comes off the document's first line of that code, whose
// unit price and discount value it.
struct ReturnedPart {
  QString code;
  qint64 quantity = 0;
};

// A part taken in exchange: a new line of the document.
struct AddedPart {
  QString code;  // as typed; stored as `pce` holds it
  qint64 quantity = 0;
  store::Decimal price;
  store::Decimal discount;
};

// How a sale's difference is settled, whole.
enum class Settlement {
  Cash,    // `cash` = |difference| on the account `cashAccount` (nothing when the difference is 0)
  Credit,  // on the sale's own client
};

struct SaleReturnEntry {
  qint64 number = 0;  // `num_vnt`
  std::vector<ReturnedPart> returned;
  std::vector<AddedPart> added;
  Settlement settlement = Settlement::Cash;
  store::Decimal cash;
  QString cashAccount;  // name of any account
};

struct VoucherReturnEntry {
  qint64 number = 0;  // `num_bon`
  std::vector<ReturnedPart> returned;
  std::vector<AddedPart> added;
};

struct ReturnOutcome {
  std::optional<store::Refusal> refusal;  // set when nothing was written
  store::Decimal difference;              // added value − returned value (lines rounded to cents)
  store::Decimal newTotal;
};

// A voucher as the voucher return shows it (no money: advance, cheque and rest stay 0); the
// first of that number. Nothing when there is none.
std::optional<SaleToCancel> voucherToReturn(store::Database& db, qint64 number);

// Whether a line sold at `price` may no longer be taken back: some lot of the part in the
// depot, at that net purchase price, holds less than the line's quantity.
bool movedSinceSold(const store::Table<store::stk>& lots, const QString& code, qint64 depot,
                    const store::Decimal& price, qint64 quantity);

// Checks the entry against the tables as they are now, then writes inside one Database::write:
// `mont_vnt` of the sale's rows raised by the difference; for each part given back, its sale
// line lowered and the quantity given back to the part's lot in the sale's depot; for each part
// added, its `detvnt` line and the stock take-out from that depot; the cash row "Régularisation
// de la facture N°: " + n ("SORTIE" when the difference is below 0, funds checked, else
// "ENTREE") or the credit row on the sale's `id_cln` ("PAYEE" below 0, the client owing at least
// that much, else "CREDIT", of 0 too); and last the audit row. Refused, nothing written: no open
// sale of that number, a sale without a depot, a part given back that the sale does not hold or
// above its line's quantity, or without a lot in the depot; an added part gone, out of a line's
// bounds or not held by the depot; a cash amount other than |difference|, an unknown account,
// missing funds; credit without a registered client or not covered.
ReturnOutcome storeSaleReturn(store::Database& db, const SaleReturnEntry& entry);

// The same on a voucher of any kind, pending only: `mont_bon` raised by the difference, the
// parts given back put into the seller's depot and the added ones (with the part's name and the
// voucher's `bc`) taken out of it; no money; the audit row "Retour de vente N° :" + n. Refused as
// above, and for a voucher already taken into a sale.
ReturnOutcome storeVoucherReturn(store::Database& db, const VoucherReturnEntry& entry);

}  // namespace sales
