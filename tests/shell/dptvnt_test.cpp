/*
 * Drives the window that moves a seller to another depot, from role to login to depot to
 * "valider", and compares the lists it offers and the depot ids it stores. The fixture supplies
 * three depots and reads the combo boxes; each test adds the accounts it needs. Choosing a role
 * fills the login list, and choosing a login shows its present depot, so the steps must come in
 * that order. Later tests change the tables or the role in the middle of an entry to see "valider"
 * refuse it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include "shell/dptvnt.h"
#include "tests/shell/shell_test.h"
#include "tests/support/widget_driver.h"

namespace {

using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::leave;

const QString kSeller = QStringLiteral("VENDEUR");

// The ids 3, 7 and 9 are what the tests look for in the account rows; the names are what they
// choose in the list.
class Dptvnt : public shell_tests::AccountWindowTest<shell::DptvntWindow> {
 protected:
  Dptvnt() {
    addDepot(3, QStringLiteral("MAGASIN A"));
    addDepot(7, QStringLiteral("MAGASIN B"));
    addDepot(9, QStringLiteral("CAMION 1"));
  }

  QComboBox* list(const char* name) { return control<QComboBox>(&window_, name); }
  // Keeps the order of the list, so comparing the result checks the sorting as well as the
  // content.
  QStringList entries(const char* name) {
    QStringList out;
    for (int i = 0; i < list(name)->count(); ++i) out << list(name)->itemText(i);
    return out;
  }
};

TEST_F(Dptvnt, OpensWaitingWithTheDepotListVisible) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Changement Dépôt Vendeur"));
  EXPECT_FALSE(window_.windowFlags() & Qt::WindowMinMaxButtonsHint);
  for (const char* name : {"user", "login", "lib_dpt", "valider"}) EXPECT_FALSE(enabled(name));
  // While waiting, the depot list is disabled but stays in view.
  EXPECT_FALSE(list("lib_dpt")->isHidden());
  EXPECT_TRUE(enabled("nouveau"));
}

class DptvntOtherRole : public Dptvnt, public ::testing::WithParamInterface<const char*> {};

TEST_P(DptvntOtherRole, OnlyASellerLeadsOn) {
  // An account of the tested role exists, so the empty login list further down comes from the role
  // and not from an empty table.
  addAccount(QString::fromUtf8(GetParam()), QStringLiteral("Karim"), QStringLiteral("x"));
  open();
  click(&window_, "nouveau");
  choose(&window_, "user", QString::fromUtf8(GetParam()));
  leave(&window_, "user");
  EXPECT_FALSE(enabled("login"));
  EXPECT_EQ(list("login")->count(), 0);
  EXPECT_FALSE(enabled("lib_dpt"));
  EXPECT_TRUE(prompts_.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Roles, DptvntOtherRole, ::testing::Values("ADMINISTRATEUR", "COMPTABLE"));

// Six rows cover the matching rules: the same login in three spellings, another seller with the
// same depot, an administrator with the same login, and a seller who already has the target depot.
TEST_F(Dptvnt, EveryRowOfTheSellersLoginWhateverItsCaseGetsTheNewDepot) {
  addAccount(kSeller, QStringLiteral("Said"), QStringLiteral("a"), 3);
  addAccount(kSeller, QStringLiteral("Omar"), QStringLiteral("b"), 3);
  addAccount(QStringLiteral("ADMINISTRATEUR"), QStringLiteral("Said"), QStringLiteral("c"), 0);
  addAccount(kSeller, QStringLiteral("SAID"), QStringLiteral("d"), 9);
  addAccount(kSeller, QStringLiteral("  said"), QStringLiteral("e"), 3);
  addAccount(kSeller, QStringLiteral("Zineb"), QStringLiteral("f"), 7);
  open();
  click(&window_, "nouveau");
  choose(&window_, "user", kSeller);

  // One entry per seller row, in character order, the last one shown.
  EXPECT_EQ(entries("login"),
            (QStringList{QStringLiteral("  said"), QStringLiteral("Omar"), QStringLiteral("SAID"),
                         QStringLiteral("Said"), QStringLiteral("Zineb")}));
  EXPECT_EQ(list("login")->currentText(), QStringLiteral("Zineb"));
  EXPECT_TRUE(enabled("login"));
  EXPECT_EQ(QApplication::focusWidget(), list("login"));

  // "SAID" has depot 9 in its own row, yet the list then shows "MAGASIN A", which is depot 3 of
  // the earlier row "Said": the login is looked up without regard to case.
  choose(&window_, "login", QStringLiteral("SAID"));
  EXPECT_EQ(QApplication::focusWidget(), list("lib_dpt"));
  // The depots come in the order they were added, not by name, or "CAMION 1" would be first.
  EXPECT_EQ(entries("lib_dpt"),
            (QStringList{QStringLiteral("MAGASIN A"), QStringLiteral("MAGASIN B"),
                         QStringLiteral("CAMION 1")}));
  EXPECT_EQ(list("lib_dpt")->currentText(), QStringLiteral("MAGASIN A"))
      << "the depot of the first row of that login";
  // Showing the present depot does not count as a choice; "valider" waits until one is picked.
  EXPECT_FALSE(enabled("valider"));
  choose(&window_, "lib_dpt", QStringLiteral("MAGASIN B"));
  leave(&window_, "lib_dpt");
  ASSERT_TRUE(enabled("valider"));
  click(&window_, "valider");
  EXPECT_TRUE(prompts_.shown().empty());

  std::vector<qint64> depots;
  for (const auto& row : accounts()) depots.push_back(row.id_dpt);
  // In the order the rows were added: "Said", "SAID" and "  said" go from 3, 9 and 3 to 7. "Omar"
  // keeps 3, the administrator keeps 0 and "Zineb" had 7 from the start.
  EXPECT_EQ(depots, (std::vector<qint64>{7, 3, 0, 7, 7, 7}));
  for (const char* name : {"user", "login", "lib_dpt", "valider"}) EXPECT_FALSE(enabled(name));
  EXPECT_EQ(list("login")->count(), 0);
}

// The keyboard passes by "Nouveau" and "Annuler" while a change is entered; once stored the
// focus is on "Nouveau".
TEST_F(Dptvnt, TheKeyboardNeverReachesNouveauOrAnnulerDuringAChange) {
  addAccount(kSeller, QStringLiteral("Said"), QStringLiteral("a"), 3);
  open();
  click(&window_, "nouveau");
  choose(&window_, "user", kSeller);
  choose(&window_, "login", QStringLiteral("Said"));
  choose(&window_, "lib_dpt", QStringLiteral("CAMION 1"));
  ASSERT_TRUE(enabled("valider"));
  for (const bool back : {false, true}) {
    const QStringList reached = tabRound(back);
    // Guards the two checks below, which would also pass if the focus never moved.
    EXPECT_TRUE(reached.contains(QStringLiteral("valider"))) << "the focus went round";
    EXPECT_FALSE(reached.contains(QStringLiteral("nouveau"))) << back;
    EXPECT_FALSE(reached.contains(QStringLiteral("annuler"))) << back;
  }
  // Leaving the login list counts as choosing its login: the depot list shows that login's
  // depot again, to be chosen anew.
  EXPECT_EQ(list("lib_dpt")->currentText(), QStringLiteral("MAGASIN A"));
  choose(&window_, "lib_dpt", QStringLiteral("CAMION 1"));
  ASSERT_TRUE(enabled("valider"));
  click(&window_, "valider");
  // 9 is the id of "CAMION 1", the depot chosen again after the tab rounds had put the list back
  // to "MAGASIN A".
  EXPECT_EQ(accounts()[0].id_dpt, 9);
  EXPECT_EQ(QApplication::focusWidget(), control(&window_, "nouveau"));
}

TEST_F(Dptvnt, ASellerWhoseDepotIsGoneShowsNoDepotAndNoSellerLeavesTheListEmpty) {
  open();
  click(&window_, "nouveau");
  choose(&window_, "user", kSeller);
  // With no seller in the table the role is still accepted: the login list is enabled but has
  // nothing to offer.
  EXPECT_EQ(list("login")->count(), 0);
  EXPECT_TRUE(enabled("login"));

  // No depot has id 42, so there is no entry the list could show for this seller.
  addAccount(kSeller, QStringLiteral("Said"), QStringLiteral("a"), 42);
  // Choosing the role a second time reads the accounts again; the login added meanwhile can now be
  // chosen.
  choose(&window_, "user", kSeller);
  choose(&window_, "login", QStringLiteral("Said"));
  EXPECT_EQ(list("lib_dpt")->currentIndex(), -1);
  EXPECT_TRUE(enabled("lib_dpt"));
}

// "Valider" checks the entry again against the tables as they are now and writes nothing
// when it no longer holds.
TEST_F(Dptvnt, ValiderRefusesAnotherRoleOrADepotGoneMeanwhile) {
  addAccount(kSeller, QStringLiteral("Said"), QStringLiteral("a"), 3);
  open();
  click(&window_, "nouveau");
  choose(&window_, "user", kSeller);
  choose(&window_, "login", QStringLiteral("Said"));
  choose(&window_, "lib_dpt", QStringLiteral("CAMION 1"));
  ASSERT_TRUE(enabled("valider"));

  auto depots = data_.db().open<store::dpt>();
  // Removed after it was chosen, so the window still shows a depot that the table has lost.
  data_.db().write([&] { depots.deleteWhere(store::where(&store::dpt::id_dpt, 9)); });
  click(&window_, "valider");
  EXPECT_EQ(
      prompts_.texts(),
      QStringList{QStringLiteral("Le dépôt « CAMION 1 » n'existe plus : choisissez-en un autre.")});

  // The role is now the only thing wrong: "MAGASIN B" still exists, so the depot cannot be the
  // reason for the refusal.
  choose(&window_, "user", QStringLiteral("COMPTABLE"));
  choose(&window_, "lib_dpt", QStringLiteral("MAGASIN B"));
  click(&window_, "valider");
  EXPECT_EQ(prompts_.texts().last(), QStringLiteral("Seul un compte VENDEUR a un dépôt de vente."));
  // Neither refusal wrote anything; the seller still has the depot given at the start.
  EXPECT_EQ(accounts()[0].id_dpt, 3);
  EXPECT_TRUE(enabled("valider")) << "the window stays as it is";
}

}  // namespace
