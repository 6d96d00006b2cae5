#include "sales/sale_store.h"

#include "documents/part_lookup.h"
#include "sales/sale_rules.h"
#include "shell/audit.h"
#include "store/clock.h"
#include "store/document_links.h"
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
  if (e.fees < 0 || e.cash < 0 || e.cheque < 0 || e.rest < 0) return warning(kBadAmount);
  if (e.total != saleLinesTotal(e.lines) + e.fees) {
    return warning(
        QStringLiteral("Le total de la facture ne correspond plus à ses lignes et frais."));
  }
  if (e.cash + e.cheque + e.rest != e.total) return warning(kBadAmount);
  if (store::same(e.clientType, kWalkInClient) && e.cash != e.total) return warning(kBadAmount);
  if (e.cheque > 0 && !(e.debitDate.isValid() && e.debitDate > store::today()))
    return warning(kBadDate);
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
  if (discount < 0 || discount >= 100) {
    return warning(QStringLiteral("La remise d'une ligne doit être comprise entre 0 et 99,99 %."));
  }
  return std::nullopt;
}

store::Decimal saleLinesTotal(const std::vector<SaleLine>& lines) {
  store::Decimal total;
  for (const auto& l : lines) total += store::lineValue(l.quantity, l.price, l.discount).rounded(2);
  return total.rounded(2);
}

SaleOutcome storeSale(store::Database& db, const SaleEntry& e) {
  if (auto refused = entryTest(e)) return {refused, 0, {}};
  return db.write([&]() -> SaleOutcome {
    auto refuse = [](const QString& text) { return SaleOutcome{warning(text), 0, {}}; };
    auto clients = db.open<store::cln>();
    const QString clientId =
        store::idByName(clients, &store::cln::nom_cln, &store::cln::id_cln, e.clientName);
    const bool registered = !clientId.trimmed().isEmpty() && !e.clientName.trimmed().isEmpty();
    if (store::same(e.clientType, kOfficialClient) && !registered)
      return refuse(QStringLiteral("Ce client n'existe plus."));
    if ((e.cheque > 0 || e.rest > 0) && !registered)
      return refuse(QStringLiteral("Le chèque et le crédit demandent un client enregistré."));

    qint64 depot = 0;
    if (!e.depotName.trimmed().isEmpty()) {
      depot = store::idByName(db.open<store::dpt>(), &store::dpt::lib_dpt, &store::dpt::id_dpt,
                              e.depotName);
      if (depot == 0) return refuse(QStringLiteral("Ce dépôt n'existe plus."));
    }

    store::PaymentPosting money;
    money.direction = store::MoneyDirection::In;
    money.party = clientId;
    money.total = e.total;
    money.advance = e.cash;
    money.cheque = e.cheque;
    money.chequeNumber = e.chequeNumber;
    money.debitDate = e.debitDate;
    if (e.cash > 0) {
      auto accounts = db.open<store::cpt>();
      const auto account = accounts.locate(store::matching<store::cpt>(
          [&](const store::cpt& c) { return c.lib_cpt.trimmed() == e.cashAccount.trimmed(); }));
      if (e.cashAccount.trimmed().isEmpty() || !account ||
          !store::same(account->vnt_cpt, store::kCashAccount)) {
        return refuse(kNoCashAccount);
      }
      money.cashAccount = account->id_cpt;
    }

    std::optional<store::rpr> representative;
    if (e.representative) {
      representative =
          db.open<store::rpr>().locate(store::matching<store::rpr>([&](const store::rpr& r) {
            return r.nom_rpr.trimmed() == e.representative->name.trimmed();
          }));
      if (e.representative->name.trimmed().isEmpty() || !representative)
        return refuse(QStringLiteral("Ce représentant n'existe plus."));
    }

    // Every line's part as `pce` holds it now.
    std::vector<QString> codes;
    for (const auto& line : e.lines) codes.push_back(line.code);
    const documents::PartsByCode parts(db.open<store::pce>(), codes);
    for (std::size_t i = 0; i < e.lines.size(); ++i) {
      const store::pce* part = parts.find(e.lines[i].code);
      if (!part) return refuse(QStringLiteral("   Code pièce introuvable      "));
      codes[i] = part->cd_pce;
    }

    auto lots = db.open<store::stk>();
    if (depot != 0) {
      std::vector<store::StockMove> takeOut;
      for (std::size_t i = 0; i < e.lines.size(); ++i)
        takeOut.push_back({codes[i], depot, e.lines[i].quantity});
      if (store::takeOutDocument(lots, takeOut)) return refuse(kNoStock);
    }

    auto sales = db.open<store::vnt>();
    const qint64 n = nextSaleNumber(sales);
    const QDate today = store::today();
    store::vnt header;
    header.num_vnt = n;
    header.date_vnt = today;
    header.id_cln = clientId;
    header.id_dpt = depot;
    header.frs_vnt = e.fees;
    header.mont_vnt = e.total;
    header.av_vnt = e.cash;
    sales.append(header);

    if (representative) {
      store::payrpr row;
      row.cin_rpr = representative->cin_rpr;
      row.date = today;
      row.op = store::kMoneyIn;
      row.mont = commission(e.total, e.representative->rate);
      row.obs = store::commissionLink(n, e.total, e.representative->rate);
      db.open<store::payrpr>().append(row);
    }

    auto lines = db.open<store::detvnt>();
    for (std::size_t i = 0; i < e.lines.size(); ++i) {
      const SaleLine& l = e.lines[i];
      lines.append({n, codes[i], l.quantity, l.price, l.discount, l.orderNumber});
    }

    money.document = n;
    store::postPayment(db, money);
    shell::appendAudit(db, kSaleAudit, store::Decimal(n));
    return {std::nullopt, n, header};
  });
}

}  // namespace sales
