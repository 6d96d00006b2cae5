#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "purchasing/rep.h"
#include "tests/purchasing/purchase_window_test.h"
#include "tests/support/english_locale.h"
#include "tests/support/widget_driver.h"
#include "ui/validators.h"

namespace {

using purchasing_tests::kToday;
using store::Decimal;
using store::stk;
using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::doubleClickRow;
using testing_support::leave;
using testing_support::type;

// Dereferences the parse result unchecked, so the literal must be a valid decimal.
Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }
const QDate kOld(2025, 12, 1);

// FLT-1 has a lot in MAGASIN holding 7 at gross 100, net 80; PLQ-2 a transfer lot (gross 0).
class Rep : public purchasing_tests::PurchaseWindowTest<purchasing::RepWindow> {
 protected:
  // The base class has already built window_ when this body runs, so the window can show these
  // rows only by reading the tables later, once it is opened.
  Rep() {
    data_.append(QStringLiteral("stk"),
                 stk{QStringLiteral("FLT-1"), 1, 7, d("80"), d("100"), kOld});
    data_.append(QStringLiteral("stk"), stk{QStringLiteral("PLQ-2"), 1, 4, d("30"), d("0"), kOld});
    for (const char* name : {"FILTRE", "PLAQUETTE", "CADRE"})
      data_.append(QStringLiteral("cat"), store::cat{QString::fromLatin1(name)});
  }
  // Text that is not a number reads as -1, a value no test expects, so an unreadable box fails the
  // comparison instead of passing for zero.
  Decimal value(const char* name) { return ui::numberOf(text(name)).value_or(Decimal(-1)); }
  QStringList gridCodes() {
    auto* model = control<QTableView>(&window_, "grille")->model();
    QStringList codes;
    for (int r = 0; r < model->rowCount(); ++r) codes << model->index(r, 0).data().toString();
    return codes;
  }
  // The order matters: the depot list is disabled until a known code has been left in cd_pce.
  void partAndDepot(const char* code, const char* depot) {
    click(&window_, "c1");
    typeAndLeave("cd_pce", QString::fromLatin1(code));
    choose(&window_, "lib_dpt", QString::fromLatin1(depot));
  }
  // Quantity, price, discount is the order in which the boxes become enabled; c2 follows once the
  // discount is accepted.
  void values(const char* quantity, const char* price, const char* discount) {
    typeAndLeave("qte", QString::fromLatin1(quantity));
    typeAndLeave("pv", QString::fromLatin1(price));
    typeAndLeave("rem", QString::fromLatin1(discount));
  }
};

TEST_F(Rep, OpensWithEveryPartAndOnlyTheStartingControls) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Report_stock"));
  EXPECT_EQ(gridCodes(), (QStringList{"FLT-1", "PLQ-2", "BGE-3"}));
  EXPECT_EQ(control<QComboBox>(&window_, "lib_cat")->count(), 3);
  for (const char* name : {"lib_cat", "grille", "c1", "c4"}) EXPECT_TRUE(enabled(name)) << name;
  for (const char* name : {"cd_pce", "liste", "lib_dpt", "qte", "pv", "rem", "c2"})
    EXPECT_FALSE(enabled(name)) << name;
  choose(&window_, "lib_cat", QStringLiteral("PLAQUETTE"));
  EXPECT_EQ(gridCodes(), (QStringList{"PLQ-2"}));
  choose(&window_, "lib_cat", QStringLiteral("CADRE"));
  EXPECT_TRUE(gridCodes().isEmpty());
}

// The discount shown is worked back from the lot's two prices: gross 100 and net 80 give (100 -
// 80) / 100, or 20 %. With a gross price of 0 the discount is 0, and a depot without a lot gives
// zeros rather than a prompt.
TEST_F(Rep, PreloadsFromThePartsFirstLotInTheDepot) {
  struct Case {
    const char* code;
    const char* depot;
    qint64 quantity;
    Decimal price, discount;
  } cases[] = {
      {"FLT-1", "MAGASIN", 7, d("100"), d("20")},
      {"PLQ-2", "MAGASIN", 4, d("0"), d("0")},  // no gross price: no division
      {"FLT-1", "CAMION", 0, d("0"), d("0")},   // no lot there
  };
  open();
  // The window stays open between cases, so each one also proves that the figures of the case
  // before do not linger.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    partAndDepot(c.code, c.depot);
    EXPECT_TRUE(enabled("qte"));
    EXPECT_EQ(value("qte"), Decimal(c.quantity));
    EXPECT_EQ(value("pv"), c.price);
    EXPECT_EQ(value("rem"), c.discount);
    EXPECT_TRUE(prompts_.shown().empty());
  }
}

// The code is typed in lower case and still finds FLT-1. The checks between the boxes pin the
// order of entry: each next control is still disabled until the current box is left.
TEST_F(Rep, ValiderReplacesTheQuantityAndDatesTheLot) {
  open();
  partAndDepot("flt-1", "MAGASIN");
  EXPECT_EQ(text("lib_pce"), QStringLiteral("FILTRE  POUR : RENAULT  SERIE :R4  MODEL : GTL"));
  EXPECT_FALSE(enabled("pv"));
  typeAndLeave("qte", QStringLiteral("5"));
  EXPECT_FALSE(enabled("rem"));
  typeAndLeave("pv", QStringLiteral("120"));
  EXPECT_FALSE(enabled("c2"));
  typeAndLeave("rem", QStringLiteral("25"));
  ASSERT_TRUE(enabled("c2"));
  click(&window_, "c2");
  EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  // Still two lots: the 5 replaces the 7 instead of being added to it. The net price is computed
  // from the entry, 120 less 25 % being 90, and the lot's old date gives way to the current one.
  const auto lots = rows<stk>("stk");
  ASSERT_EQ(lots.size(), 2u);
  EXPECT_EQ(lots[0].qte, 5);
  EXPECT_EQ(lots[0].pv, d("120"));
  EXPECT_EQ(lots[0].pu, d("90"));
  EXPECT_EQ(lots[0].date, kToday);
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Modifier report stock"));
  // cleared as "Annuler" does
  EXPECT_FALSE(enabled("c2"));
  EXPECT_FALSE(enabled("lib_dpt"));
  EXPECT_EQ(text("cd_pce"), QString());
  EXPECT_EQ(value("qte"), Decimal(0));
}

TEST_F(Rep, APreloadedPriceIsStoredAsShownWhateverTheLocale) {
  const testing_support::UnderEnglishLocale english;
  data_.append(QStringLiteral("stk"),
               stk{QStringLiteral("BGE-3"), 1, 2, d("960"), d("1200"), kOld});
  open();
  partAndDepot("BGE-3", "MAGASIN");
  typeAndLeave("qte", QStringLiteral("3"));
  leave(&window_, "pv");  // the lot's price kept as preloaded
  leave(&window_, "rem");
  ASSERT_TRUE(enabled("c2"));
  click(&window_, "c2");
  EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  const auto lots = rows<stk>("stk");
  ASSERT_EQ(lots.size(), 3u);
  EXPECT_EQ(lots[2].qte, 3);
  EXPECT_EQ(lots[2].pv, d("1200"));
  EXPECT_EQ(lots[2].pu, d("960"));
}

TEST_F(Rep, APartWithoutLotInTheDepotGetsOne) {
  open();
  partAndDepot("BGE-3", "CAMION");
  values("12", "40", "0");
  click(&window_, "c2");
  // The new lot comes after the two of the fixture, at index 2. With a discount of 0 its net and
  // gross prices are both 40.
  const auto lots = rows<stk>("stk");
  ASSERT_EQ(lots.size(), 3u);
  EXPECT_EQ(lots[2].cd_pce, QStringLiteral("BGE-3"));
  EXPECT_EQ(lots[2].id_dpt, 2);
  EXPECT_EQ(lots[2].qte, 12);
  EXPECT_EQ(lots[2].pu, d("40"));
  EXPECT_EQ(lots[2].pv, d("40"));
}

TEST_F(Rep, ADiscountOutsideZeroToHundredIsRefusedInTheBox) {
  open();
  partAndDepot("FLT-1", "MAGASIN");
  values("5", "100", "150");
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Avertissement"));
  EXPECT_EQ(prompts_.shown()[0].text, QStringLiteral("Remise non valide"));
  EXPECT_FALSE(enabled("c2"));
  EXPECT_EQ(value("rem"), Decimal(150));  // kept for correction
  EXPECT_EQ(purchasing_tests::focused(), QStringLiteral("rem"));
  prompts_.forget();
  typeAndLeave("rem", QStringLiteral("100"));
  EXPECT_TRUE(prompts_.shown().empty());
  click(&window_, "c2");
  EXPECT_EQ(rows<stk>("stk")[0].pu, d("0"));
}

TEST_F(Rep, TakingAnotherPartForgetsTheDepotAndTheFigures) {
  open();
  // Both ways of taking another part must reset the entry alike. The second pass starts over in
  // the same window, after the first has left PLQ-2 in the code box.
  for (int how = 0; how < 2; ++how) {
    SCOPED_TRACE(how == 0 ? "double-click" : "code left");
    partAndDepot("FLT-1", "MAGASIN");
    values("5", "100", "10");
    typeAndLeave("cd_pce", QStringLiteral("FLT-1"));  // the same part again keeps them
    ASSERT_TRUE(enabled("c2"));
    if (how == 0) {
      // Row 1 of the grid is PLQ-2, as the full list runs FLT-1, PLQ-2, BGE-3.
      doubleClickRow(&window_, "grille", 1);
    } else {
      typeAndLeave("cd_pce", QStringLiteral("PLQ-2"));
    }
    EXPECT_EQ(text("cd_pce"), QStringLiteral("PLQ-2"));
    EXPECT_TRUE(enabled("lib_dpt"));
    EXPECT_EQ(control<QComboBox>(&window_, "lib_dpt")->currentIndex(), -1);
    for (const char* name : {"qte", "pv", "rem", "c2"}) EXPECT_FALSE(enabled(name)) << name;
    EXPECT_EQ(value("qte"), Decimal(0));
  }
  // c2 was enabled but not clicked in either pass, so nothing may have been logged.
  EXPECT_TRUE(rows<store::esp>("esp").empty());
}

TEST_F(Rep, ACodeNotFoundStoresNothing) {
  open();
  partAndDepot("FLT-1", "MAGASIN");
  typeAndLeave("cd_pce", QStringLiteral("XYZ"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("   Code pièce introuvable      ")});
  EXPECT_EQ(text("cd_pce"), QStringLiteral("XYZ"));
  EXPECT_EQ(purchasing_tests::focused(), QStringLiteral("cd_pce"));
  for (const char* name : {"lib_dpt", "qte", "c2"}) EXPECT_FALSE(enabled(name)) << name;
}

TEST_F(Rep, TheKeyboardNeverReachesAutrePieceOrAnnulerDuringAnEntry) {
  open();
  partAndDepot("FLT-1", "MAGASIN");
  values("5", "100", "10");
  ASSERT_TRUE(enabled("c2"));
  const auto round = purchasing_tests::keyboardRound(&window_, "c2");
  EXPECT_FALSE(round.reaches("c1")) << round.shown();
  EXPECT_FALSE(round.reaches("c4")) << round.shown();
  // "Annuler" follows "Valider" and "Autre Pièce" comes before it: both passed over.
  EXPECT_EQ(round.onward.first(), QStringLiteral("lib_cat")) << round.shown();
  EXPECT_EQ(round.back.first(), QStringLiteral("rem")) << round.shown();
  EXPECT_EQ(text("cd_pce"), QStringLiteral("FLT-1"));
  EXPECT_EQ(value("qte"), Decimal(5));

  click(&window_, "c2");
  EXPECT_EQ(rows<stk>("stk")[0].qte, 5);
  EXPECT_EQ(purchasing_tests::focused(), QStringLiteral("c1"));  // for the next part
}

}  // namespace
