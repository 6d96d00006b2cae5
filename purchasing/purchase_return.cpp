/*
 * Records parts given back on a stored purchase and parts taken in exchange, then settles the
 * difference in cash or on the supplier's credit. Entry limits are tested first, without the
 * store; the purchase is then loaded inside the write and tested against its present lines. Every
 * refusal comes before any change is made. Lots move first, followed by the purchase total, its
 * lines, the money rows and the audit row. givenBackRefusal runs the same test on the returned
 * parts alone, for a check before storing.
 */
#include "purchasing/purchase_return.h"

#include <QHash>

#include "documents/difference_settlement.h"
#include "documents/document_lines.h"
#include "purchasing/purchase_store.h"
#include "purchasing/stored_purchase.h"
#include "reference/table_help.h"
#include "shell/audit.h"
#include "store/clock.h"
#include "store/lookups.h"
#include "store/payment_posting.h"
#include "store/stock.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"

namespace purchasing {

namespace {

// Identifies a line by code, gross price and discount, leaving the quantity out. Writing both
// decimals at the full scale makes 10 and 10.00 the same key, and the separator keeps neighbouring
// fields from running together.
QString lineKey(const ReturnLine& r) {
  return r.code.trimmed() + u'\x1f' + r.grossPrice.toString(store::Decimal::kMaxScale) + u'\x1f' +
         r.discount.toString(store::Decimal::kMaxScale);
}

// Lots are found by net price, not by the gross price and discount of the line, so two different
// line keys may draw on the same lot.
std::vector<store::LotTakeOut> lotsOf(const std::vector<ReturnLine>& rows, qint64 depot) {
  std::vector<store::LotTakeOut> lots;
  for (const auto& r : rows)
    lots.push_back({r.code, store::netUnitPrice(r.grossPrice, r.discount), depot, r.quantity});
  return lots;
}

// What the purchase's lines of each (code, gross price, discount) hold.
QHash<QString, qint64> lineQuantities(const StoredPurchase& p) {
  QHash<QString, qint64> held;
  // The 0 only fills the quantity of a temporary ReturnLine, which the key ignores. Lines with
  // equal keys are summed: 2 and 3 count as 5.
  for (const auto& l : p.lines)
    held[lineKey({l.line.cd_pce, 0, l.line.pu, l.line.rem})] += l.line.qte;
  return held;
}

// Covers what can be judged from the entry alone. Rows given back need only a quantity check here,
// since their code, price and discount must match a stored line later.
store::Verdict entryTest(const ReturnEntry& e) {
  for (const auto& r : e.givenBack) {
    if (r.quantity <= 0 || r.quantity > kMaxLineQuantity) return store::warning(kBadQuantity);
  }
  for (const auto& r : e.added) {
    if (r.code.trimmed().isEmpty())
      return store::warning(QStringLiteral("Une ligne n'a pas de référence."));
    if (r.quantity <= 0 || r.quantity > kMaxLineQuantity) return store::warning(kBadQuantity);
    if (r.grossPrice <= 0) return store::warning(kBadAmount);
    if (!documents::lineDiscountInBounds(r.discount)) return store::warning(kBadDiscount);
  }
  if (e.cash < 0) return store::warning(kBadAmount);
  // A settlement on credit posts no cash row, so any cash amount with it is refused.
  if (e.onCredit && e.cash != 0) return store::warning(kBadAmount);
  return std::nullopt;
}

}  // namespace

// Adds the line values as shown, so the total agrees with the figures displayed per line.
store::Decimal listValue(const std::vector<ReturnLine>& rows) {
  store::Decimal total;
  for (const auto& r : rows)
    total += documents::shownLineValue(r.quantity, r.grossPrice, r.discount);
  return total;
}

// Positive when the added parts are worth more, negative when the returned ones are. Without
// discounts, adding 2 at 50.00 and giving back 1 at 30.00 makes 70.00; the reverse makes -70.00.
store::Decimal difference(const ReturnEntry& e) {
  return listValue(e.added) - listValue(e.givenBack);
}

namespace {

// The list given back against the purchase's lines and lots as they are now: kBadQuantity when
// the rows of one line pass what its lines hold, kLineMoved when a lot is gone or the rows
// taken from it pass what it holds (without `lots`, the take-out tests them). `asked` receives
// the sums per line.
store::Verdict givenBackTest(const StoredPurchase& p, const store::Table<store::stk>* lots,
                             const std::vector<ReturnLine>& list, QHash<QString, qint64>& asked) {
  const QHash<QString, qint64> held = lineQuantities(p);
  for (const auto& r : list) {
    qint64& sum = asked[lineKey(r)];
    sum += r.quantity;
    // The test runs on the sum so far, so splitting a quantity over rows gains nothing: with 5
    // held, rows of 3 and 3 are refused at the second, when the sum reaches 6. A key the purchase
    // lacks holds 0 and fails at once.
    if (sum > held.value(lineKey(r))) return store::warning(kBadQuantity);
  }
  if (lots && store::lotShortfall(*lots, lotsOf(list, p.header.id_dpt)))
    return store::warning(kLineMoved);
  return std::nullopt;
}

}  // namespace

store::Verdict givenBackRefusal(store::Database& db, qint64 number,
                                const std::vector<ReturnLine>& list) {
  return db.read([&]() -> store::Verdict {
    const auto p = loadPurchase(db, number);
    if (!p) return store::Refusal{kInformation, kNoPurchaseToChange};
    // Filled by the test but not used further here; only the verdict matters.
    QHash<QString, qint64> asked;
    const auto lots = db.open<store::stk>();
    return givenBackTest(*p, &lots, list, asked);
  });
}

store::Verdict storePurchaseReturn(store::Database& db, const ReturnEntry& e) {
  if (auto refused = entryTest(e)) return refused;
  return db.write([&]() -> store::Verdict {
    // Loaded again inside the write, because the purchase may have changed since the window showed
    // it.
    const auto p = loadPurchase(db, e.number);
    if (!p) return store::Refusal{kInformation, kNoPurchaseToChange};
    const qint64 n = e.number;
    const qint64 depot = p->header.id_dpt;

    QHash<QString, qint64> asked;
    // No lots are passed: moveLots tests them below, together with the move itself.
    if (auto refused = givenBackTest(*p, nullptr, e.givenBack, asked)) return refused;

    // The settlement.
    const store::Decimal diff = difference(e);
    const store::Decimal absolute = documents::owedOf(diff);
    qint64 account = 0;
    if (!e.onCredit) {
      if (auto refused = documents::cashAmountRefusal(diff, e.cash)) return refused;
      const auto accounts = db.open<store::cpt>();
      account = store::idByName(accounts, &store::cpt::lib_cpt, &store::cpt::id_cpt, e.accountName);
      // A blank name is refused even if it matched an account, and an id of 0 means that none was
      // found.
      if (e.accountName.trimmed().isEmpty() || account == 0)
        return store::warning(QStringLiteral("Choisissez le compte."));
      // Checked before the lots move, so a shortage of funds leaves the stock as it was.
      if (auto refused = documents::cashFundsRefusal(db.open<store::reg>(), account,
                                                     store::MoneyDirection::Out, diff, e.cash))
        return refused;
    } else if (auto refused = documents::creditRefusal(
                   diff,
                   reference::creditLeft(db.open<store::crdfrn>(), &store::crdfrn::id_frn,
                                         p->header.id_frn),
                   {kAttention, kNoCredit})) {
      return refused;
    }

    // The lots given back from and those receiving the added parts, in one read of the lots:
    // refused, it writes nothing.
    std::vector<store::LotReceipt> receipts;
    // Added parts enter the purchase's own depot at their net price, the same price by which
    // lotsOf looks up lots to take from.
    for (const auto& r : e.added) {
      receipts.push_back({r.code, store::netUnitPrice(r.grossPrice, r.discount), depot, r.quantity,
                          store::Decimal(0)});
    }
    auto lots = db.open<store::stk>();
    if (store::moveLots(lots, lotsOf(e.givenBack, depot), receipts))
      return store::warning(kLineMoved);

    const store::Decimal newTotal = p->header.mont_acht + diff;
    // An exchange of equal value leaves the header row alone.
    if (newTotal != p->header.mont_acht) {
      db.open<store::acht>().replaceWhere(store::where(&store::acht::num_acht, n),
                                          [&](store::acht& h) { h.mont_acht = newTotal; });
    }
    if (!e.givenBack.empty()) {
      // A working copy of the quantities still to take off, counted down as lines are reduced.
      QHash<QString, qint64> left = asked;
      db.open<store::detacht>().replaceWhere(
          store::where(&store::detacht::num_acht, n) &&
              store::matching<store::detacht>([&](const store::detacht& l) {
                return left.value(lineKey({l.cd_pce, 0, l.pu, l.rem})) > 0;
              }),
          [&](store::detacht& l) {
            qint64& want = left[lineKey({l.cd_pce, 0, l.pu, l.rem})];
            // Takes what the line can give and leaves the remainder for the next one with the same
            // key. To take 7 from lines of 5 and 4, the first drops to 0 and the second to 2. Once
            // nothing is left to take, a further match loses 0. Emptied lines stay in the table.
            const qint64 taken = std::min(want, l.qte);
            l.qte -= taken;
            want -= taken;
          });
    }
    if (!e.added.empty()) {
      auto lines = db.open<store::detacht>();
      // An added part always gets a new line, even if one with the same key exists; lineQuantities
      // adds them together at the next return.
      for (const auto& r : e.added) lines.append({n, r.code, r.quantity, r.grossPrice, r.discount});
    }

    const QString link = kSettlementLink + store::wholeNumberText(n);
    // Posts the cash actually entered, not the full difference; a cash of 0 leaves no row in the
    // book.
    if (!e.onCredit && e.cash > 0) {
      auto cashBook = db.open<store::reg>();
      // A negative difference means the supplier owes money, so the cash comes in; otherwise it
      // goes out.
      store::postToCashBook(cashBook, diff < 0 ? store::kMoneyIn : store::kMoneyOut, e.cash,
                            account, link, store::Numbering::Highest);
    }
    if (e.onCredit) {
      // The direction stays Out in both cases, as it is the supplier's ledger; the sign of the
      // difference only chooses between a payment and a new credit.
      store::postToCreditLedger(db, store::MoneyDirection::Out,
                                diff < 0 ? store::kPaid : store::kCredit, absolute,
                                p->header.id_frn, link);
    }
    // Part of the same write, so the audit row appears only for a return that was stored.
    shell::appendAudit(db, kReturnAudit, store::Decimal(n));
    return std::nullopt;
  });
}

}  // namespace purchasing
