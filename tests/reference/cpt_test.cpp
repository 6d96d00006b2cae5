/*
 * Checks the deletion rule for accounts straight against the database, then adding, changing and
 * deleting through the window's buttons and boxes. A first click on nouveau or modifier opens an
 * entry and a second one stores it, so the tests click twice and then read the rows back. A row
 * added behind an open window plays the part of another workstation.
 */
#include "reference/cpt.h"

#include <gtest/gtest.h>

#include "tests/reference/master_test.h"

namespace {

using reference::CptWindow;
using reference_tests::MasterTest;

// Amounts are given positive; op alone says whether the row adds to the balance or takes from it.
store::reg money(qint64 account, const char* op, int amount) {
  return {1, QDate(2026, 1, 1), QString::fromLatin1(op), store::Decimal(amount), account, "x"};
}

class Accounts : public MasterTest {};

// Balances: above 0 refuses; exactly 0 or below lets the account go, its rows staying.
TEST_F(Accounts, DeletionIsRefusedOnlyWhileTheBalanceIsAboveZero) {
  struct Case {
    int in, out;
    bool refused;
  };
  // The balances are 100 - 99 = 1, refused, then 0 and 10 - 30 = -20, both deleted.
  for (const Case c : {Case{100, 99, true}, Case{100, 100, false}, Case{10, 30, false}}) {
    // The cases share one database, so rows left by the case before would change the balance and
    // the counts.
    data_.db().write([&] {
      data_.db().open<store::cpt>("cpt").clear();
      data_.db().open<store::reg>("reg").clear();
    });
    data_.append("cpt", store::cpt{1, "BANQUE A", "BANQUE"});
    data_.append("reg", money(1, "ENTREE", c.in));
    data_.append("reg", money(1, "SORTIE", c.out));
    // Another account's 500 must stay out of the sum: counted in, it would refuse the 100 - 100
    // case.
    data_.append("reg", money(2, "ENTREE", 500));
    const auto verdict = reference::deleteAccount(data_.db(), 1);
    EXPECT_EQ(verdict.has_value(), c.refused) << c.in << " - " << c.out;
    if (verdict) {
      EXPECT_EQ(verdict->text, "Opération impossible compte actif");
    }
    EXPECT_EQ(data_.rows<store::cpt>("cpt").size(), c.refused ? 1u : 0u);
    EXPECT_EQ(data_.rows<store::reg>("reg").size(), 3u);
  }
}

TEST_F(Accounts, NewAccountIsStoredWithItsAuditRow) {
  data_.append("cpt", store::cpt{1, "CAISSE", "NUMERAIRE"});
  open<CptWindow>();
  EXPECT_EQ(w()->windowTitle(), "Comptes");
  EXPECT_EQ(heading(1), "Compte");
  click("nouveau");
  EXPECT_EQ(text("id_cpt"), "2");
  // The name test ignores case: caisse meets the stored CAISSE, and the entry waits at this box.
  enter("lib_cpt", "caisse");
  EXPECT_EQ(texts(), QStringList{"Compte déja saisie"});
  EXPECT_FALSE(enabled("vnt_cpt"));
  EXPECT_EQ(text("lib_cpt"), "caisse");
  enter("lib_cpt", " Banque Populaire ");
  EXPECT_TRUE(enabled("vnt_cpt"));
  EXPECT_FALSE(enabled("nouveau"));
  choose("vnt_cpt", "BANQUE");
  click("nouveau");

  const auto rows = data_.rows<store::cpt>("cpt");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].id_cpt, 2);
  EXPECT_EQ(rows[1].lib_cpt, "BANQUE POPULAIRE");
  EXPECT_EQ(rows[1].vnt_cpt, "BANQUE");
  const auto audit = data_.rows<store::esp>("esp");
  ASSERT_EQ(audit.size(), 1u);
  // The audit text keeps the name as typed, less its outer spaces, while the account row holds it
  // in capitals.
  EXPECT_EQ(audit[0].action, "Ajout compte : Banque Populaire");
  EXPECT_EQ(audit[0].user, "COMPTABLE");
  EXPECT_EQ(audit[0].login, "ali");
  EXPECT_EQ(audit[0].date, clock_.now());
}

TEST_F(Accounts, AnIdentifierTakenMeanwhileIsToldWithTheOneStored) {
  open<CptWindow>();
  // Identifier 1 is proposed here, while the table is empty; the row added next takes it.
  click("nouveau");
  data_.append("cpt", store::cpt{1, "CAISSE", "NUMERAIRE"});
  enter("lib_cpt", "Banque");
  choose("vnt_cpt", "BANQUE");
  click("nouveau");
  ASSERT_EQ(data_.rows<store::cpt>("cpt").size(), 2u);
  EXPECT_EQ(data_.rows<store::cpt>("cpt")[1].id_cpt, 2);
  EXPECT_EQ(texts(), QStringList{"Le numéro 1 a été pris entre-temps sur un autre poste : le "
                                 "compte est enregistré sous le numéro 2."});
}

// A change of kind keeps the cash-book rows; no name test and no audit row in a modification.
TEST_F(Accounts, ModificationRewritesNameAndKindOnly) {
  data_.append("cpt", store::cpt{1, "CAISSE", "NUMERAIRE"});
  data_.append("cpt", store::cpt{2, "BMCE", "BANQUE"});
  data_.append("reg", money(1, "ENTREE", 40));
  open<CptWindow>();
  doubleClick(0);
  EXPECT_EQ(text("vnt_cpt"), "NUMERAIRE");
  click("modifier");
  EXPECT_FALSE(enabled("id_cpt"));
  // Account 2 already bears this name; here it is accepted, and stored in capitals.
  enter("lib_cpt", "bmce");
  choose("vnt_cpt", "BANQUE");
  click("modifier");
  EXPECT_TRUE(texts().isEmpty());
  const auto rows = data_.rows<store::cpt>("cpt");
  EXPECT_EQ(rows[0].lib_cpt, "BMCE");
  EXPECT_EQ(rows[0].vnt_cpt, "BANQUE");
  EXPECT_EQ(rows[1].id_cpt, 2);
  EXPECT_EQ(data_.rows<store::reg>("reg")[0].id_cpt, 1);
  EXPECT_TRUE(data_.rows<store::esp>("esp").empty());
}

TEST_F(Accounts, DeletionAsksFirstAndClearsAfterARefusal) {
  data_.append("cpt", store::cpt{1, "CAISSE", "NUMERAIRE"});
  data_.append("reg", money(1, "ENTREE", 40));
  open<CptWindow>();
  doubleClick(0);
  // The answer has to be queued first, because the question comes up inside the click.
  prompts_.answer(true);
  click("supprimer");
  // The extra parentheses stop the macro from splitting the list at its comma.
  EXPECT_EQ(texts(), (QStringList{"VOULEZ VOUS VRAIMENT SUPPRIMER CE COMPTE  ?",
                                  "Opération impossible compte actif"}));
  EXPECT_FALSE(enabled("supprimer"));
  EXPECT_EQ(data_.rows<store::cpt>("cpt").size(), 1u);
}

}  // namespace
