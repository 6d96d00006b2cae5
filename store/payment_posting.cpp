/*
 * Splits a document's payment into ledger rows and appends them. A storing function looks up
 * account numbers by name through accountOfKind, builds a PaymentPosting with postingOf, then
 * hands it to postPayment. The credit part is not a field of the posting: restOf derives it from
 * total, advance and cheque when it is needed. Nothing here opens a transaction, so the caller's
 * Database::write(...) must surround the posting.
 */
#include "store/payment_posting.h"

#include "store/clock.h"
#include "store/document_links.h"
#include "store/filter.h"
#include "store/numbering.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"

namespace store {

namespace {

// The member pointer fixes the ledger type as well as the party column, so one body serves both
// directions. The number is read from the same table the row is then appended to; another append
// in between would give a duplicate.
template <class Ledger>
void postCredit(Database& db, QString Ledger::*party, const QString& op, const Decimal& amount,
                const QString& who, const QString& remark) {
  auto credits = db.open<Ledger>();
  Ledger row;
  row.num = nextNumber(credits, &Ledger::num);
  row.date = today();
  row.op = op;
  row.mont = amount;
  row.*party = who;
  row.obs = remark;
  credits.append(row);
}

}  // namespace

void postToCreditLedger(Database& db, MoneyDirection direction, const QString& op,
                        const Decimal& amount, const QString& party, const QString& remark) {
  if (direction == MoneyDirection::In) {
    postCredit(db, &crdcln::id_cln, op, amount, party, remark);
  } else {
    postCredit(db, &crdfrn::id_frn, op, amount, party, remark);
  }
}

std::optional<qint64> accountOfKind(const Table<cpt>& accounts, const QString& name,
                                    const QString& kind) {
  // Without this test a blank name would match an account whose own name is blank.
  if (name.trimmed().isEmpty()) return std::nullopt;
  const auto found = accounts.locate(where(&cpt::lib_cpt, Compare::EqualTrimmed, name));
  // Just the first account of that name is tested, so a later namesake of the right kind is not
  // found.
  if (!found || !same(found->vnt_cpt, kind)) return std::nullopt;
  return found->id_cpt;
}

Decimal restOf(const Decimal& total, const Decimal& advance, const Decimal& cheque) {
  return total - advance - cheque;
}

Decimal restOf(const Payment& p) { return restOf(p.total, p.advance, p.cheque); }

Decimal restOf(const PaymentPosting& p) { return restOf(p.total, p.advance, p.cheque); }

// Leaves advanceText empty and cashNumbering at its default; a caller wanting others sets them on
// the result before postPayment.
PaymentPosting postingOf(MoneyDirection direction, qint64 document, const QString& party,
                         const Payment& payment, qint64 cashAccount, qint64 bankAccount) {
  PaymentPosting p;
  p.direction = direction;
  p.document = document;
  p.party = party;
  p.total = payment.total;
  p.advance = payment.advance;
  p.cashAccount = cashAccount;
  p.cheque = payment.cheque;
  p.chequeNumber = payment.chequeNumber;
  p.debitDate = payment.debitDate;
  p.bankAccount = bankAccount;
  return p;
}

void postPayment(Database& db, const PaymentPosting& p) {
  const bool in = p.direction == MoneyDirection::In;
  if (p.advance > 0) {
    auto cashBook = db.open<reg>();
    postToCashBook(cashBook, in ? kMoneyIn : kMoneyOut, p.advance, p.cashAccount,
                   p.advanceText.isEmpty() ? advanceLink(p.document) : p.advanceText,
                   p.cashNumbering);
  }
  if (p.cheque > 0) {
    if (in) {
      chcln cheque;
      cheque.num_chcln = p.chequeNumber;
      cheque.date = today();
      cheque.mont_chcln = p.cheque;
      cheque.dtdb_chcln = p.debitDate;
      cheque.id_cln = p.party;
      cheque.obs = chequeLink(p.document);
      db.open<chcln>().append(cheque);
    } else {
      chfrn cheque;
      cheque.num_chfrn = p.chequeNumber;
      cheque.date = today();
      cheque.mont_chfrn = p.cheque;
      cheque.dtdb_chfrn = p.debitDate;
      cheque.id_frn = p.party;
      cheque.obs = chequeLink(p.document);
      cheque.id_cpt = p.bankAccount;
      db.open<chfrn>().append(cheque);
    }
  }
  // With a total of 1000, an advance of 300 and a cheque of 500, a credit row of 200 is written; a
  // rest of 0 or less writes none.
  const Decimal rest = restOf(p);
  if (rest > 0) postToCreditLedger(db, p.direction, kCredit, rest, p.party, restLink(p.document));
}

}  // namespace store
