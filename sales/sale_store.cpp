/*
 * Turns a sale entry into stored rows in two stages. storeSale first runs the tests that need no
 * table, then opens one Database::write in which it finds the client, depot, cash account,
 * representative and parts again, takes the stock out and hands the result to writeSale. writeSale
 * checks nothing itself and draws the number that ties the rows together, so it has to run inside
 * the caller's write, after the checks. A refusal travels back as a value holding the message to
 * show.
 */
#include "sales/sale_store.h"

#include "documents/part_lookup.h"
#include "sales/sale_rules.h"
#include "shell/audit.h"
#include "store/clock.h"
#include "store/document_links.h"
#include "store/filter.h"
#include "store/ledgers.h"
#include "store/lookups.h"
#include "store/payment_posting.h"
#include "store/stock.h"
#include "store/text.h"

namespace sales {

namespace {

using store::warning;

std::optional<store::Refusal> lineTest(const SaleLine& line) {
  if (auto refused = lineBoundsTest(line.quantity, line.discount)) return refused;
  if (line.price < 0) return warning(QStringLiteral("Le prix unitaire d'une ligne est négatif."));
  return std::nullopt;
}

// What can be checked without the tables.
std::optional<store::Refusal> entryTest(const SaleEntry& e) {
  if (!store::same(e.clientType, kOfficialClient) && !store::same(e.clientType, kWalkInClient))
    return warning(QStringLiteral("Choisissez le type du client."));
  if (e.lines.empty()) return warning(QStringLiteral("La facture n'a aucune ligne."));
  for (const auto& line : e.lines) {
    if (auto refused = lineTest(line)) return refused;
  }
  const store::Payment& p = e.payment;
  if (e.fees < 0) return warning(kBadAmount);
  // The total shown to the user is recomputed here, so lines or fees changed after it was
  // displayed are caught. Lines worth 27.00 with fees of 5.00 must come with a total of exactly
  // 32.00.
  if (p.total != saleLinesTotal(e.lines) + e.fees) {
    return warning(
        QStringLiteral("Le total de la facture ne correspond plus à ses lignes et frais."));
  }
  if (auto refused = salePaymentTest(p)) return refused;
  // salePaymentTest has already ruled out a negative cheque and a negative rest, so an advance
  // equal to the total also proves that there is no cheque and nothing left on credit.
  if (store::same(e.clientType, kWalkInClient) && p.advance != p.total) return warning(kBadAmount);
  if (e.representative && (e.representative->rate < 0 || e.representative->rate >= 100))
    return warning(QStringLiteral("Le taux de commission doit être compris entre 0 et 99,99 %."));
  return std::nullopt;
}

}  // namespace

std::optional<store::Refusal> lineBoundsTest(qint64 quantity, const store::Decimal& discount) {
  if (quantity <= 0 || quantity > kMaxLineQuantity) {
    return warning(QStringLiteral("La quantité d'une ligne doit être comprise entre 1 et %1.")
                       .arg(kMaxLineQuantity));
  }
  if (!documents::lineDiscountInBounds(discount)) {
    return warning(QStringLiteral("La remise d'une ligne doit être comprise entre 0 et 99,99 %."));
  }
  return std::nullopt;
}

store::Decimal saleLinesTotal(const std::vector<SaleLine>& lines) {
  store::Decimal total;
  // Each line is rounded before it is added, so the total matches the line values on display. Two
  // lines of 1 at 3.33 less 10 % are worth 2.997 each: rounded first they give 6.00, rounded only
  // at the end 5.99.
  for (const auto& l : lines) total += store::lineValue(l.quantity, l.price, l.discount).rounded(2);
  return total.rounded(2);
}

std::optional<store::Refusal> salePaymentTest(const store::Payment& p) {
  if (p.advance < 0 || p.cheque < 0 || store::restOf(p) < 0) return warning(kBadAmount);
  // The date counts only when there is a cheque; a cheque dated today is refused, tomorrow is the
  // earliest accepted.
  if (p.cheque > 0 && !(p.debitDate.isValid() && p.debitDate > store::today()))
    return warning(kBadDate);
  return std::nullopt;
}

QString saleClientId(const store::Table<store::cln>& clients, const QString& name) {
  if (name.trimmed().isEmpty()) return {};
  return store::idByName(clients, &store::cln::nom_cln, &store::cln::id_cln, name);
}

SaleMoney saleMoneyTest(store::Database& db, const QString& clientId, const store::Payment& p) {
  if ((p.cheque > 0 || store::restOf(p) > 0) && clientId.trimmed().isEmpty())
    return {warning(QStringLiteral("Le chèque et le crédit demandent un client enregistré.")), 0};
  // Without cash the account name is not looked up, so a sale paid wholly by cheque or on credit
  // needs no cash account; both fields keep their defaults.
  if (p.advance <= 0) return {};
  const auto account =
      store::accountOfKind(db.open<store::cpt>(), p.cashAccount, store::kCashAccount);
  if (!account) return {warning(kNoCashAccount), 0};
  return {std::nullopt, *account};
}

store::vnt writeSale(store::Database& db, const SaleRows& s) {
  auto sales = db.open<store::vnt>();
  // Read before the new row is appended and kept in `n`: the lines, commission, payment and audit
  // text must all carry this same number.
  const qint64 n = nextSaleNumber(sales);
  const QDate today = store::today();
  const store::Decimal& total = s.payment.total;
  store::vnt header;
  header.num_vnt = n;
  header.date_vnt = today;
  header.id_cln = s.clientId;
  header.id_dpt = s.depot;
  header.frs_vnt = s.fees;
  header.mont_vnt = total;
  header.av_vnt = s.payment.advance;
  sales.append(header);

  if (s.commission) {
    store::payrpr row;
    row.cin_rpr = s.commission->cin_rpr;
    row.date = today;
    row.op = store::kMoneyIn;
    // The base is the whole total, fees included: lines of 950.00 with fees of 50.00 at 2 % earn
    // 20.00, not 19.00.
    row.mont = commission(total, s.commission->rate);
    row.obs = store::commissionLink(n, total, s.commission->rate);
    db.open<store::payrpr>().append(row);
  }

  auto lines = db.open<store::detvnt>();
  // Taken by value because the caller's rows are const and the number has to be filled in on each
  // one.
  for (store::detvnt line : s.lines) {
    line.num_vnt = n;
    lines.append(line);
  }

  store::PaymentPosting money =
      store::postingOf(store::MoneyDirection::In, n, s.clientId, s.payment, s.cashAccount);
  // The label is a function, not a text, because the sale number does not exist until this write.
  // When none is set, the text chosen by postingOf stays.
  if (s.cashLabel) money.advanceText = s.cashLabel(n);
  store::postPayment(db, money);
  shell::appendAudit(db, kSaleAudit, store::Decimal(n));
  return header;
}

SaleOutcome storeSale(store::Database& db, const SaleEntry& e) {
  if (auto refused = entryTest(e)) return {refused, 0, {}};
  return db.write([&]() -> SaleOutcome {
    auto refuse = [](const QString& text) { return SaleOutcome{warning(text), 0, {}}; };
    SaleRows sale;
    sale.clientId = saleClientId(db.open<store::cln>(), e.clientName);
    if (store::same(e.clientType, kOfficialClient) && sale.clientId.trimmed().isEmpty())
      return refuse(QStringLiteral("Ce client n'existe plus."));

    if (!e.depotName.trimmed().isEmpty()) {
      sale.depot = store::idByName(db.open<store::dpt>(), &store::dpt::lib_dpt, &store::dpt::id_dpt,
                                   e.depotName);
      // 0 also means "no depot" further down. Letting an unknown name through as 0 would store the
      // sale and skip its stock take-out without a word.
      if (sale.depot == 0) return refuse(QStringLiteral("Ce dépôt n'existe plus."));
    }

    const SaleMoney money = saleMoneyTest(db, sale.clientId, e.payment);
    if (money.refusal) return {money.refusal, 0, {}};
    sale.cashAccount = money.cashAccount;
    sale.payment = e.payment;
    sale.fees = e.fees;

    if (e.representative) {
      const auto representative =
          db.open<store::rpr>().locate(store::matching<store::rpr>([&](const store::rpr& r) {
            return r.nom_rpr.trimmed() == e.representative->name.trimmed();
          }));
      // The blank test keeps an empty name from matching a representative whose stored name is
      // blank, who would then receive the commission.
      if (e.representative->name.trimmed().isEmpty() || !representative)
        return refuse(QStringLiteral("Ce représentant n'existe plus."));
      sale.commission = Commission{representative->cin_rpr, e.representative->rate};
    }

    // Every line's part as `pce` holds it now.
    std::vector<QString> codes;
    for (const auto& line : e.lines) codes.push_back(line.code);
    const documents::PartsByCode parts(db.open<store::pce>(), codes);
    for (std::size_t i = 0; i < e.lines.size(); ++i) {
      const store::pce* part = parts.find(e.lines[i].code);
      if (!part) return refuse(QStringLiteral("   Code pièce introuvable      "));
      // `codes` stays in step with `e.lines`, index by index. From here on it holds the stored
      // spelling, which both the stock moves and the sale lines use.
      codes[i] = part->cd_pce;
    }

    auto lots = db.open<store::stk>();
    if (sale.depot != 0) {
      std::vector<store::StockMove> takeOut;
      for (std::size_t i = 0; i < e.lines.size(); ++i)
        takeOut.push_back({codes[i], sale.depot, e.lines[i].quantity});
      // The last check that can refuse, made on all the lines together; after it the function only
      // builds and writes rows.
      if (store::takeOutDocument(lots, takeOut)) return refuse(kNoStock);
    }

    for (std::size_t i = 0; i < e.lines.size(); ++i) {
      const SaleLine& l = e.lines[i];
      // The leading 0 holds the place of `num_vnt`, which writeSale replaces.
      sale.lines.push_back({0, codes[i], l.quantity, l.price, l.discount, l.orderNumber});
    }
    const store::vnt header = writeSale(db, sale);
    return {std::nullopt, header.num_vnt, header};
  });
}

}  // namespace sales
