/*
 * Stores vouchers and answers the questions their entry raises: the seller's depot, earlier
 * prices, the kind of a depot. storeVoucher() tests the entry on its own first, then opens one
 * write in which it finds the depot and party by name, prepares the rows in memory, takes the
 * stock out and finally appends header, lines and audit row. Every refusal is returned before the
 * first append, so a refused voucher leaves no header or line behind.
 */
#include "sales/voucher_store.h"

#include "documents/part_lookup.h"
#include "sales/sale_store.h"
#include "shell/audit.h"
#include "shell/current_user.h"
#include "store/clock.h"
#include "store/line_history.h"
#include "store/lookups.h"
#include "store/numbering.h"
#include "store/stock.h"
#include "store/tables.h"
#include "store/text.h"

namespace sales {

namespace {

using store::warning;

std::optional<store::Refusal> lineTest(const VoucherLine& l) {
  if (auto refused = lineBoundsTest(l.quantity, l.discount)) return refused;
  // The upper bound is exclusive: 999 999 999.99 passes, 1 000 000 000 has ten whole digits and is
  // refused.
  if (l.price <= 0 || l.price >= store::Decimal(1'000'000'000)) {
    return warning(QStringLiteral("Le prix unitaire d'une ligne doit être positif et tenir en "
                                  "%1 chiffres.")
                       .arg(kMaxPriceDigits));
  }
  return std::nullopt;
}

// Needs no table, so it can run before the write. The first failing test gives the message, lines
// before order number. A client voucher may have no lines, but it must have an order number.
std::optional<store::Refusal> entryTest(const VoucherEntry& e) {
  const bool needsLine = e.kind == VoucherKind::Counter || e.kind == VoucherKind::Truck ||
                         e.kind == VoucherKind::Representative;
  if (needsLine && e.lines.empty()) return warning(QStringLiteral("Le bon n'a aucune ligne."));
  for (const auto& l : e.lines) {
    if (auto refused = lineTest(l)) return refused;
  }
  if (e.kind == VoucherKind::Client && e.orderNumber.trimmed().isEmpty())
    return warning(QStringLiteral("Tapez le numéro du bon de commande du client."));
  return std::nullopt;
}

}  // namespace

qint64 nextVoucherNumber(const store::Table<store::bon>& vouchers) {
  return store::nextNumber(vouchers, &store::bon::num_bon);
}

qint64 sellerDepot(store::Database& db) {
  return sellerDepot(db.open<store::usr>(), shell::currentUser().ruser,
                     shell::currentUser().rlogin);
}

qint64 sellerDepot(const store::Table<store::usr>& accounts, const QString& ruser,
                   const QString& rlogin) {
  const auto account = accounts.locate(store::where(&store::usr::login, rlogin) &&
                                       store::where(&store::usr::user, ruser));
  return account ? account->id_dpt : 0;
}

store::Decimal earlierVoucherPrice(const store::Table<store::bon>& vouchers,
                                   const store::Table<store::detbon>& lines, const QString& code,
                                   const QString& clientId) {
  // Client vouchers are the only ones given an id_cln, so a blank id would pick up vouchers of the
  // other kinds; those have earlierUnnamedVoucherPrice().
  if (clientId.trimmed().isEmpty()) return store::Decimal(0);
  return store::lastLinePrice(vouchers, store::where(&store::bon::id_cln, clientId),
                              &store::bon::num_bon, lines, &store::detbon::num_bon,
                              &store::detbon::cd_pce, &store::detbon::pu, code);
}

store::Decimal earlierUnnamedVoucherPrice(const store::Table<store::bon>& vouchers,
                                          const store::Table<store::detbon>& lines,
                                          const QString& code) {
  return store::lastLinePrice(vouchers, store::where(&store::bon::id_cln, QString()),
                              &store::bon::num_bon, lines, &store::detbon::num_bon,
                              &store::detbon::cd_pce, &store::detbon::pu, code);
}

bool isTruck(const store::dpt& depot) { return store::same(depot.tpe_dpt, kTruckKind); }

store::Refusal notATruck() {
  return {QStringLiteral("Information"), QStringLiteral("Dépôt non mobile")};
}

store::Refusal aTruck() { return {QStringLiteral("Information"), QStringLiteral("Dépôt mobile")}; }

VoucherOutcome storeVoucher(store::Database& db, const VoucherEntry& e) {
  if (auto refused = entryTest(e)) return {refused, 0, {}};
  return db.write([&]() -> VoucherOutcome {
    auto refuse = [](const QString& text) { return VoucherOutcome{warning(text), 0, {}}; };
    store::bon header;
    header.tpe_cln = static_cast<qint64>(e.kind);
    if (e.kind == VoucherKind::Client || e.kind == VoucherKind::Counter) {
      header.id_dpt = sellerDepot(db);
    } else {
      // A blank name skips the search, so it can't match a depot whose own name is blank. An id of
      // 0 is refused as well, since sellerDepot() uses 0 for "none".
      const auto depot =
          e.depotName.trimmed().isEmpty()
              ? std::nullopt
              : db.open<store::dpt>().locate(
                    store::where(&store::dpt::lib_dpt, store::Compare::EqualTrimmed, e.depotName));
      if (!depot || depot->id_dpt == 0) return refuse(QStringLiteral("Ce dépôt n'existe plus."));
      // The two kinds are opposites: a truck voucher needs a mobile depot, a representative
      // voucher refuses one.
      if (e.kind == VoucherKind::Truck && !isTruck(*depot)) return {notATruck(), 0, {}};
      if (e.kind == VoucherKind::Representative && isTruck(*depot)) return {aTruck(), 0, {}};
      header.id_dpt = depot->id_dpt;
    }
    if (e.kind == VoucherKind::Client) {
      header.id_cln = store::idByName(db.open<store::cln>(), &store::cln::nom_cln,
                                      &store::cln::id_cln, e.clientName);
      // The name is tested along with the id found, so a blank name is refused even if the lookup
      // returned something for it.
      if (e.clientName.trimmed().isEmpty() || header.id_cln.trimmed().isEmpty())
        return refuse(QStringLiteral("Ce client n'existe plus."));
      header.bc = e.orderNumber.trimmed();
    }
    if (e.kind == VoucherKind::Representative) {
      header.cin_rpr = store::idByName(db.open<store::rpr>(), &store::rpr::nom_rpr,
                                       &store::rpr::cin_rpr, e.representativeName);
      if (e.representativeName.trimmed().isEmpty() || header.cin_rpr.trimmed().isEmpty())
        return refuse(QStringLiteral("Ce représentant n'existe plus."));
    }
    header.fact = e.kind == VoucherKind::Counter && e.invoiceAsked ? 1 : 0;

    std::vector<QString> codes;
    for (const auto& l : e.lines) codes.push_back(l.code);
    // The codes are gathered first so that one lookup object serves all the lines.
    const documents::PartsByCode parts(db.open<store::pce>(), codes);
    std::vector<store::detbon> rows;
    std::vector<store::StockMove> takeOut;
    store::Decimal total;
    for (const auto& l : e.lines) {
      const store::pce* part = parts.find(l.code);
      if (!part) return refuse(QStringLiteral("   Code pièce introuvable      "));
      // The leading 0 holds the place of num_bon, which is filled in once the number is drawn. The
      // code comes from the part's row, not from the entry.
      rows.push_back({0, part->cd_pce, store::lineName(part->lib_pce), l.quantity, l.price,
                      l.discount, header.bc});
      takeOut.push_back({part->cd_pce, header.id_dpt, l.quantity});
      // Each line is rounded before it is added, so the total equals the sum of the rounded lines.
      // Two lines worth 0.594 each give 0.59 + 0.59 = 1.18, where rounding only the sum would give
      // 1.19.
      total += store::lineValue(l.quantity, l.price, l.discount).rounded(2);
    }
    auto lots = db.open<store::stk>();
    // All lines go in one call, so two lines of the same part are weighed together against the
    // depot's stock. A refusal here comes before a number is drawn.
    if (store::takeOutDocument(lots, takeOut)) return refuse(kNoStock);

    auto vouchers = db.open<store::bon>();
    header.num_bon = nextVoucherNumber(vouchers);
    header.date_bon = store::today();
    header.mont_bon = total;
    vouchers.append(header);
    auto lines = db.open<store::detbon>();
    for (auto& row : rows) {
      row.num_bon = header.num_bon;
      lines.append(row);
    }
    shell::appendAudit(db, kVoucherAudit, store::Decimal(header.num_bon));
    return {std::nullopt, header.num_bon, header};
  });
}

}  // namespace sales
