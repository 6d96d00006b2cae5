/*
 * Drives the credit and cheque windows through their named controls over a small seeded store,
 * then checks the messages told, the pages printed and the rows written. One fixture template
 * seeds the clients, the supplier and the cash, and an alias binds it to the window under test. An
 * entry follows a fixed order: open the window, click "nouveau", choose the party, then fill and
 * leave the boxes, since leaving a box runs its check and opens what comes next. Reading shown()
 * also empties it, so a check sees just the messages told since the one before.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "store/text.h"
#include "tests/treasury/treasury_window_fixture.h"
#include "treasury/chcln.h"
#include "treasury/crdcln.h"
#include "treasury/list_windows.h"
#include "treasury/opening_windows.h"

namespace {

using treasury_tests::d;
using treasury_tests::kToday;

// Two clients of one name, the first owing 1000; a supplier owed 900.
template <class W>
class CreditShop : public treasury_tests::WindowOf<W> {
 protected:
  using Base = treasury_tests::WindowOf<W>;
  using Base::data_;
  // C1 was given 1500 of credit and paid back 500, which leaves 1000 owed, while C2 has no ledger
  // row and owes nothing. Cash account 1 holds 200, the limit that the supplier tests pay up to
  // and then pass by a cent.
  CreditShop() {
    data_.append("cln", store::cln{"C1", "ATLAS", ""});
    data_.append("cln", store::cln{"C2", "ATLAS", ""});
    data_.append("crdcln", store::crdcln{1, kToday.addDays(-9), "CREDIT", d("1500"), "C1", ""});
    data_.append("crdcln", store::crdcln{2, kToday.addDays(-8), "PAYEE", d("500"), "C1", ""});
    data_.append("crdfrn", store::crdfrn{1, kToday.addDays(-9), "CREDIT", d("900"), "F1", ""});
    this->money(1, "ENTREE", d("200"));
  }
  // Picks by position because both clients read "ATLAS" and a choice by name could not tell them
  // apart. setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
  // user, so the signal is emitted by hand; without it a handler waiting on activated() would not
  // run.
  void chooseAt(const char* name, int index) {
    auto* list = testing_support::control<QComboBox>(&this->window_, name);
    list->setFocus();
    list->setCurrentIndex(index);
    emit list->activated(index);
  }
};

using Crdcln = CreditShop<treasury::CrdclnWindow>;
using Crdfrn = CreditShop<treasury::CrdfrnWindow>;
using Chcln = CreditShop<treasury::ChclnWindow>;
using Chfrn = CreditShop<treasury::ChfrnWindow>;
using Repcrdcln = CreditShop<treasury::RepcrdclnWindow>;
using Liscrdcln = CreditShop<treasury::LiscrdclnWindow>;
using Listchcln = CreditShop<treasury::ListchclnWindow>;

TEST_F(Crdcln, APartyOwingNothingCanOnlyPrintItsStatement) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Crédit_Client"));
  EXPECT_FALSE(enabled("releve"));
  click("nouveau");
  chooseAt("nom_cln", 1);  // the second ATLAS owes nothing
  // With nothing owed there is no amount to settle, so the entry stops here and the statement is
  // the one thing left to ask for.
  EXPECT_FALSE(enabled("mont"));
  ASSERT_TRUE(enabled("releve"));
  click("releve");
  ASSERT_EQ(prints_.prints().size(), 1u);
  EXPECT_EQ(prints_.prints()[0].layout, "crdCLN");
  // C2 has no ledger row, so the statement must carry its "no operation" line instead of a table
  // of rows.
  EXPECT_TRUE(prints_.prints()[0].html.contains(QStringLiteral("Aucune opération.")));
}

// Walks one payment of 1000 through its refusals to a final split of 300 in cash and a cheque of
// 700. The steps build on each other: a refused box must be corrected before the next can be
// filled.
TEST_F(Crdcln, SplitsTheAmountIntoCashAndTheChequeForTheRest) {
  open();
  click("nouveau");
  chooseAt("nom_cln", 0);
  EXPECT_EQ(text("bal"), store::numberText(store::Decimal(1000), 2));
  // One cent above the 1000 owed is refused and keeps the cash box closed; the exact balance
  // passes.
  typeAndLeave("mont", "1000.01");
  EXPECT_EQ(shown(), QStringList{"Montant non valide"});
  EXPECT_FALSE(enabled("av"));
  typeAndLeave("mont", "1000");
  ASSERT_TRUE(enabled("obs"));
  typeAndLeave("obs", "fin de mois");
  EXPECT_FALSE(enabled("valider"));  // the remark alone never completes the split
  typeAndLeave("av", "0");
  // With 0 in cash the cheque has to cover the whole 1000, so 600 is refused.
  typeAndLeave("mont_chcln", "600");
  EXPECT_EQ(shown(), QStringList{"    Montant non valide   "});
  typeAndLeave("mont_chcln", "1000");  // a refused box keeps the focus until it is corrected
  typeAndLeave("av", "300");
  // Leaving the account list completes the cash side. By then the cheque box holds the rest, 1000
  // - 300 = 700, in place of the 1000 typed before, and it is closed so that the two parts cannot
  // drift from the total.
  testing_support::leave(&window_, "lib_cpt");
  EXPECT_EQ(text("mont_chcln"), "700,00");  // the French form, as every amount
  EXPECT_FALSE(enabled("mont_chcln"));
  typeAndLeave("num_chcln", "A-77");
  typeAndLeave("dtdb_chcln", "10/03/2026");
  EXPECT_EQ(shown(), QStringList{"  Date non valide    "});
  typeAndLeave("dtdb_chcln", "20/03/2026");
  ASSERT_TRUE(enabled("valider"));
  click("valider");
  EXPECT_TRUE(shown().isEmpty());
  // The cash book takes the 300 paid in cash alone, the client's ledger the full 1000, and the 700
  // waits as a row in `chcln`. The three amounts must keep adding up: 300 + 700 = 1000.
  EXPECT_EQ(rows<store::reg>("reg").back().mont, d("300"));
  EXPECT_EQ(rows<store::crdcln>("crdcln").back().mont, d("1000"));
  EXPECT_EQ(rows<store::crdcln>("crdcln").back().obs, "fin de mois");
  ASSERT_EQ(rows<store::chcln>("chcln").size(), 1u);
  EXPECT_EQ(rows<store::chcln>("chcln")[0].mont_chcln, d("700"));
  EXPECT_FALSE(enabled("nom_cln"));

  // The payment brought C1 down to 1000 - 1000 = 0, yet its statement can still be asked for and
  // shows the remark just stored.
  click("nouveau");
  chooseAt("nom_cln", 0);
  click("releve");
  ASSERT_EQ(prints_.prints().size(), 1u);
  EXPECT_TRUE(prints_.prints()[0].html.contains(QStringLiteral("fin de mois")));
}

// findChildren() searches the whole widget tree, so labels nested in inner panels are found too.
QStringList labelsOf(QWidget* window) {
  QStringList texts;
  for (const QLabel* l : window->findChildren<QLabel*>()) texts << l->text();
  return texts;
}

// The client window gives its cash-account list no label; the supplier window labels it.
TEST_F(Crdcln, TheCashAccountListHasNoLabel) {
  open();
  for (const QString& label : labelsOf(&window_))
    EXPECT_FALSE(label.startsWith("Compte")) << label.toStdString();
}

TEST_F(Crdfrn, TheCashAccountListIsLabelled) {
  open();
  EXPECT_TRUE(labelsOf(&window_).contains(QStringLiteral("Compte ........")));
}

// A refused cheque keeps the focus when left onward, never backward: Shift+Tab reaches the
// cash box and the remark, without the refusal said again.
TEST_F(Crdcln, ARefusedChequeLeavesTheBoxesBeforeItInReach) {
  open();
  click("nouveau");
  chooseAt("nom_cln", 0);
  typeAndLeave("mont", "1000");
  typeAndLeave("obs", "fin de mois");
  typeAndLeave("av", "0");
  typeAndLeave("mont_chcln", "600");
  EXPECT_EQ(shown(), QStringList{"    Montant non valide   "});
  EXPECT_EQ(testing_support::focusedName(), "mont_chcln");
  // Two steps backward from the refused cheque box. The message was already read above, so an
  // empty shown() afterwards proves that leaving backward did not tell it again.
  const QStringList back = testing_support::focusRound(true, 2);
  EXPECT_EQ(back, (QStringList{"av", "obs"}));
  EXPECT_TRUE(shown().isEmpty());
}

// Chosen by keys, a party owing money opens the amount: Enter next must not print the
// statement.
TEST_F(Crdfrn, APartyChosenByKeysGoesOnToTheAmount) {
  open();
  click("nouveau");
  // Looks up the focused widget at the moment of each press, so a key goes wherever the previous
  // one moved the focus. A widget kept from the start would miss those moves.
  auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
  ASSERT_EQ(testing_support::focusedName(), "nom_frn");
  key(Qt::Key_Down);
  key(Qt::Key_Return);
  EXPECT_EQ(testing_support::focusedName(), "mont");
  // The amount box is still empty here; Enter on it must not fall through to the statement button.
  key(Qt::Key_Return);
  EXPECT_TRUE(prints_.prints().empty());
}

TEST_F(Crdfrn, ChecksTheCashAccountAndDrawsTheChequeOnTheBankChosen) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Crédit_Fournisseur"));
  click("nouveau");
  EXPECT_EQ(entries("nom_frn"), QStringList{"ALPHA"});  // the placeholder is no one to pay
  choose("nom_frn", "ALPHA");
  typeAndLeave("mont", "900");
  // Account 1 holds 200, so 200.01 is one cent too much. The refusal comes once the account is
  // chosen, because the amount alone does not say which balance to compare, and the cheque boxes
  // stay closed until it is put right.
  typeAndLeave("av", "200.01");
  chooseAndLeave("lib_cpt", "CAISSE");
  EXPECT_EQ(shown(), QStringList{"   Fonds indisponibles au compte choisi   "});
  EXPECT_FALSE(enabled("num_chfrn"));
  typeAndLeave("av", "200");
  chooseAndLeave("lib_cpt", "CAISSE");
  typeAndLeave("num_chfrn", "S-1");
  typeAndLeave("dtdb_chfrn", "20/03/2026");
  // The bank list opens after the cheque has its number and date, and "valider" waits for the
  // bank: a supplier's cheque is drawn on one of the shop's own accounts.
  ASSERT_TRUE(enabled("lib_cpt1"));
  EXPECT_FALSE(enabled("valider"));
  chooseAndLeave("lib_cpt1", "BMCE");
  ASSERT_TRUE(enabled("valider"));
  click("valider");
  EXPECT_TRUE(shown().isEmpty());
  ASSERT_EQ(rows<store::chfrn>("chfrn").size(), 1u);
  // The cheque is tied to account 2, BMCE, for 900 - 200 = 700, while the last cash-book row is
  // the outgoing cash part.
  EXPECT_EQ(rows<store::chfrn>("chfrn")[0].id_cpt, 2);
  EXPECT_EQ(rows<store::chfrn>("chfrn")[0].mont_chfrn, d("700"));
  EXPECT_EQ(rows<store::reg>("reg").back().op, "SORTIE");
}

TEST_F(Chcln, CashesTheChequeDoubleClickedOnTheDateTyped) {
  // The empty fifth field is the cashing date `dtok_chcln`; leaving it null is what marks the
  // cheque as still pending and puts it in the grid.
  data_.append("chcln",
               store::chcln{"500", kToday.addDays(-3), d("500"), kToday.addDays(2), {}, "C1", "x"});
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Chèques_Client"));
  click("nouveau");
  chooseAt("nom_cln", 0);
  auto* grid = testing_support::control<QAbstractItemView>(&window_, "vnik1");
  ASSERT_EQ(grid->model()->rowCount(), 1);
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "NUMERO");
  EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "DATEOP");
  EXPECT_FALSE(enabled("lib_cpt"));
  testing_support::doubleClickRow(&window_, "vnik1", 0);
  ASSERT_TRUE(enabled("lib_cpt"));
  choose("lib_cpt", "BMCE");
  ASSERT_TRUE(enabled("dtdb_chcln"));
  // The box is emptied on purpose: a missing date is refused like a bad one and keeps "valider"
  // closed.
  typeAndLeave("dtdb_chcln", "");
  EXPECT_EQ(shown(), QStringList{"  Date non valide    "});
  EXPECT_FALSE(enabled("valider"));
  typeAndLeave("dtdb_chcln", "03/03/2026");
  ASSERT_TRUE(enabled("valider"));
  click("valider");
  EXPECT_TRUE(shown().isEmpty());
  // The date typed lands in `dtok_chcln`, and the money enters the account chosen in the list,
  // BMCE, with id 2.
  EXPECT_EQ(rows<store::chcln>("chcln")[0].dtok_chcln, QDate(2026, 3, 3));
  EXPECT_EQ(rows<store::reg>("reg").back().id_cpt, 2);
  // Choosing the same client again must give an empty grid, since a cheque with a cashing date is
  // no longer pending. The grid pointer taken earlier is still good because the window was not
  // rebuilt.
  click("nouveau");
  chooseAt("nom_cln", 0);
  EXPECT_EQ(grid->model()->rowCount(), 0);
}

TEST_F(Chfrn, NouveauRemovesThePlaceholderAndTheFundsAreCheckedAtValider) {
  data_.append(
      "chfrn",
      store::chfrn{"900", kToday.addDays(-3), d("800"), kToday.addDays(1), {}, "F1", "y", 2});
  // One cent short of the 800 cheque, so the entry can be filled to the end and fails on the funds
  // alone.
  this->money(2, "ENTREE", d("799.99"));
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Chèques_Fournisseur"));
  click("nouveau");
  // Counts the rows of the table itself, not the entries of the list: "nouveau" deletes the
  // placeholder supplier from the store.
  EXPECT_EQ(rows<store::frn>("frn").size(), 1u);
  EXPECT_EQ(entries("nom_frn"), QStringList{"ALPHA"});
  choose("nom_frn", "ALPHA");
  testing_support::doubleClickRow(&window_, "vnik1", 0);
  // The account is not chosen here; it comes from the cheque, whose last field names account 2.
  EXPECT_EQ(text("lib_cpt"), "BMCE");
  typeAndLeave("dtok_chfrn", "10/03/2026");
  click("valider");
  EXPECT_EQ(shown(), QStringList{"   Fonds indisponibles au compte choisi   "});
  // A refusal must leave both sides untouched: the cheque stays pending, and the cash book keeps
  // its two seeded rows, 200 and 799.99.
  EXPECT_TRUE(rows<store::chfrn>("chfrn")[0].dtok_chfrn.isNull());
  EXPECT_EQ(rows<store::reg>("reg").size(), 2u);
  EXPECT_TRUE(enabled("valider"));  // the entry stays for another try
}

TEST_F(Repcrdcln, APartyWithLedgerRowsGetsNoOpeningCredit) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Report_Crédit_Client"));
  click("nouveau");
  // C1 already has ledger rows, so an opening credit would count its debt twice. C2, with none, is
  // let through below.
  chooseAt("nom_cln", 0);
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, "Information");
  EXPECT_EQ(prompts_.shown()[0].text, QStringLiteral("Report déja entré"));
  prompts_.forget();
  EXPECT_FALSE(enabled("mont"));
  chooseAt("nom_cln", 1);
  ASSERT_TRUE(enabled("mont"));
  // Zero is no opening credit and leaves "valider" closed.
  typeAndLeave("mont", "0");
  EXPECT_FALSE(enabled("valider"));
  typeAndLeave("mont", "2500");
  click("valider");
  EXPECT_EQ(rows<store::crdcln>("crdcln").back().id_cln, "C2");
  EXPECT_EQ(rows<store::crdcln>("crdcln").back().mont, d("2500"));
}

TEST_F(Liscrdcln, PrintsEveryClientsCredit) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Crédits clients"));
  click("apercu");
  // A second click must print the same page again; rows piled up from the first run would make the
  // two texts differ.
  click("apercu");
  ASSERT_EQ(prints_.prints().size(), 2u);
  EXPECT_EQ(prints_.prints()[1].layout, "listcrdcln");
  EXPECT_EQ(prints_.prints()[0].html, prints_.prints()[1].html);
  EXPECT_TRUE(prints_.prints()[1].html.contains(reports::amountText(d("1000"))));
}

TEST_F(Listchcln, ListsTheSupplierChequesOnTheSupplierLayout) {
  // The row goes into `chfrn`, the supplier cheques, which is what this window lists. The page
  // shows the supplier's name, ALPHA, found through the id F1.
  data_.append("chfrn", store::chfrn{"900", kToday, d("800"), kToday.addDays(1), {}, "F1", "", 2});
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("CHEQUES_FOURNISSEURS"));
  EXPECT_EQ(testing_support::control<QPushButton>(&window_, "apercu")->text(), "Apercu");
  click("apercu");
  ASSERT_EQ(prints_.prints().size(), 1u);
  EXPECT_EQ(prints_.prints()[0].layout, "listchfrn");
  EXPECT_TRUE(prints_.prints()[0].html.contains("ALPHA"));
}

}  // namespace
