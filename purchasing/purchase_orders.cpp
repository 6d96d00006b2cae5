/*
 * Keeps purchase orders as a header row plus line rows, tied by the order number. Adding a line
 * works out the number, the line and the new total first, and writes only once every limit has
 * passed. Each change to the lines rewrites the header's total inside the same write, so the two
 * tables stay in step. The reading functions take the tables as they are and reserve nothing.
 */
#include "purchasing/purchase_orders.h"

#include "purchasing/purchase_store.h"
#include "store/clock.h"
#include "store/numbering.h"
#include "store/text.h"

namespace purchasing {

namespace {

// The largest amount a money field holds: 11 digits and 2 decimals.
const store::Decimal kMaxMoney = store::Decimal::fromUnits(9'999'999'999'999, 2);

store::Table<store::nbcmd> headers(store::Database& db) { return db.open<store::nbcmd>(); }
store::Table<store::bcmd> lines(store::Database& db) { return db.open<store::bcmd>(); }

// price × quantity when it fits a money field.
std::optional<store::Decimal> moneyProduct(const store::Decimal& price, qint64 quantity) {
  // Decimal arithmetic reports a result it can't hold by throwing StoreError; it is caught here so
  // that the caller gets a refusal like that for any amount above the limit.
  try {
    const store::Decimal product = price * store::Decimal(quantity);
    if (product > kMaxMoney) return std::nullopt;
    return product;
  } catch (const store::StoreError&) {
    return std::nullopt;  // past what any amount can hold
  }
}

OrderLineOutcome badAmount() { return {store::warning(kBadAmount), 0, {}}; }

}  // namespace

qint64 proposedOrderNumber(store::Database& db) {
  return store::nextNumber(headers(db), &store::nbcmd::num_bcmd);
}

std::vector<qint64> orderNumbers(store::Database& db) {
  std::vector<qint64> numbers;
  headers(db).forEach({}, [&](qint64, const store::nbcmd& h) {
    numbers.push_back(h.num_bcmd);
    return true;
  });
  return numbers;
}

std::optional<store::nbcmd> orderHeader(store::Database& db, qint64 order) {
  return headers(db).locate(store::where(&store::nbcmd::num_bcmd, order));
}

std::vector<store::bcmd> orderLines(store::Database& db, qint64 order) {
  return lines(db).select(store::where(&store::bcmd::num_bcmd, order));
}

store::Decimal orderTotal(const std::vector<store::bcmd>& rows) {
  store::Decimal total;
  for (const auto& l : rows) total += l.tot;
  return total;
}

OrderLineOutcome addOrderLine(store::Database& db, const OrderLineEntry& entry) {
  // Tested before the write begins, so a bad entry never opens one.
  if (entry.price <= 0 || entry.quantity <= 0) return badAmount();
  return db.write([&]() -> OrderLineOutcome {
    auto headerTable = headers(db);
    auto lineTable = lines(db);
    qint64 order = entry.order;
    // Only an order without a header may change number. If 12 was proposed but another workstation
    // has stored a header 12 since, and it is the highest, this order becomes 13.
    if (!entry.stored && headerTable.locate(store::where(&store::nbcmd::num_bcmd, order))) {
      order = store::nextNumber(headerTable, &store::nbcmd::num_bcmd);
    }

    // Built after the number is settled; a filter on entry.order could reach the other
    // workstation's lines.
    const auto byOrder = store::where(&store::bcmd::num_bcmd, order);
    const QString code = entry.code.trimmed();
    // The unit price is part of the match, so the same part at another price gets a line of its
    // own.
    const auto existing =
        lineTable.locateIndex(byOrder && store::matching<store::bcmd>([&](const store::bcmd& l) {
                                return l.cd_pce.trimmed() == code && l.pu == entry.price;
                              }));
    store::bcmd line;
    if (existing) {
      line = lineTable.at(*existing);
      line.qte += entry.quantity;
    } else {
      line = {order, entry.code, entry.name, entry.quantity, entry.price, {}};
    }
    // Computed from the summed quantity, not added to the old value: 3 stored at 10.00 plus 2 more
    // gives 5 and 50.00.
    const auto lineTotal = moneyProduct(line.pu, line.qte);
    if (!lineTotal) return badAmount();
    store::Decimal total = lineTable.sum(&store::bcmd::tot, byOrder);
    // The sum still includes the line's old value, which must come out before the new one goes in.
    // With 30.00 on this line and 20.00 on others, 50.00 - 30.00 + 50.00 gives 70.00.
    if (existing) total -= lineTable.at(*existing).tot;
    total += *lineTotal;
    if (total > kMaxMoney) return badAmount();

    line.tot = *lineTotal;
    if (existing) {
      lineTable.replace(*existing, line);
    } else {
      lineTable.append(line);
    }
    const auto byHeader = store::where(&store::nbcmd::num_bcmd, order);
    // No header replaced means this is the order's first line, so one is created. Later lines
    // change only the total; the date and supplier stay as first stored.
    if (headerTable.replaceWhere(byHeader, [&](store::nbcmd& h) { h.mont_bcmd = total; }) == 0) {
      headerTable.append({order, store::today(), entry.supplierName, total});
    }
    return {std::nullopt, order, total};
  });
}

store::Decimal removeOrderPart(store::Database& db, qint64 order, const QString& code) {
  return db.write([&] {
    auto lineTable = lines(db);
    const auto byOrder = store::where(&store::bcmd::num_bcmd, order);
    const QString wanted = code.trimmed();
    lineTable.deleteWhere(byOrder && store::matching<store::bcmd>([&](const store::bcmd& l) {
                            return l.cd_pce.trimmed() == wanted;
                          }));
    // Summed after the deletion, so the removed lines no longer count; if no line matched, the
    // total is simply recomputed.
    const store::Decimal total = lineTable.sum(&store::bcmd::tot, byOrder);
    headers(db).replaceWhere(store::where(&store::nbcmd::num_bcmd, order),
                             [&](store::nbcmd& h) { h.mont_bcmd = total; });
    return total;
  });
}

void deleteOrder(store::Database& db, qint64 order) {
  // Both deletions share one write, so lines are not left behind without their header.
  db.write([&] {
    lines(db).deleteWhere(store::where(&store::bcmd::num_bcmd, order));
    headers(db).deleteWhere(store::where(&store::nbcmd::num_bcmd, order));
  });
}

}  // namespace purchasing
