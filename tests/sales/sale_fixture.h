#pragma once

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QDateTime>

#include "sales/sale_store.h"
#include "shell/current_user.h"
#include "store/clock.h"
#include "store/tables.h"
#include "tests/support/data_folder.h"

// A shop ready to sell: three clients (two sharing a name), the store MAGASIN and the truck
// CAMION, two cash accounts and a bank account, three representatives (two sharing a name),
// and two parts with lots in MAGASIN. Today is 10/03/2026.
namespace sales_tests {

inline const QDate kToday(2026, 3, 10);

inline store::Decimal amount(const char* text) {
  return *store::Decimal::parse(QString::fromLatin1(text));
}

// What every sale test starts from, over a test base that holds a DataFolder `data_`.
template <class Base>
class SaleShop : public Base {
 protected:
  SaleShop() : clock_(QDateTime(kToday, QTime(9, 30))) {
    store::setClock(&clock_);
    shell::setCurrentUser(QStringLiteral("ADMINISTRATEUR"), QStringLiteral("amina"));
    client("C1", "KARIM");
    client("C2", "SAID");
    client("C3", "SAID");
    depot(1, "MAGASIN");
    depot(2, "CAMION", "MOBILE");
    account(1, "CAISSE", "NUMERAIRE");
    account(2, "BMCE", "BANQUE");
    account(3, "AAA CAISSE", "NUMERAIRE");
    representative("R1", "ALAMI");
    representative("R2", "ALAMI");
    representative("R3", "BENNANI");
    part("FLT100", "FILTRE A HUILE", "RENAULT", "R4", "GTL", "1111");
    part("PLQ-2", "PLAQUETTE", "PEUGEOT", "206", "XR", "2222");
    lot("FLT100", 1, 4, "80", "100", QDate(2026, 2, 1));
    lot("FLT100", 1, 6, "70", "90", QDate(2026, 1, 1));
    lot("FLT100", 2, 50, "60", "60", QDate(2025, 1, 1));
    lot("PLQ-2", 1, 5, "40", "50", QDate(2026, 2, 1));
  }
  ~SaleShop() override { store::setClock(nullptr); }

  void client(const char* id, const char* name) {
    store::cln row;
    row.id_cln = QString::fromUtf8(id);
    row.nom_cln = QString::fromUtf8(name);
    row.adr_cln = QStringLiteral("12 RUE DE FES");
    this->data_.append(QStringLiteral("cln"), row);
  }
  void depot(qint64 id, const char* name, const char* kind = "FIXE") {
    store::dpt row;
    row.id_dpt = id;
    row.lib_dpt = QString::fromUtf8(name);
    row.tpe_dpt = QString::fromUtf8(kind);
    this->data_.append(QStringLiteral("dpt"), row);
  }
  void account(qint64 id, const char* name, const char* kind) {
    this->data_.append(QStringLiteral("cpt"),
                       store::cpt{id, QString::fromUtf8(name), QString::fromUtf8(kind)});
  }
  void representative(const char* cin, const char* name) {
    store::rpr row;
    row.cin_rpr = QString::fromUtf8(cin);
    row.nom_rpr = QString::fromUtf8(name);
    row.prenom_rpr = QStringLiteral("OMAR");
    this->data_.append(QStringLiteral("rpr"), row);
  }
  void part(const char* code, const char* name, const char* brand, const char* series,
            const char* model, const char* barcode) {
    store::pce row;
    row.cd_pce = QString::fromUtf8(code);
    row.lib_pce = QString::fromUtf8(name);
    row.lib_mrq = QString::fromUtf8(brand);
    row.lib_tpe = QString::fromUtf8(series);
    row.lib_cat = QString::fromUtf8(model);
    row.cons_pce = QStringLiteral("ESSENCE");
    row.bar_pce = QString::fromUtf8(barcode);
    this->data_.append(QStringLiteral("pce"), row);
  }
  void lot(const char* code, qint64 depot, qint64 qte, const char* pu, const char* pv, QDate date) {
    this->data_.append(QStringLiteral("stk"), store::stk{QString::fromUtf8(code), depot, qte,
                                                         amount(pu), amount(pv), date});
  }
  // Logs in as the seller ALI, whose account sells from MAGASIN.
  void seller() {
    store::usr row;
    row.user = QStringLiteral("VENDEUR");
    row.login = QStringLiteral("ALI");
    row.pwd = QStringLiteral("x");
    row.id_dpt = 1;
    this->data_.append(QStringLiteral("usr"), row);
    shell::setCurrentUser(QStringLiteral("VENDEUR"), QStringLiteral("ALI"));
  }
  // Sale 1: KARIM takes 5 FLT100 at 100 less 10 % from MAGASIN, 450 paid in cash on CAISSE;
  // MAGASIN is left with FLT100 lots of 4 and 1.
  void sellFiveFilters() {
    sales::SaleEntry e;
    e.clientType = QStringLiteral("OFFICIEL");
    e.clientName = QStringLiteral("KARIM");
    e.depotName = QStringLiteral("MAGASIN");
    e.lines = {{QStringLiteral("FLT100"), 5, store::Decimal(100), store::Decimal(10), {}}};
    e.payment.total = store::Decimal(450);
    e.payment.advance = store::Decimal(450);
    e.payment.cashAccount = QStringLiteral("CAISSE");
    EXPECT_FALSE(sales::storeSale(this->data_.db(), e).refusal);
  }

  // An earlier sale of the client with its lines (code, unit price).
  void earlierSale(qint64 number, const char* clientId,
                   std::vector<std::pair<const char*, const char*>> lines) {
    store::vnt header;
    header.num_vnt = number;
    header.id_cln = QString::fromUtf8(clientId);
    this->data_.append(QStringLiteral("vnt"), header);
    for (const auto& [code, price] : lines) {
      store::detvnt line;
      line.num_vnt = number;
      line.cd_pce = QString::fromUtf8(code);
      line.qte = 1;
      line.pu = amount(price);
      this->data_.append(QStringLiteral("detvnt"), line);
    }
  }

  template <class Row>
  std::vector<Row> rows(const char* table) {
    return this->data_.template rows<Row>(QString::fromLatin1(table));
  }
  std::vector<qint64> lotQuantities() {
    std::vector<qint64> q;
    for (const auto& l : rows<store::stk>("stk")) q.push_back(l.qte);
    return q;
  }

  store::FixedClock clock_;
};

// The base of the tests of the rules: a data folder, no window.
class RulesBase : public ::testing::Test {
 protected:
  testing_support::DataFolder data_;
};

using SaleRulesTest = SaleShop<RulesBase>;

}  // namespace sales_tests
