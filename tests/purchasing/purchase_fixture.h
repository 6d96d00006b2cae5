#pragma once

#include <QDateTime>

#include "purchasing/purchase_store.h"
#include "shell/current_user.h"
#include "store/clock.h"
#include "store/tables.h"
#include "tests/support/store_test.h"
#include "tests/support/window_test.h"

// A shop ready to buy: two suppliers (one pair sharing a name), two depots, a cash account
// holding 1000, a bank account, and three parts. Today is 10/03/2026. Over the store-only
// fixture for rule tests (PurchaseRulesTest), over the window fixture for window tests.
namespace purchasing_tests {

inline const QDate kToday(2026, 3, 10);

template <class Base>
class PurchaseShop : public Base {
 protected:
  PurchaseShop() : clock_(QDateTime(kToday, QTime(9, 30))) {
    store::setClock(&clock_);
    shell::setCurrentUser(QStringLiteral("COMPTABLE"), QStringLiteral("amina"));
    supplier("F1", "ALPHA");
    supplier("F2", "BETA");
    supplier("F3", "BETA");
    depot(1, "MAGASIN");
    depot(2, "CAMION");
    account(1, "CAISSE", "NUMERAIRE");
    account(2, "BMCE", "BANQUE");
    account(3, "AAA CAISSE", "NUMERAIRE");
    money(1, "ENTREE", 1000);
    part("FLT-1", "FILTRE", "RENAULT", "R4", "GTL", "1111");
    part("PLQ-2", "PLAQUETTE", "PEUGEOT", "206", "XR", "2222");
    part("BGE-3", "BOUGIE", "FIAT", "UNO", "S", "3333");
  }
  ~PurchaseShop() override { store::setClock(nullptr); }

  void supplier(const char* id, const char* name) {
    store::frn row;
    row.id_frn = QString::fromUtf8(id);
    row.nom_frn = QString::fromUtf8(name);
    this->data_.append(QStringLiteral("frn"), row);
  }
  void depot(qint64 id, const char* name) {
    store::dpt row;
    row.id_dpt = id;
    row.lib_dpt = QString::fromUtf8(name);
    row.tpe_dpt = QStringLiteral("FIXE");
    this->data_.append(QStringLiteral("dpt"), row);
  }
  void account(qint64 id, const char* name, const char* kind) {
    this->data_.append(QStringLiteral("cpt"),
                       store::cpt{id, QString::fromUtf8(name), QString::fromUtf8(kind)});
  }
  void money(qint64 account, const char* op, const store::Decimal& amount) {
    auto cashBook = this->data_.db().template open<store::reg>();
    store::reg row;
    row.num = cashBook.size() + 1;
    row.date = kToday.addDays(-5);
    row.op = QString::fromUtf8(op);
    row.mont = amount;
    row.id_cpt = account;
    row.lib = QStringLiteral("Alimentation");
    this->data_.append(QStringLiteral("reg"), row);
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

  // A purchase from ALPHA into MAGASIN, document 4521 of 02/03/2026, without lines or payment;
  // paid, it pays cash on CAISSE and its cheque CH-778 on BMCE, debited in 20 days.
  static purchasing::PurchaseEntry purchaseEntry() {
    purchasing::PurchaseEntry e;
    e.supplierId = QStringLiteral("F1");
    e.supplierName = QStringLiteral("ALPHA");
    e.depotName = QStringLiteral("MAGASIN");
    e.documentNumber = 4521;
    e.documentDate = QDate(2026, 3, 2);
    e.payment.cashAccount = QStringLiteral("CAISSE");
    e.payment.chequeNumber = QStringLiteral("CH-778");
    e.payment.debitDate = kToday.addDays(20);
    e.payment.bankAccount = QStringLiteral("BMCE");
    return e;
  }
  // Stores the purchase; a test failure when it is refused.
  void storeEntry(const purchasing::PurchaseEntry& e) {
    const auto outcome = purchasing::storePurchase(this->data_.db(), e);
    EXPECT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  }

  template <class Row>
  std::vector<Row> rows(const char* table) {
    return this->data_.template rows<Row>(QString::fromLatin1(table));
  }

  store::FixedClock clock_;
};

using PurchaseTest = PurchaseShop<testing_support::WindowTest>;
using PurchaseRulesTest = PurchaseShop<testing_support::StoreTest>;

}  // namespace purchasing_tests
