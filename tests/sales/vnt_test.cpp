/*
 * Drives the direct and the representative sale windows as a user would, with clicks, typing, list
 * choices and keys, and checks which controls open, what is prompted, and what is stored and
 * printed. Each step of the entry unlocks the next: the header, then the lines, then fees and
 * payment, and finally c2, which stores the sale. The helpers header, line and finishWithFees
 * follow that order and have to be called in it. Prompts are collected in prompts_ and prints in
 * output_, so the tests read them afterwards instead of answering a dialog.
 */
#include "sales/vnt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "reports/output.h"
#include "shell/amount_in_words.h"
#include "tests/sales/sale_window_fixture.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"
#include "ui/validators.h"

namespace {

using sales_tests::amount;
using sales_tests::kToday;
using sales_tests::money;
using store::Decimal;
using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::leave;
using testing_support::type;

// Drivers shared by both windows. The base class depends on W, so its members are not found by
// plain name inside this template; the using declarations bring in those the helpers need.
template <class W>
class VntTest : public sales_tests::SaleWindowTest<W> {
 protected:
  using Base = sales_tests::SaleWindowTest<W>;
  using Base::typeAndLeave;
  using Base::window_;

  // Reads the titles from the grid's model, in column order, which lets a test see the window
  // replace them.
  QStringList headings() {
    auto* grid = control<QTableView>(&window_, "grille");
    QStringList h;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      h << grid->model()->headerData(c, Qt::Horizontal).toString();
    return h;
  }
  // The top of the window up to the opened line entry.
  void header(const char* clientType, const char* client, const char* depot = "MAGASIN") {
    // Starts a new entry and drops any entry in progress, so this helper can also be called
    // halfway through one.
    click(&window_, "c1");
    // Only the representative window has this list. It has to be dealt with first, because the
    // client type stays closed until the commission rate has been entered and left.
    if (window_.template findChild<QWidget*>(QStringLiteral("nom_rpr"))) {
      choose(&window_, "nom_rpr", QStringLiteral("BENNANI"));
      typeAndLeave("comm", QStringLiteral("5"));
    }
    choose(&window_, "type", QString::fromLatin1(clientType));
    // A walk-in client is typed into nom_cln1; a registered one is chosen from nom_cln. Only one
    // of the two boxes is visible at a time.
    if (QString::fromLatin1(clientType) == QStringLiteral("NORMAL")) {
      typeAndLeave("nom_cln1", QString::fromUtf8(client));
    } else {
      choose(&window_, "nom_cln", QString::fromUtf8(client));
    }
    choose(&window_, "lib_dpt", QString::fromLatin1(depot));
  }
  // Enters one line and adds it to the grid. Each box is left before the next is filled, because
  // leaving is what runs its check: the code brings the price, and an accepted quantity opens the
  // discount. The quantity must be in stock at the chosen depot, otherwise the discount box stays
  // closed.
  void line(const char* code, const char* quantity, const char* discount = "0") {
    click(&window_, "choix1");
    typeAndLeave("cd_pce", QString::fromLatin1(code));
    typeAndLeave("qte", QString::fromLatin1(quantity));
    typeAndLeave("rem", QString::fromLatin1(discount));
    click(&window_, "ajout");
  }
  void finishWithFees(const char* fees) {
    // Ends the lines; leaving the fees box then computes the total and opens the payment.
    click(&window_, "fin");
    typeAndLeave("frs_vnt", QString::fromLatin1(fees));
  }
};

using Vnt = VntTest<sales::VntDirectWindow>;
using VntRpr = VntTest<sales::VntRprWindow>;

TEST_F(Vnt, OpensWithOnlyAutreFactureAndAnnuler) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Vente"));
  EXPECT_TRUE(enabled("c1"));
  EXPECT_TRUE(enabled("c4"));
  for (const char* name : {"c2", "type", "nom_cln", "lib_dpt", "choix1", "frs_vnt", "av_vnt"})
    EXPECT_FALSE(enabled(name)) << name;
  // Not merely disabled: it must be hidden.
  EXPECT_FALSE(control(&window_, "supp")->isVisible());
  EXPECT_EQ(headings(), (QStringList{"PIECE", "QUANTITE", "PU", "Total", "REF"}));
}

TEST_F(Vnt, TheTopOfTheWindowOpensTheLineEntryStepByStep) {
  click(&window_, "c1");
  EXPECT_TRUE(enabled("type"));
  EXPECT_FALSE(enabled("nom_cln"));
  choose(&window_, "type", QStringLiteral("OFFICIEL"));
  EXPECT_TRUE(enabled("nom_cln"));
  EXPECT_FALSE(control(&window_, "nom_cln1")->isVisible());
  EXPECT_FALSE(enabled("lib_dpt"));
  choose(&window_, "nom_cln", QStringLiteral("KARIM"));
  EXPECT_TRUE(enabled("lib_dpt"));
  choose(&window_, "lib_dpt", QStringLiteral("MAGASIN"));
  // Choosing the depot locks the lists above it as well as itself, so every line entered
  // afterwards belongs to one client and one depot.
  for (const char* name : {"type", "nom_cln", "lib_dpt"}) EXPECT_FALSE(enabled(name)) << name;
  EXPECT_TRUE(enabled("choix1"));

  // A walk-in client: the name box, whatever it holds, opens the depot list.
  click(&window_, "c1");
  choose(&window_, "type", QStringLiteral("NORMAL"));
  EXPECT_FALSE(control(&window_, "nom_cln")->isVisible());
  EXPECT_TRUE(enabled("nom_cln1"));
  // Left without typing anything: an empty name is enough for a walk-in client.
  leave(&window_, "nom_cln1");
  EXPECT_TRUE(enabled("lib_dpt"));
  // Back to a registered client: the depot waits for one to be chosen.
  choose(&window_, "type", QStringLiteral("OFFICIEL"));
  // The walk-in choice had opened the depot; changing the type has to close it again, or lines
  // could be entered with no client chosen.
  EXPECT_FALSE(enabled("lib_dpt"));
  choose(&window_, "nom_cln", QStringLiteral("KARIM"));
  EXPECT_TRUE(enabled("lib_dpt"));
}

// Arrows only browse the client type, the client and the depot; Enter chooses. A type chosen
// anew closes the depot until the client is chosen again.
TEST_F(Vnt, ArrowsBrowseTheHeaderListsAndATypeChosenAnewClosesTheDepot) {
  click(&window_, "c1");
  auto* type = control<QComboBox>(&window_, "type");
  ASSERT_EQ(QApplication::focusWidget(), type);
  for (int i = 0; i < 3; ++i) QTest::keyClick(type, Qt::Key_Down);
  // Browsing passes over several types, yet neither client box opens and the focus does not move
  // on.
  EXPECT_FALSE(enabled("nom_cln"));
  EXPECT_FALSE(enabled("nom_cln1"));
  EXPECT_EQ(QApplication::focusWidget(), type);
  QTest::keyClick(type, Qt::Key_Up);
  QTest::keyClick(type, Qt::Key_Return);  // OFFICIEL
  ASSERT_TRUE(enabled("nom_cln"));
  auto* client = control<QComboBox>(&window_, "nom_cln");
  // Enter makes the choice and moves the focus on to the list it has just opened.
  EXPECT_EQ(QApplication::focusWidget(), client);
  for (int i = 0; i < 3; ++i) QTest::keyClick(client, Qt::Key_Down);
  EXPECT_FALSE(enabled("lib_dpt"));
  EXPECT_EQ(QApplication::focusWidget(), client);

  click(&window_, "c1");  // throwing the entry away chooses no client on the way
  EXPECT_FALSE(enabled("lib_dpt"));
  choose(&window_, "type", QStringLiteral("NORMAL"));
  leave(&window_, "nom_cln1");
  ASSERT_TRUE(enabled("lib_dpt"));
  choose(&window_, "type", QStringLiteral("OFFICIEL"));
  EXPECT_FALSE(enabled("lib_dpt")) << "a depot, and lines, with no client";
  choose(&window_, "nom_cln", QStringLiteral("KARIM"));
  EXPECT_TRUE(enabled("lib_dpt"));
}

TEST_F(Vnt, TheLineEntryProposesThePriceAndChecksTheChosenDepot) {
  // Two earlier sales of the part to this client. The hint box must show 101, from sale 5, the
  // higher number.
  earlierSale(3, "C1", {{"FLT100", "99"}});
  earlierSale(5, "C1", {{"FLT100", "101"}});
  header("OFFICIEL", "KARIM");
  click(&window_, "choix1");
  typeAndLeave("cd_pce", QStringLiteral("flt100"));
  // The newest lot (pu 80, pv 100) gives 115; the price box cannot be typed in.
  EXPECT_EQ(text("pu"), money("115"));
  EXPECT_TRUE(control<QLineEdit>(&window_, "pu")->isReadOnly());
  EXPECT_EQ(text("aa"), money("101"));
  // MAGASIN holds 10 FLT100, the truck 50.
  typeAndLeave("qte", QStringLiteral("11"));
  ASSERT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("Quantité indisponible au dépôt de vente")});
  // A refused quantity keeps the discount box closed, so the line cannot be completed until an
  // accepted quantity is entered.
  EXPECT_FALSE(enabled("rem"));
  typeAndLeave("qte", QStringLiteral("6"));
  EXPECT_TRUE(enabled("rem"));
  typeAndLeave("rem", QStringLiteral("0"));
  click(&window_, "ajout");
  // The barcode box keeps the last part's barcode; the code box takes the next part.
  EXPECT_EQ(text("bar_pce"), QStringLiteral("1111"));
  EXPECT_TRUE(enabled("cd_pce"));
  EXPECT_EQ(QApplication::focusWidget(), control(&window_, "cd_pce"));
  // The same part at the same price replaces its line: the new quantity is checked alone.
  click(&window_, "choix1");
  typeAndLeave("cd_pce", QStringLiteral("FLT100"));
  typeAndLeave("qte", QStringLiteral("9"));
  // Still one prompt. Added to the 6 already in the grid, 9 would make 15 and exceed the 10 in
  // MAGASIN, but it replaces them.
  EXPECT_EQ(prompts_.texts().size(), 1);
  typeAndLeave("rem", QStringLiteral("0"));
  click(&window_, "ajout");
  EXPECT_EQ(control<QTableView>(&window_, "grille")->model()->rowCount(), 1);
  // 9 x 115 = 1035, from the single line left.
  EXPECT_EQ(text("mont_vnt"), money("1035"));
  // A newer lot elsewhere changes the price: a second line, checked with the first one's 9.
  lot("FLT100", 2, 5, "100", "100", kToday);
  click(&window_, "choix1");
  typeAndLeave("cd_pce", QStringLiteral("FLT100"));
  EXPECT_EQ(text("pu"), money("135"));
  // 9 + 2 = 11 is more than the 10 held and is refused; the 1 tried next makes exactly 10 and
  // passes.
  typeAndLeave("qte", QStringLiteral("2"));
  EXPECT_EQ(prompts_.texts().size(), 2);
  EXPECT_FALSE(enabled("rem"));
  typeAndLeave("qte", QStringLiteral("1"));
  EXPECT_TRUE(enabled("rem"));
}

TEST_F(Vnt, TheEarlierPriceStandsBesideTheBraceAndTheQuantityTakesFourDigits) {
  header("OFFICIEL", "KARIM");
  click(&window_, "choix1");
  typeAndLeave("cd_pce", QStringLiteral("FLT100"));
  EXPECT_TRUE(this->braceBesideEarlierPrice());
  // Typed but not left, so the box is read before any stock check. The fifth digit is dropped,
  // which keeps the quantity at 9999 or less.
  type(&window_, "qte", QStringLiteral("12345"));
  EXPECT_EQ(this->text("qte"), QStringLiteral("1234"));
}

TEST_F(Vnt, TheFeesAlwaysAddToTheLinesAndAnyChangeWithdrawsValider) {
  header("OFFICIEL", "KARIM");
  line("PLQ-2", "1");  // 57.50
  finishWithFees("10");
  EXPECT_EQ(text("mont_vnt"), money("67.50"));
  // Leaving the box again with the same fees must not add them twice: 57.50 + 10 stays 67.50, not
  // 77.50.
  typeAndLeave("frs_vnt", QStringLiteral("10"));
  EXPECT_EQ(text("mont_vnt"), money("67.50"));
  typeAndLeave("av_vnt", QStringLiteral("67.50"));
  // Leaving the account box completes the payment and enables c2.
  leave(&window_, "lib_cpt");
  ASSERT_TRUE(enabled("c2"));
  // The total falls to 62.50 while 67.50 was paid, so c2 must close until the payment is entered
  // again.
  typeAndLeave("frs_vnt", QStringLiteral("5"));
  EXPECT_EQ(text("mont_vnt"), money("62.50"));
  EXPECT_FALSE(enabled("c2"));
}

TEST_F(Vnt, CashIsBoundedByTheTotalAndGoesToTheLastCashAccount) {
  header("OFFICIEL", "KARIM");
  line("PLQ-2", "1");
  finishWithFees("42.50");  // 100 in all
  // An amount above 0 is what calls for an account, so the list is read after this step.
  typeAndLeave("av_vnt", QStringLiteral("60"));
  auto* accounts = control<QComboBox>(&window_, "lib_cpt");
  QStringList offered;
  for (int i = 0; i < accounts->count(); ++i) offered << accounts->itemText(i);
  EXPECT_EQ(offered, (QStringList{"AAA CAISSE", "CAISSE"}));  // sorted, no bank account
  EXPECT_EQ(accounts->currentText(), QStringLiteral("CAISSE"));
  leave(&window_, "lib_cpt");
  EXPECT_EQ(text("reste"), money("40"));
  // Back to the cash box: bounded by the total, the earlier 60 not counted against it.
  typeAndLeave("av_vnt", QStringLiteral("100.01"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("    Montant non valide   ")});
  // Prompts accumulate, so the refusal is dropped before checking that the next amount causes
  // none.
  prompts_.forget();
  // If the earlier 60 still counted, only 40 would be allowed and 90 would be refused.
  typeAndLeave("av_vnt", QStringLiteral("90"));
  EXPECT_TRUE(prompts_.texts().isEmpty()) << prompts_.texts().join('|').toStdString();
  EXPECT_EQ(text("reste"), money("10"));
}

TEST_F(Vnt, AWalkInSaleIsStoredPrintedAndTheScreenEmptied) {
  header("NORMAL", "MONSIEUR TAZI");
  line("PLQ-2", "2");  // 115
  finishWithFees("10");
  // The window fills in the whole total itself, 2 x 57.50 + 10 = 125, and locks the box, since a
  // walk-in client cannot leave a rest. Only the account remains to be confirmed.
  EXPECT_EQ(ui::numberOf(text("av_vnt")), Decimal(125));
  EXPECT_FALSE(enabled("av_vnt"));
  leave(&window_, "lib_cpt");
  ASSERT_TRUE(enabled("c2"));
  click(&window_, "c2");
  EXPECT_TRUE(prompts_.texts().isEmpty()) << prompts_.texts().join(u'|').toStdString();
  const auto sales = rows<store::vnt>("vnt");
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_EQ(sales[0].id_cln, QString());
  EXPECT_EQ(sales[0].mont_vnt, Decimal(125));
  // The audit row was written before the print.
  EXPECT_EQ(rows<store::esp>("esp").size(), 1u);
  ASSERT_EQ(output_.prints().size(), 1u);
  // The sale row has a blank client identifier, so the typed name has to reach the print from the
  // window's own entry.
  EXPECT_TRUE(output_.prints()[0].html.contains(QStringLiteral("MONSIEUR TAZI")));
  // Storing the sale also leaves its total in words in this shared text.
  EXPECT_EQ(shell::chaine(), shell::amountInWords(Decimal(125)));
  // Storing empties the window back to its opening state, so the same sale cannot be stored twice
  // by pressing c2 again.
  EXPECT_FALSE(enabled("c2"));
  EXPECT_FALSE(enabled("type"));
  EXPECT_EQ(control<QTableView>(&window_, "grille")->model()->rowCount(), 0);
}

TEST_F(Vnt, TheKeyboardNeverReachesAutreFactureOrAnnulerUntilTheSaleIsStored) {
  click(&window_, "c1");
  ASSERT_EQ(this->focused(), QStringLiteral("type"));
  // The walk goes 12 steps forward, then 12 back, and puts the focus back after each, so the test
  // can go on from the same box.
  EXPECT_FALSE(this->keyboardReachesAnyOf({"c1", "c4"}));
  header("NORMAL", "MONSIEUR TAZI");
  click(&window_, "choix1");
  typeAndLeave("cd_pce", QStringLiteral("PLQ-2"));
  // A refused quantity: Tab never takes the focus to a clearing button, the part stays.
  type(&window_, "qte", QStringLiteral("9"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("Quantité indisponible au dépôt de vente")});
  EXPECT_FALSE(QStringList({"c1", "c4"}).contains(this->focused()))
      << this->focused().toStdString();
  EXPECT_FALSE(enabled("rem"));
  // The code is still there: the refusal has not cleared the line being entered.
  EXPECT_EQ(text("cd_pce"), QStringLiteral("PLQ-2"));
  typeAndLeave("qte", QStringLiteral("2"));
  typeAndLeave("rem", QStringLiteral("0"));
  click(&window_, "ajout");
  EXPECT_FALSE(this->keyboardReachesAnyOf({"c1", "c4"}));
  finishWithFees("10");
  leave(&window_, "lib_cpt");
  ASSERT_TRUE(enabled("c2"));
  EXPECT_EQ(this->focused(), QStringLiteral("c2"));
  EXPECT_FALSE(this->keyboardReachesAnyOf({"c1", "c4"}));
  // The entry is kept whole; Tab passed the fees box again, which opens the payment anew.
  EXPECT_EQ(this->lineRows(), 1);
  EXPECT_EQ(text("mont_vnt"), money("125"));
  // The account box has to be left once more to complete the reopened payment.
  leave(&window_, "lib_cpt");
  ASSERT_TRUE(enabled("c2"));
  click(&window_, "c2");
  ASSERT_EQ(rows<store::vnt>("vnt").size(), 1u);
  // With the sale stored there is no entry left to lose, so the focus may now go to c1.
  EXPECT_EQ(this->focused(), QStringLiteral("c1"));
  // Between two sales the keyboard reaches them again.
  EXPECT_TRUE(this->keyboardReachesAnyOf({"c4"}));
}

TEST_F(Vnt, WithoutACashAccountAWalkInSaleCannotBeStored) {
  // The window is already open when the accounts are removed, so it must read them later than at
  // opening.
  data_.db().write([&] { data_.db().open<store::cpt>().clear(); });
  header("NORMAL", "");
  line("PLQ-2", "1");
  // A walk-in sale needs cash, so starting the payment is enough to prompt, and c2 stays closed.
  finishWithFees("0");
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Aucun compte numéraire")});
  EXPECT_FALSE(enabled("c2"));
}

TEST_F(VntRpr, TheKeyboardNeverReachesAutreFactureOrAnnulerFromTheRepresentativeOn) {
  click(&window_, "c1");
  ASSERT_EQ(this->focused(), QStringLiteral("nom_rpr"));
  EXPECT_FALSE(this->keyboardReachesAnyOf({"c1", "c4"}));
  choose(&window_, "nom_rpr", QStringLiteral("BENNANI"));
  EXPECT_FALSE(this->keyboardReachesAnyOf({"c1", "c4"}));
  // The walks pass over the list without changing the representative chosen in it.
  EXPECT_EQ(control<QComboBox>(&window_, "nom_rpr")->currentText(), QStringLiteral("BENNANI"));
  EXPECT_TRUE(enabled("comm"));
}

TEST_F(VntRpr, ItsHeadersUntilTheFirstRefreshAndTheBarcodeEmptied) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Vente_Représentant"));
  // Until its first refresh this window shows its own titles; the direct window has the capital
  // ones from the start.
  EXPECT_EQ(headings(), (QStringList{"Pièce", "Quantité", "PU", "Total", "Réf"}));
  click(&window_, "c1");
  EXPECT_TRUE(enabled("nom_rpr"));
  EXPECT_FALSE(enabled("type"));
  choose(&window_, "nom_rpr", QStringLiteral("BENNANI"));
  EXPECT_TRUE(enabled("comm"));
  typeAndLeave("comm", QStringLiteral("5"));
  EXPECT_TRUE(enabled("type"));
  choose(&window_, "type", QStringLiteral("OFFICIEL"));
  choose(&window_, "nom_cln", QStringLiteral("KARIM"));
  choose(&window_, "lib_dpt", QStringLiteral("MAGASIN"));
  // The depot choice locks the representative and the rate together with the rest of the header.
  EXPECT_FALSE(enabled("nom_rpr"));
  EXPECT_FALSE(enabled("comm"));
  // The titles have changed by the time the depot is chosen, before any line exists.
  EXPECT_EQ(headings(), (QStringList{"PIECE", "QUANTITE", "PU", "Total", "REF"}));
  line("PLQ-2", "2");
  // This window clears the barcode after adding a line, whereas the direct one keeps it.
  EXPECT_EQ(text("bar_pce"), QString());
  finishWithFees("0");
  // With no cash and no cheque the whole 115 is left as credit. No account is asked for, and
  // leaving the cheque amount is what enables c2.
  typeAndLeave("av_vnt", QStringLiteral("0"));
  typeAndLeave("mont_chcln", QStringLiteral("0"));
  ASSERT_TRUE(enabled("c2"));
  click(&window_, "c2");
  const auto pay = rows<store::payrpr>("payrpr");
  ASSERT_EQ(pay.size(), 1u);
  EXPECT_EQ(pay[0].cin_rpr, QStringLiteral("R3"));
  // 115 x 5 % = 5.75, credited to R3, the identifier of BENNANI.
  EXPECT_EQ(pay[0].mont, amount("5.75"));
  EXPECT_EQ(rows<store::crdcln>("crdcln")[0].mont, Decimal(115));
}

}  // namespace
