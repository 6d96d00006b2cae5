/*
 * Tests whether a purchase can be cancelled and carries the cancellation out.
 * cancellationRefusal() only reads and reports what would stop it; cancelPurchase() repeats the
 * tests inside its own write, then takes the lots out, marks the headers and settles the advance,
 * the cheque and the unpaid rest. An empty verdict means that nothing stands in the way or, from
 * cancelPurchase(), that the cancellation was written.
 */
#include "purchasing/purchase_cancellation.h"

#include "purchasing/purchase_store.h"
#include "purchasing/stored_purchase.h"
#include "shell/audit.h"
#include "store/clock.h"
#include "store/document_links.h"
#include "store/kept_rows.h"
#include "store/payment_posting.h"
#include "store/stock.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"

namespace purchasing {

namespace {

// The account the advance was paid from: the purchase's own advance row.
std::optional<qint64> advanceAccount(const store::Table<store::reg>& cashBook,
                                     const StoredPurchase& p) {
  // The row is found by its link text, built from the purchase number, as money out for the
  // advance's amount; without it the account to refund is unknown.
  const auto row = store::labelledRow(cashBook, store::advanceLink(p.header.num_acht),
                                      store::kMoneyOut, p.header.av_acht);
  if (!row) return std::nullopt;
  return row->id_cpt;
}

// What refuses the cancellation besides the movement test; `account` receives the advance's.
store::Verdict moneyRefusal(store::Database& db, const StoredPurchase& p,
                            std::optional<qint64>& account) {
  if (p.header.av_acht > 0) {
    account = advanceAccount(db.open<store::reg>(), p);
    if (!account) return store::warning(kAdvanceNotFound);
  }
  // A cheque that already has its dtok_chfrn date blocks the cancellation; one without it can
  // still be closed by cancelPurchase().
  if (p.cheque && !p.cheque->dtok_chfrn.isNull()) return store::warning(kChequeDebited);
  return std::nullopt;
}

}  // namespace

store::Verdict cancellationRefusal(store::Database& db, qint64 number) {
  return db.read([&]() -> store::Verdict {
    const auto p = loadPurchase(db, number);
    if (!p) return store::Refusal{kInformation, kNoPurchaseToCancel};
    if (partsMoved(db.open<store::stk>(), *p)) return store::warning(kPartsMoved);
    std::optional<qint64> account;
    return moneyRefusal(db, *p, account);
  });
}

store::Verdict cancelPurchase(store::Database& db, qint64 number) {
  return db.write([&]() -> store::Verdict {
    const auto p = loadPurchase(db, number);
    if (!p) return store::Refusal{kInformation, kNoPurchaseToCancel};
    std::optional<qint64> account;
    // Comes before the lots because takeOutOfLots() changes them when it succeeds: a refusal
    // returned after it would come with stock already taken out.
    if (auto refused = moneyRefusal(db, *p, account)) return refused;
    // The movement test and the take-out in one read of the lots: refused, it writes nothing.
    auto lots = db.open<store::stk>();
    if (store::takeOutOfLots(lots, purchaseLots(*p))) return store::warning(kPartsMoved);
    const QDate today = store::today();
    // Every header of the number, reached through the kept map of the headers by number.
    auto purchases = db.open<store::acht>();
    for (const qint64 index : store::keptRows(purchases, &store::acht::num_acht,
                                              store::RowKey::Whole, {store::wholeKey(number)})) {
      store::acht h = purchases.at(index);
      h.ann = store::kYes;
      h.date_ann = today;
      purchases.replace(index, h);
    }
    const QString link = kCancelLink + store::wholeNumberText(number);
    if (p->header.av_acht > 0) {
      auto cashBook = db.open<store::reg>();
      // account holds a value here: with an advance above 0, moneyRefusal() returns a refusal
      // unless it has filled it. The advance goes back to the account it was paid from.
      store::postToCashBook(cashBook, store::kMoneyIn, p->header.av_acht, *account, link,
                            store::Numbering::Highest);
    }
    if (p->cheque && p->chequeAmount() > 0) {
      store::chfrn closed = *p->cheque;
      // This sets the field that moneyRefusal() tests, so from now on the cheque counts as
      // debited.
      closed.dtok_chfrn = today;
      closed.obs = kCancelChequeLink + store::wholeNumberText(number);
      db.open<store::chfrn>().replace(p->chequeIndex, closed);
    }
    // A purchase settled in full has a rest of 0 and leaves the supplier's credit ledger
    // untouched.
    if (const store::Decimal rest = p->rest(); rest > 0) {
      store::postToCreditLedger(db, store::MoneyDirection::Out, store::kPaid, rest,
                                p->header.id_frn, link);
    }
    shell::appendAudit(db, kCancelAudit, store::Decimal(number));
    return std::nullopt;
  });
}

}  // namespace purchasing
