#include "invoicing/factjour.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "tests/invoicing/voucher_fixture.h"
#include "tests/sales/sale_window_fixture.h"

namespace invoicing_tests {
namespace {

using testing_support::click;
using testing_support::control;
using testing_support::leave;

const QDate kDay(2026, 3, 8);

class Factjour : public VoucherShop<sales_tests::SaleWindowTest<invoicing::FactjourWindow>> {
 protected:
  Factjour() {
    voucher(12, 2, kDay);
    voucher(13, 2, kDay, "", "", 0, 1);
    voucher(15, 2, kDay, "", "", 1);
    voucher(16, 1, kDay, "C1", "BC1");
    lines(12, {{"FLT100", 3, "100", "10"}});
    lines(15, {{"PLQ-2", 1, "50", "0"}});
    lines(13, {{"PLQ-2", 9, "50", "0"}});
  }
  void loadDay(const QDate& day) {
    click(&window_, "autre");
    typeAndLeave("journee", day.toString(QStringLiteral("dd/MM/yyyy")));
  }
  QString cashAccount() { return control<QComboBox>(&window_, "lib_cpt")->currentText(); }
};

TEST_F(Factjour, TheDayIsLoadedThenStoredAsOneCashSaleOnTheLastCashAccount) {
  EXPECT_EQ(window_.windowTitle(), "Facture_Jour");
  EXPECT_FALSE(enabled("journee"));
  EXPECT_FALSE(enabled("fin"));
  loadDay(kDay);
  EXPECT_EQ(lineRows(), 2);
  EXPECT_EQ(text("mont_vnt"), sales_tests::money("320"));
  EXPECT_FALSE(enabled("journee"));
  EXPECT_TRUE(enabled("fin"));
  click(&window_, "fin");
  EXPECT_FALSE(enabled("fin"));
  EXPECT_EQ(text("av_vnt"), sales_tests::money("320"));
  EXPECT_EQ(cashAccount(), "CAISSE");  // "AAA CAISSE" sorts first; no bank account listed
  EXPECT_EQ(control<QComboBox>(&window_, "lib_cpt")->count(), 2);
  EXPECT_FALSE(enabled("valider"));
  leave(&window_, "lib_cpt");
  ASSERT_TRUE(enabled("valider"));

  prompts_.answer(false);
  click(&window_, "valider");
  EXPECT_TRUE(rows<store::vnt>("vnt").empty());
  EXPECT_EQ(lineRows(), 2);

  prompts_.answer(true);
  click(&window_, "valider");
  ASSERT_EQ(prompts_.shown().back().title, "Conffirmation");
  EXPECT_EQ(prompts_.shown().back().text, "Voulez-Vous vraiment exploiter cette journée...?");
  ASSERT_EQ(rows<store::vnt>("vnt").size(), 1u);
  EXPECT_EQ(rows<store::detvnt>("detvnt").size(), 2u);
  EXPECT_EQ(exploited(), (std::vector<qint64>{12, 13, 15}));
  EXPECT_EQ(rows<store::reg>("reg")[0].lib.trimmed(), "Recette journée du : 10/03/2026");
  EXPECT_TRUE(output_.prints().empty());  // a validation prints nothing
  EXPECT_EQ(lineRows(), 0);
  EXPECT_FALSE(enabled("valider"));

  loadDay(kDay);  // validated already: nothing left
  EXPECT_EQ(lineRows(), 0);
  EXPECT_FALSE(enabled("fin"));
  EXPECT_TRUE(enabled("journee"));
}

// The keyboard of every validation, shown on this one.
TEST_F(Factjour, TheKeyboardNeverReachesAutreFactureOrAnnulerUntilTheValidationIsStored) {
  const QStringList clearing{"autre", "annuler"};
  click(&window_, "autre");
  ASSERT_EQ(focused(), QStringLiteral("journee"));
  EXPECT_FALSE(keyboardReachesAnyOf(clearing));
  // A day without a voucher keeps the focus in the day box.
  typeAndLeave("journee", QStringLiteral("01/01/2026"));
  EXPECT_EQ(focused(), QStringLiteral("journee"));
  typeAndLeave("journee", kDay.toString(QStringLiteral("dd/MM/yyyy")));
  ASSERT_EQ(focused(), QStringLiteral("fin"));
  EXPECT_FALSE(keyboardReachesAnyOf(clearing));
  click(&window_, "fin");
  EXPECT_FALSE(keyboardReachesAnyOf(clearing));
  leave(&window_, "lib_cpt");
  ASSERT_TRUE(enabled("valider"));
  EXPECT_EQ(focused(), QStringLiteral("valider"));
  EXPECT_FALSE(keyboardReachesAnyOf(clearing));
  EXPECT_EQ(lineRows(), 2);
  EXPECT_EQ(text("av_vnt"), sales_tests::money("320"));
  ASSERT_TRUE(enabled("valider"));
  prompts_.answer(true);
  click(&window_, "valider");
  ASSERT_EQ(rows<store::vnt>("vnt").size(), 1u);
  EXPECT_EQ(focused(), QStringLiteral("autre"));
  EXPECT_TRUE(keyboardReachesAnyOf({"annuler"}));
}

TEST_F(Factjour, AVoucherTakenByAnotherCopyAfterTheLoadRefusesTheStoreAndKeepsTheWindow) {
  loadDay(kDay);
  click(&window_, "fin");
  leave(&window_, "lib_cpt");
  takenMeanwhile(15);
  const auto before = snapshot();
  prompts_.answer(true);
  click(&window_, "valider");
  EXPECT_EQ(prompts_.shown().back().title, "Avertissement");
  EXPECT_EQ(prompts_.shown().back().text, "Bon N° 15 déjà exploité : rien n'est enregistré");
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(lineRows(), 2);
  EXPECT_TRUE(enabled("valider"));
}

// The validation takes the whole total in cash: "Montant" and "Compte" only, no cheque box and
// no "Reste".
TEST_F(Factjour, OnlyTheCashAndItsAccountAreShown) {
  loadDay(kDay);
  click(&window_, "fin");
  EXPECT_TRUE(testing_support::control<QLineEdit>(&window_, "av_vnt")->isReadOnly());
  EXPECT_TRUE(control(&window_, "lib_cpt")->isVisibleTo(&window_));
  for (const char* hidden : {"mont_chcln", "num_chcln", "dtdb_chcln", "reste"}) {
    const QWidget* box = window_.findChild<QWidget*>(QString::fromLatin1(hidden));
    EXPECT_TRUE(box == nullptr || !box->isVisibleTo(&window_)) << hidden;
  }
}

TEST_F(Factjour, NoCashAccountStopsAtFin) {
  data_.db().write([&] { data_.db().open<store::cpt>().clear(); });
  loadDay(kDay);
  click(&window_, "fin");
  EXPECT_FALSE(enabled("lib_cpt"));
  EXPECT_FALSE(enabled("valider"));
}

TEST_F(Factjour, WithoutACashAccountTheAmountStaysAtZero) {
  data_.db().write([&] { data_.db().open<store::cpt>().clear(); });
  loadDay(kDay);
  click(&window_, "fin");
  EXPECT_EQ(text("av_vnt"), sales_tests::money("0"));
  EXPECT_TRUE(prompts_.shown().empty());
}

}  // namespace
}  // namespace invoicing_tests
