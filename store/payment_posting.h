#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include "store/cash_book.h"
#include "store/database.h"
#include "store/decimal.h"
#include "store/table.h"
#include "store/tables.h"

// Posting of a document's payment: the total split into a cash advance, one cheque and a rest
// owed on credit, each part above 0 becoming one row of its ledger. Purchases and sales post
// alike, in opposite directions; the texts tie every row to the document's number.
namespace store {

// How a document's total is paid, as the payment boxes hold it: carried whole from the window
// to the storing function, which finds its accounts again by name.
struct Payment {
  Decimal total;  // the document's total, which the payment splits
  Decimal advance;
  QString cashAccount;  // name; needed when the advance is above 0
  Decimal cheque;
  QString chequeNumber;  // as typed, may be empty
  QDate debitDate;
  QString bankAccount;  // name; for money out, needed when the cheque is above 0
};

// What a document's payment leaves on credit: total − advance − cheque (never below 0 in a
// checked entry), for a payment being entered as for a stored document.
Decimal restOf(const Decimal& total, const Decimal& advance, const Decimal& cheque);
Decimal restOf(const Payment& payment);

// The account a payment names: the first `cpt` row whose name, trimmed, equals `name` trimmed
// (case counting), when its kind (`vnt_cpt`) is same() as `kind`; nothing for a blank name, a
// name no account bears or an account of another kind.
std::optional<qint64> accountOfKind(const Table<cpt>& accounts, const QString& name,
                                    const QString& kind);

enum class MoneyDirection {
  In,   // a sale: cash "ENTREE", a pending client cheque in `chcln`, the rest in `crdcln`
  Out,  // a purchase: cash "SORTIE", a pending supplier cheque in `chfrn`, the rest in `crdfrn`
};

struct PaymentPosting {
  MoneyDirection direction = MoneyDirection::Out;
  qint64 document = 0;  // the document's number, written after the link texts
  QString party;        // the client's `id_cln` or the supplier's `id_frn`
  Decimal total;        // the document's total, fees included
  Decimal advance;      // cash, on `cashAccount`
  qint64 cashAccount = 0;
  Decimal cheque;
  QString chequeNumber;    // as typed
  QDate debitDate;         // planned debit (out) or cashing (in) date
  qint64 bankAccount = 0;  // the bank the supplier cheque is drawn on; a client cheque has none
  // The cash-book label; empty: "Avance sur la facture N°: " + number.
  QString advanceText;
  Numbering cashNumbering = Numbering::Highest;
};

// The posting of `payment` for document number `document` of `party`, its accounts found by
// the storing function (`bankAccount` 0 for money in).
PaymentPosting postingOf(MoneyDirection direction, qint64 document, const QString& party,
                         const Payment& payment, qint64 cashAccount, qint64 bankAccount = 0);

// What is left on credit: total − advance − cheque (never below 0 in a checked entry).
Decimal restOf(const PaymentPosting& posting);

// Appends, each only when its amount is above 0 and dated today:
// - the advance to the cash book `reg` ("ENTREE" in, "SORTIE" out) on the cash account, `num`
//   by `cashNumbering`, labelled `advanceText`;
// - the cheque, pending (no `dtok_…` date): in `chcln` with `obs` "Chèque sur la facture N°: "
//   + number (in), or in `chfrn` with the same text and the bank account (out);
// - the rest as a "CREDIT" in `crdcln` (in) or `crdfrn` (out), `num` the highest + 1, `obs`
//   "Reste sur la facture N°: " + number.
// It checks nothing: the document's storing function has checked the entry (the funds of
// money out among it). Run inside that function's Database::write(...).
void postPayment(Database& db, const PaymentPosting& posting);

// Appends one row to the credit ledger of the direction (`crdcln` in, `crdfrn` out): `num` the
// highest + 1, dated today, with the op ("CREDIT" or "PAYEE"), amount, party and remark given.
// What cancellations and returns write to settle with the party. Run inside a
// Database::write(...).
void postToCreditLedger(Database& db, MoneyDirection direction, const QString& op,
                        const Decimal& amount, const QString& party, const QString& remark);

}  // namespace store
