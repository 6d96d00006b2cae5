/*
 * Runs the purchase order window from a new number to its printed form, checking the stored header
 * and line tables beside the widgets. An order is begun with c1 and a supplier, then each line is
 * entered as reference, price and quantity, in that order, because each accepted value enables the
 * next box. The header comes into being with the first stored line, which is why a number merely
 * proposed can be proposed again or lost to another workstation. Orders can be called back through
 * the rech list, and prompts are checked and forgotten one at a time.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "purchasing/bcmd.h"
#include "purchasing/purchase_grid.h"
#include "purchasing/purchase_orders.h"
#include "shell/amount_in_words.h"
#include "tests/purchasing/papers_window_fixture.h"
#include "tests/purchasing/purchase_window_test.h"

namespace {

using purchasing_tests::kToday;
using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::doubleClickRow;

const QString kAttention = QStringLiteral("Attention");
const QString kWarning = QStringLiteral("Avertissement");
const QString kQuestion = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETTE PIECE  ?");

class Bcmd : public purchasing_tests::PapersWindowTest<purchasing::BcmdWindow> {
 protected:
  // The supplier can be chosen only after c1 has enabled its box, and the box is locked again once
  // chosen. Calling this during an order leaves that order stored and starts the next number.
  void startOrder(const char* supplierName = "ALPHA") {
    click(w(), "c1");
    choose(w(), "nom_frn", QString::fromLatin1(supplierName));
  }
  // Leaving a box is what sets off its check, so each value is typed and left before the next one.
  // With a refused reference, price or quantity the add button stays disabled and nothing is
  // stored.
  void line(const char* reference, const char* price, const char* quantity) {
    typeAndLeave("cd_pce", QString::fromLatin1(reference));
    typeAndLeave("pu", QString::fromLatin1(price));
    typeAndLeave("qte", QString::fromLatin1(quantity));
    click(w(), "ajout");
  }
  // Reads the whole table, whatever the order number; tests with several orders use
  // purchasing::orderLines to look at one of them.
  std::vector<store::bcmd> lines() { return rows<store::bcmd>("bcmd"); }
  std::vector<store::nbcmd> headers() { return rows<store::nbcmd>("nbcmd"); }
  QStringList orderList() {
    QStringList out;
    auto* list = control<QComboBox>(w(), "rech");
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
  }
  // isHidden tells whether the widget itself was hidden, whereas isVisible would also be false
  // whenever a parent is not on screen.
  bool shown(const char* name) { return !control(w(), name)->isHidden(); }
  // Forgetting the prompt at the end lets the next call expect exactly one again. A failed ASSERT
  // leaves this helper alone, not the test, and then the prompts are kept, so later calls in that
  // test fail too.
  void expectOnly(const QString& title, const QString& message) {
    ASSERT_EQ(prompts_.shown().size(), 1u) << prompts_.texts().join('|').toStdString();
    EXPECT_EQ(prompts_.shown()[0].title, title);
    EXPECT_EQ(prompts_.shown()[0].text, message);
    prompts_.forget();
  }
};

TEST_F(Bcmd, TheFirstOrderIsOneAndIsProposedAgainUntilALineIsAdded) {
  open();
  EXPECT_EQ(w()->windowTitle(), QStringLiteral("Bon de commande"));
  fitsTheSmallestScreen();
  EXPECT_EQ(text("num_bcmd"), QStringLiteral("0"));
  for (const char* name : {"nom_frn", "cd_pce", "liste", "pu", "qte", "ajout", "imprimer"}) {
    EXPECT_FALSE(enabled(name)) << name;
  }
  for (const char* name : {"supp", "fin", "choix1", "choix2", "bar_pce"}) {
    EXPECT_FALSE(shown(name)) << name;
  }
  click(w(), "c1");
  EXPECT_EQ(text("num_bcmd"), QStringLiteral("1"));
  EXPECT_TRUE(enabled("nom_frn"));
  // The first click stored no header, so a second one works out the same number.
  click(w(), "c1");
  EXPECT_EQ(text("num_bcmd"), QStringLiteral("1"));
  EXPECT_TRUE(headers().empty());
}

// The entry's labels are their texts followed by 34 dots, a "{" stands by the code list, the
// unit price takes 11 whole digits (it is money), and a line keeps the part's whole name.
TEST_F(Bcmd, TheEntryAsTheOrderFormGivesIt) {
  // The part is added before the window opens, with a name long enough to show any shortening on
  // its way to the stored line and the grid.
  part("FLT-9", "FILTRE A HUILE MOTEUR DIESEL", "RENAULT", "R4", "GTL", "9999");
  open();
  QStringList shownLabels;
  for (const QLabel* l : w()->findChildren<QLabel*>()) shownLabels << l->text();
  for (const char* t : {"Référance", "Pièce", "Prix Unitaire", "Quantité", "Bon de commande N°",
                        "Fournisseur", "Total Bon de commande"}) {
    EXPECT_TRUE(shownLabels.contains(QString::fromUtf8(t) + QString(34, u'.'))) << t;
  }
  EXPECT_TRUE(shownLabels.contains(QStringLiteral("{")));
  startOrder();
  line("FLT-9", "12345678901.5", "1");
  ASSERT_EQ(lines().size(), 1u) << prompts_.texts().join('|').toStdString();
  EXPECT_EQ(lines()[0].pu, decimal("12345678901.50"));
  EXPECT_EQ(lines()[0].lib_pce, QStringLiteral("FILTRE A HUILE MOTEUR DIESEL"));
  auto* model = control<QTableView>(w(), "grille")->model();
  EXPECT_EQ(model->data(model->index(0, 0)).toString(),
            QStringLiteral("FILTRE A HUILE MOTEUR DIESEL"));
}

TEST_F(Bcmd, TheSamePartAndPriceIsOneLineAnotherPriceASecondAndXRemovesBoth) {
  open();
  startOrder();
  EXPECT_FALSE(enabled("nom_frn"));
  line("FLT-1", "12.50", "2");
  // Same reference and same price: the quantities add up to 2 + 3 = 5 and the line total becomes 5
  // x 12.50 = 62.50.
  line("FLT-1", "12.50", "3");
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].qte, 5);
  EXPECT_EQ(lines()[0].tot, decimal("62.50"));
  EXPECT_EQ(lines()[0].lib_pce, QStringLiteral("FILTRE"));
  // A different price makes a separate line, and the header follows with 62.50 + 13 = 75.50.
  line("FLT-1", "13", "1");
  ASSERT_EQ(lines().size(), 2u);
  ASSERT_EQ(headers().size(), 1u);
  EXPECT_EQ(headers()[0].mont_bcmd, decimal("75.50"));
  EXPECT_EQ(headers()[0].nom_frn, QStringLiteral("ALPHA"));
  EXPECT_EQ(headers()[0].date, kToday);
  EXPECT_EQ(text("mont_bcmd"), purchasing::shownAmount(decimal("75.50")));
  EXPECT_EQ(listed().size(), 2u);
  EXPECT_TRUE(enabled("imprimer"));
  EXPECT_EQ(orderList(), QStringList{"1"});

  // One line is picked, yet the removal goes by reference, so the line at the other price
  // disappears too. While a line is picked the entry is locked.
  doubleClickRow(w(), "grille", 1);
  EXPECT_TRUE(shown("supp"));
  EXPECT_FALSE(enabled("cd_pce"));
  EXPECT_FALSE(enabled("ajout"));
  EXPECT_EQ(text("cd_pce"), QStringLiteral("FLT-1"));
  prompts_.answer(true);
  click(w(), "supp");
  expectOnly(QStringLiteral("Supprission"), kQuestion);
  EXPECT_TRUE(lines().empty());
  // Removing the last line keeps the header at amount 0, so the order stays in the list and its
  // number stays taken.
  ASSERT_EQ(headers().size(), 1u);
  EXPECT_EQ(headers()[0].mont_bcmd, 0);
  EXPECT_FALSE(enabled("imprimer"));
  EXPECT_FALSE(shown("supp"));
  EXPECT_TRUE(enabled("cd_pce"));
  EXPECT_EQ(orderList(), QStringList{"1"});

  doubleClickRow(w(), "grille", 0);  // nothing left: the print button is disabled
  expectOnly(kWarning, QStringLiteral("   Facture finie     "));
}

TEST_F(Bcmd, TheKeyboardNeverReachesAutreBonOrAnnulerDuringAnOrder) {
  open();
  startOrder();
  line("FLT-1", "12.50", "2");
  // A half-typed line is left in the entry so that the round can show it survives; reaching c1 or
  // c4 by keyboard would put it at risk.
  typeAndLeave("cd_pce", QStringLiteral("PLQ-2"));
  const auto round = purchasing_tests::keyboardRound(w(), "cd_pce");
  EXPECT_FALSE(round.reaches("c1")) << round.shown();
  EXPECT_FALSE(round.reaches("c4")) << round.shown();
  EXPECT_TRUE(round.onward.contains(QStringLiteral("rech"))) << round.shown();    // beside them
  EXPECT_TRUE(round.onward.contains(QStringLiteral("cd_pce"))) << round.shown();  // all round
  EXPECT_EQ(text("num_bcmd"), QStringLiteral("1"));
  EXPECT_EQ(text("cd_pce"), QStringLiteral("PLQ-2"));
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(Bcmd, NoToTheQuestionRemovesNothing) {
  open();
  startOrder();
  line("FLT-1", "10", "2");
  doubleClickRow(w(), "grille", 0);
  // The answer has to be set before the click, since the question is asked while the click is
  // being handled.
  prompts_.answer(false);
  click(w(), "supp");
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_TRUE(enabled("imprimer"));
}

TEST_F(Bcmd, AReferenceInLowerCaseTakesThePartsCodeAndLaterCapitalsAddToThatLine) {
  open();
  startOrder();
  // The stored line carries the code from the parts table, not what was typed, so both entries
  // meet on one key and give 2 + 1 = 3.
  line("flt-1", "10", "2");
  line("FLT-1", "10", "1");
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines()[0].cd_pce, QStringLiteral("FLT-1"));
  EXPECT_EQ(lines()[0].qte, 3);
  // The part's description is cleared once the line has been added, ready for the next reference.
  EXPECT_EQ(text("lib_pce"), QString());
}

TEST_F(Bcmd, ThePartLookUpShowsTheLineDescriptionAndTheHintFromEveryPurchase) {
  // The purchase is cancelled on purpose: its price of 9.75 must still serve as the hint.
  purchase({.number = 1, .supplier = "F1", .total = 10, .cancelled = true});
  purchaseLine(1, "FLT-1", 1, "9.75");
  open();
  startOrder();
  typeAndLeave("cd_pce", QStringLiteral("NOPE"));
  // An unknown reference stops the entry at its first step: the price box stays disabled.
  expectOnly(kWarning, QStringLiteral("   Code pièce introuvable      "));
  EXPECT_FALSE(enabled("pu"));
  typeAndLeave("cd_pce", QStringLiteral("FLT-1"));
  EXPECT_EQ(text("lib_pce"), QStringLiteral("FILTRE  POUR  GTL  RENAULT  R4"));
  EXPECT_EQ(text("aa"), purchasing::shownAmount(decimal("9.75")));
  EXPECT_TRUE(text("pu").isEmpty());  // the hint never types the price
  EXPECT_TRUE(enabled("pu"));
  // Zero is refused at both steps: a price of 0 keeps the quantity disabled, and a quantity of 0
  // keeps the add button disabled.
  typeAndLeave("pu", QStringLiteral("0"));
  EXPECT_FALSE(enabled("qte"));
  typeAndLeave("pu", QStringLiteral("9"));
  typeAndLeave("qte", QStringLiteral("0"));
  EXPECT_FALSE(enabled("ajout"));

  // The hint depends on the supplier as well as the part, so the same reference now gives 0
  // instead of 9.75.
  click(w(), "c1");
  choose(w(), "nom_frn", "BETA");  // never bought from BETA
  typeAndLeave("cd_pce", QStringLiteral("FLT-1"));
  EXPECT_EQ(text("aa"), purchasing::shownAmount(0));
}

TEST_F(Bcmd, ADoubleClickBeforeAnyLineSaysTheOrderIsFinished) {
  open();
  startOrder();
  line("FLT-1", "10", "1");
  click(w(), "c4");
  prompts_.forget();
  // Calling the order back and then pressing c4 clears the screen a second time, now from a stored
  // order. The line is still in the table, but the grid has nothing to pick.
  choose(w(), "rech", "1");
  click(w(), "c4");
  // Nothing on screen, the print button disabled.
  doubleClickRow(w(), "grille", 0);
  expectOnly(kWarning, QStringLiteral("   Facture finie     "));
}

TEST_F(Bcmd, AnOrderCalledBackKeepsItsSupplierAndDate) {
  open();
  startOrder("BETA");
  line("FLT-1", "10", "1");
  click(w(), "c4");
  EXPECT_EQ(lines().size(), 1u);  // "Annuler" keeps what was stored
  // The clock moves on three days so that a header rewritten with the current date would be caught
  // when the second line is added.
  clock_.set(QDateTime(kToday.addDays(3), QTime(8, 0)));
  choose(w(), "rech", "1");
  EXPECT_EQ(control<QComboBox>(w(), "nom_frn")->currentText(), QStringLiteral("BETA"));
  EXPECT_EQ(text("num_bcmd"), QStringLiteral("1"));
  EXPECT_EQ(listed().size(), 1u);
  EXPECT_TRUE(enabled("imprimer"));
  EXPECT_TRUE(enabled("cd_pce"));
  line("PLQ-2", "4", "2");
  ASSERT_EQ(headers().size(), 1u);
  EXPECT_EQ(headers()[0].date, kToday);
  EXPECT_EQ(headers()[0].nom_frn, QStringLiteral("BETA"));
  // The new line adds to the amount already stored: 10 x 1 + 4 x 2 = 18.
  EXPECT_EQ(headers()[0].mont_bcmd, 18);
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(Bcmd, ClosingTheWindowMidOrderKeepsWhatWasStored) {
  open();
  startOrder();
  line("FLT-1", "10", "1");
  typeAndLeave("cd_pce", QStringLiteral("PLQ-2"));
  // The window is closed and then destroyed, so w() must not be used after this; the checks read
  // the database. PLQ-2 was typed but not added, hence the single line.
  window_->close();
  window_.reset();
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_EQ(headers().size(), 1u);
}

TEST_F(Bcmd, DeletingAnOrderAsksAndItsNumberIsProposedAgain) {
  open();
  // Two refusals are told apart: at number 0 there is no order on screen, while after c1 there is
  // a number but no stored header. The second refusal also puts the number back to 0.
  click(w(), "suppbon");
  expectOnly(kAttention, QStringLiteral("Rien a supprimer"));
  click(w(), "c1");
  click(w(), "suppbon");
  expectOnly(kAttention, QStringLiteral("Bon non encors enregistré"));
  EXPECT_EQ(text("num_bcmd"), QStringLiteral("0"));

  startOrder();
  line("FLT-1", "10", "1");
  startOrder();
  line("PLQ-2", "5", "1");
  EXPECT_EQ(orderList(), (QStringList{"1", "2"}));
  // Answering no keeps both orders stored but still clears the screen, so order 2 has to be called
  // back before the next attempt.
  prompts_.answer(false);
  click(w(), "suppbon");
  expectOnly(QStringLiteral("Supprission"), kQuestion);
  EXPECT_EQ(headers().size(), 2u);
  EXPECT_EQ(text("num_bcmd"), QStringLiteral("0"));

  choose(w(), "rech", "2");
  prompts_.answer(true);
  click(w(), "suppbon");
  expectOnly(QStringLiteral("Supprission"), kQuestion);
  // The header and its line go together; what is left is order 1 with its single line.
  ASSERT_EQ(headers().size(), 1u);
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_EQ(orderList(), QStringList{"1"});  // the list follows at once
  // With order 2 gone, the next number after the remaining 1 is 2 again.
  click(w(), "c1");
  EXPECT_EQ(text("num_bcmd"), QStringLiteral("2"));
  EXPECT_TRUE(listed().empty());
}

TEST_F(Bcmd, AnOrderWhoseNumberWasTakenElsewhereTakesTheNextOne) {
  open();
  startOrder("BETA");
  ASSERT_EQ(text("num_bcmd"), QStringLiteral("1"));
  // Another workstation, proposed 1 too, stores its first line first.
  purchasing::addOrderLine(data_.db(), {1, false, QStringLiteral("ALPHA"), QStringLiteral("BGE-3"),
                                        QStringLiteral("BOUGIE"), 3, 1});
  // The window still shows 1 here. Storing its first line finds that number taken and moves to 2,
  // without joining the other supplier's order.
  line("FLT-1", "10", "1");
  EXPECT_EQ(text("num_bcmd"), QStringLiteral("2"));
  const auto stored = headers();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1].nom_frn, QStringLiteral("BETA"));
  EXPECT_EQ(purchasing::orderLines(data_.db(), 1).size(), 1u);
  // The window keeps its new number, so the second line joins order 2 instead of looking for
  // another one.
  line("PLQ-2", "1", "1");
  EXPECT_EQ(purchasing::orderLines(data_.db(), 2).size(), 2u);
}

TEST_F(Bcmd, AnAmountTooWideForItsFieldIsRefusedAndKeepsTheEntry) {
  open();
  startOrder();
  // The product is just under 10 to the power 19. The refusal comes before anything is written, so
  // no empty header is left behind, and the boxes keep their values for correction.
  line("FLT-1", "999999999.99", "9999999999");  // the widest price the box takes
  expectOnly(kWarning, QStringLiteral("    Montant non valide   "));
  EXPECT_TRUE(lines().empty());
  EXPECT_TRUE(headers().empty());
  EXPECT_EQ(text("cd_pce"), QStringLiteral("FLT-1"));
  EXPECT_EQ(text("qte"), QStringLiteral("9999999999"));
}

TEST_F(Bcmd, ThePrintGivesTheOrdersLinesAndTheWordsOfItsTotal) {
  open();
  startOrder("BETA");
  // The lines come to 10 x 100 = 1000 and 3 x 12.50 = 37.50, which gives the 1037.50 spelled out
  // below.
  line("FLT-1", "100", "10");
  line("PLQ-2", "12.50", "3");
  click(w(), "imprimer");
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, QStringLiteral("bcmd"));
  const QString html = output_.prints()[0].html;
  EXPECT_TRUE(html.contains(QStringLiteral("BON DE COMMANDE N° 1")));
  EXPECT_TRUE(html.contains(QStringLiteral("PLAQUETTE")));
  // The page is HTML, so the expected words are escaped the same way before they are looked for.
  EXPECT_TRUE(html.contains(shell::amountInWords(decimal("1037.50")).toHtmlEscaped()));
  EXPECT_TRUE(enabled("imprimer"));  // the window keeps its state
  EXPECT_TRUE(enabled("cd_pce"));
  click(w(), "imprimer");
  EXPECT_EQ(output_.prints().size(), 2u);
}

}  // namespace
