#pragma once

#include <QDateTime>

#include "shell/current_user.h"
#include "store/clock.h"
#include "store/decimal.h"
#include "store/tables.h"
#include "tests/support/store_test.h"

// A shop with two cash accounts, two banks and two suppliers (one placeholder); no money yet.
// Today is 10/03/2026, the user "COMPTABLE" / "amina". `Base` gives the data folder `data_`
// (and the clock): the rules' store fixture or a window fixture.
namespace treasury_tests {

inline const QDate kToday = testing_support::kRuleTestDay;

inline store::Decimal d(const char* text) {
  return *store::Decimal::parse(QString::fromLatin1(text));
}

template <class Base>
class Shop : public Base {
 protected:
  using Base::data_;

  Shop() {
    shell::setCurrentUser(QStringLiteral("COMPTABLE"), QStringLiteral("amina"));
    account(1, "CAISSE", "NUMERAIRE");
    account(2, "BMCE", "BANQUE");
    account(3, "AAA CAISSE", "NUMERAIRE");
    account(4, "CIH", "BANQUE");
    supplier("F1", "ALPHA");
    supplier("", "NOUVEAU");
  }
  ~Shop() override { shell::setCurrentUser({}, {}); }

  void account(qint64 id, const char* name, const char* kind) {
    data_.append(QStringLiteral("cpt"),
                 store::cpt{id, QString::fromUtf8(name), QString::fromUtf8(kind)});
  }
  void supplier(const char* id, const char* name) {
    store::frn row;
    row.id_frn = QString::fromUtf8(id);
    row.nom_frn = QString::fromUtf8(name);
    data_.append(QStringLiteral("frn"), row);
  }
  // A cash-book row numbered one above the table's size unless given.
  void money(qint64 account, const char* op, const store::Decimal& amount,
             QDate date = kToday.addDays(-5), qint64 num = 0) {
    store::reg row;
    row.num =
        num != 0 ? num : static_cast<qint64>(this->template rows<store::reg>("reg").size()) + 1;
    row.date = date;
    row.op = QString::fromUtf8(op);
    row.mont = amount;
    row.id_cpt = account;
    row.lib = QStringLiteral("Alimentation");
    data_.append(QStringLiteral("reg"), row);
  }

  template <class Row>
  std::vector<Row> rows(const char* table) {
    return data_.template rows<Row>(QString::fromLatin1(table));
  }
};

// The rules' fixture: the shop on table files, no window.
using TreasuryTest = Shop<testing_support::StoreTest>;

}  // namespace treasury_tests
