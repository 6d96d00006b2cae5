/*
 * Stores three kinds of stock movement, each in its own db.write. The transfer and the unavailable
 * stock share linesTest() for what needs no table and takeOuts() to describe what leaves the lots;
 * all three find depots through depotId(). The lots are changed before any other row is written,
 * so a refusal by the lots comes before the movement's own rows and its audit text.
 */
#include "purchasing/stock_movements.h"

#include <QHash>

#include "documents/part_lookup.h"
#include "purchasing/purchase_store.h"
#include "shell/audit.h"
#include "store/clock.h"
#include "store/lookups.h"
#include "store/numbering.h"
#include "store/stock.h"
#include "store/tables.h"
#include "store/text.h"

namespace purchasing {

namespace {

// Stops at the first line that fails. A quantity of 0 is accepted, as is kMaxLineQuantity itself;
// -1 is not.
store::Verdict linesTest(const std::vector<MovementLine>& lines) {
  if (lines.empty()) return store::warning(QStringLiteral("Le mouvement n'a aucune ligne."));
  for (const auto& line : lines) {
    if (line.code.trimmed().isEmpty())
      return store::warning(QStringLiteral("Une ligne n'a pas de référence."));
    if (line.quantity < 0 || line.quantity > kMaxLineQuantity) {
      return store::warning(
          QStringLiteral("La quantité d'une ligne doit être comprise entre 0 et %1.")
              .arg(kMaxLineQuantity));
    }
  }
  return std::nullopt;
}

// Gives 0 for a blank name without a search; the callers take 0 as a depot that does not exist.
qint64 depotId(const store::Table<store::dpt>& depots, const QString& name) {
  if (name.trimmed().isEmpty()) return 0;
  return store::idByName(depots, &store::dpt::lib_dpt, &store::dpt::id_dpt, name);
}

// One take-out per line, in the same order. Two lines on one lot stay two entries with the same
// code, price and depot.
std::vector<store::LotTakeOut> takeOuts(const std::vector<MovementLine>& lines, qint64 depot) {
  std::vector<store::LotTakeOut> out;
  out.reserve(lines.size());
  for (const auto& line : lines) out.push_back({line.code, line.lotPrice, depot, line.quantity});
  return out;
}

const QString kDepotGone = QStringLiteral("Ce dépôt n'existe plus.");

}  // namespace

MovementOutcome storeTransfer(store::Database& db, const TransferEntry& e) {
  if (auto refused = linesTest(e.lines)) return {refused};
  return db.write([&]() -> MovementOutcome {
    auto depots = db.open<store::dpt>();
    const qint64 source = depotId(depots, e.sourceName);
    const qint64 destination = depotId(depots, e.destinationName);
    // Tested before the comparison below: two names not found would both give 0 and be reported as
    // one and the same depot.
    if (source == 0 || destination == 0) return {store::warning(kDepotGone)};
    if (source == destination) return {store::warning(kOtherDepot)};
    const auto employees = db.open<store::emp>();
    // The name is both the field searched and the value returned, so this is only a test that the
    // employee exists: an empty result means there is none.
    if (e.responsible.trimmed().isEmpty() ||
        store::idByName(employees, &store::emp::nom_emp, &store::emp::nom_emp, e.responsible)
            .isEmpty()) {
      return {store::warning(QStringLiteral("Choisissez le responsable."))};
    }

    // Out of the source lots and into the destination's, in one read of the lots: refused, it
    // writes nothing.
    std::vector<store::LotReceipt> receipts;
    // The receipt keeps the source lot's price as its own, and the last 0 is the gross price.
    for (const auto& line : e.lines)
      receipts.push_back({line.code, line.lotPrice, destination, line.quantity, store::Decimal(0)});
    auto lots = db.open<store::stk>();
    // A result that tests true means the lots refused the move. Nothing has been appended at this
    // point.
    if (store::moveLots(lots, takeOuts(e.lines, source), receipts))
      return {store::warning(kNotInSourceDepot)};

    auto headers = db.open<store::alimdpt>();
    auto lines = db.open<store::detalimdpt>();
    const qint64 n = store::nextNumber(headers, &store::alimdpt::num);
    headers.append({n, store::today(), e.responsible.trimmed(), source, destination});
    // Lines are not merged here: two lines of one part give two rows under the number n.
    for (const auto& line : e.lines) lines.append({n, line.code, line.quantity});
    shell::appendAudit(db, kTransferAudit, store::Decimal(destination));
    return {std::nullopt, n};
  });
}

MovementOutcome storeUnavailable(store::Database& db, const UnavailableEntry& e) {
  if (auto refused = linesTest(e.lines)) return {refused};
  return db.write([&]() -> MovementOutcome {
    const qint64 depot = depotId(db.open<store::dpt>(), e.depotName);
    if (depot == 0) return {store::warning(kDepotGone)};
    auto lots = db.open<store::stk>();
    if (store::takeOutOfLots(lots, takeOuts(e.lines, depot)))
      return {store::warning(kNotInSourceDepot)};

    // What the depot already set aside, read once: code -> its row.
    auto unavailable = db.open<store::indis>();
    struct Existing {
      qint64 index;
      store::indis row;
      bool changed = false;
    };
    QHash<QString, Existing> existing;
    unavailable.forEach(store::where(&store::indis::id_dpt, depot),
                        [&](qint64 index, const store::indis& row) {
                          // The key drops trailing blanks on both sides, so a code padded in the
                          // table still meets the one on the line.
                          const QString code = store::trimmedRight(row.cd_pce).toString();
                          // If the depot has several rows for one code, the first one read is kept
                          // and receives the quantities; the others stay untouched.
                          if (!existing.contains(code)) existing.insert(code, {index, row});
                          return true;
                        });
    // Codes with no row yet are summed here, and addedRow gives each one's position. Lines A 2, B
    // 1, A 3 end as A 5 and B 1, appended in that order.
    std::vector<store::indis> added;
    QHash<QString, std::size_t> addedRow;
    for (const auto& line : e.lines) {
      const QString code = store::trimmedRight(line.code).toString();
      if (auto it = existing.find(code); it != existing.end()) {
        // Summed in memory only: a row holding 4 that meets lines of 2 and 3 becomes 9 and is
        // written once.
        it->row.qte += line.quantity;
        it->changed = true;
      } else if (auto a = addedRow.find(code); a != addedRow.end()) {
        added[*a].qte += line.quantity;
      } else {
        addedRow.insert(code, added.size());
        added.push_back({line.code, depot, line.quantity});
      }
    }
    // The hash has no fixed order, which does not matter because each row goes back to its own
    // index.
    for (const auto& x : existing) {
      if (x.changed) unavailable.replace(x.index, x.row);
    }
    for (const auto& row : added) unavailable.append(row);
    shell::appendAudit(db, kUnavailableAudit);
    return {};
  });
}

bool carryForwardDiscountInBounds(const store::Decimal& discount) {
  return discount >= 0 && discount <= 100;
}

MovementOutcome storeCarryForward(store::Database& db, const CarryForwardEntry& e) {
  // The window tests the discount when its box is left; it is tested again here, so the rule holds
  // for every caller.
  if (!carryForwardDiscountInBounds(e.discount)) return {store::warning(kBadDiscount)};
  if (e.quantity < 0) return {store::warning(QStringLiteral("Quantité non valide"))};
  if (e.grossPrice < 0) return {store::warning(kBadAmount)};
  return db.write([&]() -> MovementOutcome {
    const auto parts = db.open<store::pce>();
    const auto part = documents::partByCode(parts, e.code);
    if (!part) return {store::warning(QStringLiteral("   Code pièce introuvable      "))};
    const qint64 depot = depotId(db.open<store::dpt>(), e.depotName);
    if (depot == 0) return {store::warning(kDepotGone)};
    auto lots = db.open<store::stk>();
    // Uses the code from the part just found rather than the entry's, so the lot carries it as the
    // parts table holds it.
    store::carryForwardLot(lots, part->cd_pce, depot, e.quantity, e.grossPrice, e.discount);
    shell::appendAudit(db, kCarryForwardAudit);
    return {};
  });
}

}  // namespace purchasing
