#include <gtest/gtest.h>

#include <QApplication>

#include <QTest>

#include <QComboBox>

#include <functional>
#include <memory>

#include "store/text.h"
#include "tests/treasury/treasury_window_fixture.h"
#include "treasury/chcln.h"
#include "treasury/crdbnq.h"
#include "treasury/crdcln.h"
#include "treasury/detcrdbnq.h"
#include "treasury/fonds.h"
#include "treasury/frs.h"
#include "treasury/frscpt.h"
#include "treasury/inv.h"
#include "treasury/list_windows.h"
#include "treasury/listfrs.h"
#include "treasury/opening_windows.h"
#include "treasury/presence_window.h"
#include "treasury/reg.h"
#include "treasury/regc.h"
#include "treasury/staff_payment_window.h"
#include "treasury/tva.h"
#include "treasury/virs.h"

namespace {

using treasury_tests::d;
using treasury_tests::kToday;

// Adds one employee and one representative to the shop, which has neither. The using-declaration
// for data_ is needed because the base depends on W, so its members are not found by plain name.
template <class W>
class Staffed : public treasury_tests::WindowOf<W> {
 protected:
  using Base = treasury_tests::WindowOf<W>;
  using Base::data_;
  // The base has already built window_ when these rows are appended, so a window sees them only if
  // it reads the tables later, as on opening.
  Staffed() {
    data_.append("emp", store::emp{"E1", "KARIMI", "", "", "", d("500")});
    data_.append("rpr", store::rpr{"R1", "HADDOU", "Ali", "", "", d("2000")});
  }
};

using Premp = Staffed<treasury::PrempWindow>;
using Absemp = Staffed<treasury::AbsempWindow>;
using Payemp = Staffed<treasury::PayempWindow>;
using Payrpr = Staffed<treasury::PayrprWindow>;
using Tva = Staffed<treasury::TvaWindow>;
using Inv = Staffed<treasury::InvWindow>;

// Today is 10/03/2026, so AVRIL is a later month and is refused, while MARS, the running month, is
// accepted.
TEST_F(Premp, ALaterMonthIsRefusedAndAMonthTwiceStartsAfresh) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Présence_Employés"));
  EXPECT_EQ(text("an"), "2026");
  click("nouveau");
  choose("nom_emp", "KARIMI");
  choose("mois", "AVRIL");
  testing_support::leave(&window_, "an");
  EXPECT_EQ(shown(), QStringList{"Mois non encors remboursable"});
  EXPECT_FALSE(enabled("valider"));
  // The refusal leaves the entry open: correcting the month and leaving the year again is enough
  // to enable "valider".
  choose("mois", "MARS");
  testing_support::leave(&window_, "an");
  ASSERT_TRUE(enabled("valider"));
  click("valider");
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(rows<store::payemp>("payemp").size(), 1u);
  EXPECT_EQ(text("an"), "2026");  // the year stays

  click("nouveau");
  choose("nom_emp", "KARIMI");
  choose("mois", "MARS");
  testing_support::leave(&window_, "an");
  click("valider");
  // Read once for the whole second entry, so this is its one message. The counts below show that
  // the repeat added no row to either table.
  EXPECT_EQ(shown(), QStringList{"Présence déja validé"});
  EXPECT_EQ(rows<store::payemp>("payemp").size(), 1u);
  EXPECT_EQ(rows<store::esp>("esp").size(), 1u);
  EXPECT_FALSE(enabled("nom_emp"));  // cleared as by "Annuler"
}

// Down three times from JANVIER shows MARS and runs nothing; leaving the month chooses MARS.
TEST_F(Premp, ArrowsOnTheMonthOnlyBrowseItAndLeavingChoosesTheMonthShown) {
  open();
  click("nouveau");
  choose("nom_emp", "KARIMI");
  auto* month = testing_support::control<QComboBox>(&window_, "mois");
  ASSERT_EQ(QApplication::focusWidget(), month);
  const bool yearOpen = enabled("an");
  for (int i = 0; i < 3; ++i) QTest::keyClick(month, Qt::Key_Down);
  EXPECT_EQ(month->currentText(), QStringLiteral("MARS"));
  EXPECT_EQ(QApplication::focusWidget(), month);
  EXPECT_EQ(enabled("an"), yearOpen) << "no step ran";
  QTest::keyClick(month, Qt::Key_Tab);
  ASSERT_TRUE(enabled("an"));
  testing_support::leave(&window_, "an");
  ASSERT_TRUE(enabled("valider")) << shown().join('|').toStdString();
  click("valider");
  const auto pay = rows<store::payemp>("payemp");
  ASSERT_EQ(pay.size(), 1u);
  EXPECT_EQ(pay[0].mois.trimmed(), QStringLiteral("MARS"));
}

TEST_F(Absemp, DeductsADayOfAValidatedMonth) {
  data_.append("payemp", store::payemp{"E1", kToday, "ENTREE", d("500"), "Solde Mois: MARS/2026",
                                       2026, "MARS"});
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Absence_Employés"));
  click("nouveau");
  choose("nom_emp", "KARIMI");
  choose("mois", "FEVRIER");
  testing_support::leave(&window_, "an");
  EXPECT_EQ(shown(), QStringList{"Mois non prise en charge"});
  EXPECT_FALSE(enabled("absence"));
  choose("mois", "MARS");
  testing_support::leave(&window_, "an");
  ASSERT_TRUE(enabled("absence"));
  choose("absence", "JOURNEE");
  typeAndLeave("date", "01/04/2026");
  EXPECT_EQ(shown(), QStringList{"choisissez une date du mois et l'année choisis"});
  EXPECT_FALSE(enabled("obs"));
  typeAndLeave("date", "03/03/2026");
  ASSERT_TRUE(enabled("obs"));
  typeAndLeave("obs", "malade");
  ASSERT_TRUE(enabled("valider"));
  click("valider");
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(rows<store::payemp>("payemp").back().mont, d("16.67"));

  click("nouveau");
  choose("nom_emp", "KARIMI");
  choose("mois", "MARS");
  testing_support::leave(&window_, "an");
  choose("absence", "1/2 JOURNEE");
  typeAndLeave("date", "03/03/2026");
  EXPECT_EQ(shown(), QStringList{"Journée déja saisie"});
  EXPECT_FALSE(enabled("obs"));
}

// A typed day that is no date is refused as a date before it is compared with the month.
TEST_F(Absemp, ADayThatIsNoDateIsRefusedAsADate) {
  data_.append("payemp", store::payemp{"E1", kToday, "ENTREE", d("500"), "Solde Mois: FEVRIER/2025",
                                       2025, "FEVRIER"});
  open();
  click("nouveau");
  choose("nom_emp", "KARIMI");
  choose("mois", "FEVRIER");
  typeAndLeave("an", "2025");
  choose("absence", "JOURNEE");
  struct Case {
    const char* day;
    const char* refusal;
  };
  const Case cases[] = {
      {"31/02/2025", "  Date non valide    "},
      {"01/03/2025", "choisissez une date du mois et l'année choisis"},
      {"", "choisissez une date du mois et l'année choisis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    typeAndLeave("date", QString::fromLatin1(c.day));
    EXPECT_EQ(shown(), QStringList{QString::fromUtf8(c.refusal)});
    EXPECT_FALSE(enabled("obs"));
  }
  typeAndLeave("date", "28/02/2025");
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_TRUE(enabled("obs"));
}

// No operation is seeded for R1, so there is nothing to pay and "mont" stays closed, yet the
// statement is still printed, with a line saying it is empty.
TEST_F(Payrpr, ARepresentativeOwingNothingNeverOpensTheAmountButPrintsHisStatement) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Paiement_Représentant"));
  click("nouveau");
  choose("nom_rpr", "HADDOU");
  EXPECT_FALSE(enabled("mont"));
  ASSERT_TRUE(enabled("releve"));
  click("releve");
  ASSERT_EQ(prints_.prints().size(), 1u);
  EXPECT_EQ(prints_.prints()[0].layout, "rpr");
  EXPECT_TRUE(prints_.prints()[0].html.contains(QStringLiteral("Aucune opération.")));
}

TEST_F(Payemp, PaysUpToTheBalanceOwedFromAnAccountThatCoversIt) {
  data_.append("payemp", store::payemp{"E1", kToday, "ENTREE", d("500"), "Solde Mois: MARS/2026",
                                       2026, "MARS"});
  this->money(1, "ENTREE", d("499.99"));
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Paiement_Employés"));
  click("nouveau");
  choose("nom_emp", "KARIMI");
  EXPECT_EQ(text("solde"), store::numberText(store::Decimal(500), 2));
  choose("mois", "MARS");
  testing_support::leave(&window_, "an");
  typeAndLeave("mont", "500.01");
  EXPECT_EQ(shown(), QStringList{"Montant non valide"});
  EXPECT_FALSE(enabled("lib_cpt"));
  typeAndLeave("mont", "500");
  choose("lib_cpt", "CAISSE");
  EXPECT_EQ(shown(), QStringList{"   Fonds indisponibles au compte choisi   "});
  EXPECT_FALSE(enabled("obs"));
  this->money(1, "ENTREE", d("0.01"));
  choose("lib_cpt", "BMCE");
  shown();
  choose("lib_cpt", "CAISSE");
  ASSERT_TRUE(enabled("obs"));
  typeAndLeave("obs", "mars");
  click("valider");
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(rows<store::payemp>("payemp").back().op, "SORTIE");
  EXPECT_EQ(rows<store::payemp>("payemp").back().mont, d("500"));
  EXPECT_EQ(rows<store::reg>("reg").back().lib, QStringLiteral("paiement employé: KARIMI"));
}

TEST_F(Tva, AMonthOfPurchasesOnlyIsNegativeAndRed) {
  store::acht a;
  a.num_acht = 7;
  a.date_acht = QDate(2026, 2, 3);
  a.mont_acht = d("100");
  data_.append("acht", a);
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Calcul_TVA"));
  choose("mois", "FEVRIER");
  testing_support::leave(&window_, "an");
  auto* purchases = testing_support::control<QAbstractItemView>(&window_, "achat");
  ASSERT_EQ(purchases->model()->rowCount(), 1);
  EXPECT_EQ(purchases->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Numéro"));
  EXPECT_EQ(testing_support::control<QAbstractItemView>(&window_, "vente")->model()->rowCount(), 0);
  auto* net = testing_support::control<QLineEdit>(&window_, "net");
  EXPECT_EQ(net->text(), store::numberText(store::Decimal(-20), 2));
  EXPECT_TRUE(net->styleSheet().contains("red"));
  choose("mois", "MARS");
  testing_support::leave(&window_, "an");
  EXPECT_TRUE(net->styleSheet().contains("green"));
}

TEST_F(Inv, PrintsTheFiguresComputedAtOpening) {
  this->money(1, "ENTREE", d("300"));
  data_.append("immo", store::immo{"Camion", d("20000")});
  open();
  this->money(1, "ENTREE", d("1000"));  // after the opening: not in the figures
  click("apercu");
  ASSERT_EQ(prints_.prints().size(), 1u);
  EXPECT_EQ(prints_.prints()[0].layout, "BILAN");
  const QString html = prints_.prints()[0].html;
  // 300 in cash + 20000 in assets = 20300. Had the figures been recomputed for the print, the
  // later 1000 would make it 21300.
  EXPECT_TRUE(html.contains(reports::amountText(d("20300")))) << html.toStdString();
  EXPECT_TRUE(html.contains("CAISSE"));
}

}  // namespace

namespace {

// Borrows the fixture for its clock, user and shop data; its own window_ is not used by the test.
class TreasuryScreens : public treasury_tests::WindowOf<treasury::FondsWindow> {};

TEST_F(TreasuryScreens, EveryWindowFitsASmallScreen) {
  // Factories rather than ready windows, so that one window at a time exists beside window_ and is
  // destroyed before the next is built.
  const std::vector<std::function<std::unique_ptr<QWidget>()>> makers = {
      [] { return std::make_unique<treasury::FondsWindow>(); },
      [] { return std::make_unique<treasury::VirsWindow>(); },
      [] { return std::make_unique<treasury::FrsWindow>(); },
      [] { return std::make_unique<treasury::FrscptWindow>(); },
      [] { return std::make_unique<treasury::CrdbnqWindow>(); },
      [] { return std::make_unique<treasury::DetcrdbnqWindow>(); },
      [] { return std::make_unique<treasury::RegWindow>(); },
      [] { return std::make_unique<treasury::RegcWindow>(); },
      [] { return std::make_unique<treasury::ListfrsWindow>(); },
      [] { return std::make_unique<treasury::CrdclnWindow>(); },
      [] { return std::make_unique<treasury::CrdfrnWindow>(); },
      [] { return std::make_unique<treasury::ChclnWindow>(); },
      [] { return std::make_unique<treasury::ChfrnWindow>(); },
      [] { return std::make_unique<treasury::LiscrdclnWindow>(); },
      [] { return std::make_unique<treasury::RepchfrnWindow>(); },
      [] { return std::make_unique<treasury::PrempWindow>(); },
      [] { return std::make_unique<treasury::AbsempWindow>(); },
      [] { return std::make_unique<treasury::PayempWindow>(); },
      [] { return std::make_unique<treasury::TvaWindow>(); },
      [] { return std::make_unique<treasury::InvWindow>(); },
  };
  for (const auto& make : makers) {
    const auto window = make();
    const QSize size = window->sizeHint();
    // The object name tells which window is too large, as the loop carries on after a failure.
    EXPECT_LE(size.width(), 1024) << window->objectName().toStdString();
    EXPECT_LE(size.height(), 720) << window->objectName().toStdString();
  }
}

}  // namespace
