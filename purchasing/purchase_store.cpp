/*
 * Validates a purchase and writes it with its lines, stock, payment and audit row. storePurchase
 * first runs entryTest, which needs no table, then opens one db.write where supplier, depot and
 * accounts are looked up. Every refusal is returned before the first append, and that order must
 * be kept so that a refused entry leaves no rows behind. The number drawn for the header then
 * links the lines, the payment and the audit row.
 */
#include "purchasing/purchase_store.h"

#include "documents/document_lines.h"
#include "reference/suppliers.h"
#include "shell/audit.h"
#include "store/clock.h"
#include "store/lookups.h"
#include "store/numbering.h"
#include "store/payment_posting.h"
#include "store/placeholder_supplier.h"
#include "store/stock.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"

namespace purchasing {

namespace {

using store::warning;

// Gives the first failing test only. Quantities 1 and kMaxLineQuantity both pass, while a gross
// price of 0 is refused.
std::optional<store::Refusal> lineTest(const PurchaseLine& line) {
  if (line.code.trimmed().isEmpty())
    return warning(QStringLiteral("Une ligne n'a pas de référence."));
  if (line.quantity <= 0 || line.quantity > kMaxLineQuantity) {
    return warning(QStringLiteral("La quantité d'une ligne doit être comprise entre 1 et %1.")
                       .arg(kMaxLineQuantity));
  }
  if (line.grossPrice <= 0)
    return warning(QStringLiteral("Le prix unitaire d'une ligne doit être positif."));
  if (!documents::lineDiscountInBounds(line.discount)) {
    return warning(QStringLiteral("La remise d'une ligne doit être comprise entre 0 et 99,99 %."));
  }
  return std::nullopt;
}

// What can be checked without the tables.
std::optional<store::Refusal> entryTest(const PurchaseEntry& e) {
  const Payment& p = e.payment;
  if (e.lines.empty()) return warning(QStringLiteral("La facture n'a aucune ligne."));
  for (const auto& line : e.lines) {
    if (auto refused = lineTest(line)) return refused;
  }
  if (e.fees < 0 || p.advance < 0 || p.cheque < 0) return warning(kBadAmount);
  // The comparison is exact: lines worth 150.00 with fees of 10.00 need a total of 160.00, and
  // 160.01 is refused.
  if (p.total != linesTotal(e.lines) + e.fees) {
    return warning(
        QStringLiteral("Le total de la facture ne correspond plus à ses lignes et frais."));
  }
  // Paying everything at once is allowed: for a total of 500, an advance of 200 and a cheque of
  // 300 pass, but a cheque of 301 does not.
  if (p.advance + p.cheque > p.total) return warning(kBadAmount);
  // The debit date matters only when there is a cheque, and today itself is too early.
  if (p.cheque > 0 && !(p.debitDate.isValid() && p.debitDate > store::today())) {
    return warning(kBadDate);
  }
  if (store::isPlaceholderSupplier(e.supplierId, e.supplierName)) {
    return warning(QStringLiteral("Choisissez le fournisseur."));
  }
  return std::nullopt;
}

}  // namespace

// Adds the values as shown line by line rather than recomputing from raw prices. entryTest
// measures the entered total against this sum, so a change of rounding here changes which totals
// are accepted.
store::Decimal linesTotal(const std::vector<PurchaseLine>& lines) {
  store::Decimal total;
  for (const auto& line : lines)
    total += documents::shownLineValue(line.quantity, line.grossPrice, line.discount);
  return total.rounded(2);
}

PurchaseOutcome storePurchase(store::Database& db, const PurchaseEntry& e) {
  if (auto refused = entryTest(e)) return {refused, 0};
  const Payment& p = e.payment;
  return db.write([&]() -> PurchaseOutcome {
    auto suppliers = db.open<store::frn>();
    auto depots = db.open<store::dpt>();
    auto accounts = db.open<store::cpt>();
    auto cashBook = db.open<store::reg>();

    // The very supplier chosen, not the first one bearing its name.
    const bool supplierThere =
        suppliers
            .locate(
                store::where(&store::frn::id_frn, e.supplierId) &&
                store::where(&store::frn::nom_frn, store::Compare::EqualTrimmed, e.supplierName))
            .has_value();
    if (!supplierThere) return {warning(QStringLiteral("Ce fournisseur n'existe plus.")), 0};

    const qint64 depot =
        store::idByName(depots, &store::dpt::lib_dpt, &store::dpt::id_dpt, e.depotName);
    // A depot number of 0 counts as not found, and a blank name is refused whatever the lookup
    // gave.
    if (e.depotName.trimmed().isEmpty() || depot == 0) {
      return {warning(QStringLiteral("Ce dépôt n'existe plus.")), 0};
    }

    // Stays 0 when there is no advance, as bankAccount does without a cheque; both are handed to
    // postingOf in that state.
    qint64 cashAccount = 0;
    if (p.advance > 0) {
      const auto id = store::accountOfKind(accounts, p.cashAccount, store::kCashAccount);
      if (!id) return {warning(QStringLiteral("Choisissez le compte de l'avance.")), 0};
      // Only the advance is tested against a balance; for the cheque, finding a bank account is
      // enough.
      if (auto refused =
              store::checkFunds(cashBook, *id, p.advance, store::FundsMessage::Account)) {
        return {refused, 0};
      }
      cashAccount = *id;
    }
    qint64 bankAccount = 0;
    if (p.cheque > 0) {
      const auto id = store::accountOfKind(accounts, p.bankAccount, store::kBankAccount);
      if (!id) return {warning(QStringLiteral("Choisissez la banque du chèque.")), 0};
      bankAccount = *id;
    }

    auto headers = db.open<store::acht>();
    auto lines = db.open<store::detacht>();
    auto lots = db.open<store::stk>();
    // Drawn inside the write that also appends the header carrying it.
    const qint64 n = store::nextNumber(headers, &store::acht::num_acht);
    const QDate today = store::today();

    store::acht header;
    header.num_acht = n;
    header.date_acht = today;
    header.id_frn = e.supplierId;
    header.id_dpt = depot;
    header.frs_acht = e.fees;
    // The total already includes the fees that frs_acht holds separately: with 150 of lines and 10
    // of fees, mont_acht is 160 and frs_acht 10.
    header.mont_acht = p.total;
    header.av_acht = p.advance;
    header.numf = e.documentNumber;
    header.datef = e.documentDate;
    header.bl = e.deliveryNote ? 1 : 0;
    header.tof = e.picture;
    headers.append(header);

    std::vector<store::LotReceipt> receipts;
    for (const auto& line : e.lines) {
      lines.append({n, line.code, line.quantity, line.grossPrice, line.discount});
      // The lot gets the net price beside the gross one: 200 at 10 % discount is received at 180.
      // Fees are not spread over the lots.
      receipts.push_back({line.code, store::netUnitPrice(line.grossPrice, line.discount), depot,
                          line.quantity, line.grossPrice});
    }
    store::receiveIntoLots(lots, receipts);

    // With a total of 1000, an advance of 300 and a cheque of 200, the remaining 500 goes to the
    // supplier's credit.
    store::postPayment(db, store::postingOf(store::MoneyDirection::Out, n, e.supplierId, p,
                                            cashAccount, bankAccount));
    shell::appendAudit(db, kPurchaseAudit, store::Decimal(n));
    // An empty refusal together with a number is how the caller recognises a stored purchase.
    return {std::nullopt, n};
  });
}

}  // namespace purchasing
