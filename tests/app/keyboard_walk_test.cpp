// Counter staff work with the keyboard alone. Each walk enters a whole entry on a real window
// with keys only (Tab, Enter, Space, arrows and typing, sent where the focus is), checks at
// every step that the focus is where the next key must go, and that no Tab or Backtab reaches
// a button that would throw the entry away.

#include <gtest/gtest.h>

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "reference/cln.h"
#include "reference/cpt.h"
#include "reference/dpt.h"
#include "reference/emp.h"
#include "shell/current_user.h"
#include "shell/cusr.h"
#include "store/clock.h"
#include "store/password.h"
#include "tests/app/keyboard.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"
#include "ui/window.h"

namespace {

using keyboard::Keys;

// Owns the window under test, so that the destructor can choose when it goes.
class KeyboardWalk : public testing_support::WindowTest {
 protected:
  KeyboardWalk() {
    shell::setCurrentUser(QStringLiteral("ADMINISTRATEUR"), QStringLiteral("patron"));
    store::setClock(&clock_);
  }
  ~KeyboardWalk() override {
    // The window goes first, while the clock and user are still set. Left to member destruction,
    // it would outlive both settings, because members are destroyed only after this body.
    window_.reset();
    store::setClock(nullptr);
    shell::setCurrentUser({}, {});
  }
  // The returned Keys keeps a plain pointer to the window. A second call in the same test would
  // destroy the first window and leave the earlier Keys dangling.
  template <class W>
  Keys open() {
    window_ = std::make_unique<W>();
    return Keys(window_.get());
  }

  // A fixed time keeps the walks independent of the day they run. It is declared before window_,
  // so it is also destroyed after it.
  store::FixedClock clock_{QDateTime(QDate(2026, 3, 5), QTime(10, 30))};
  std::unique_ptr<ui::Window> window_;
};

// A master-data window: the entry is started, filled and stored by Enter on each button.
struct MasterWalk {
  // Also becomes the suffix of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* window;
  // A factory rather than a window, because the parameters are built before the fixture exists and
  // a widget needs a running QApplication.
  std::function<std::unique_ptr<ui::Window>()> make;
  // (box, keys): what is typed in each box of the chain, in order; "↓" picks the next entry
  // of a list.
  std::vector<std::pair<const char*, const char*>> chain;
  // An ASSERT that fails inside this function leaves only the function; the walk then continues to
  // its last focus check.
  std::function<void(testing_support::DataFolder&)> check;
};

class MasterWalks : public KeyboardWalk, public ::testing::WithParamInterface<MasterWalk> {};

// The same button starts and stores the entry: "nouveau" is pressed once to open the chain, and
// again when its text has become "Valider".
TEST_P(MasterWalks, AnEntryIsStoredByEnterOnValider) {
  // Filled directly instead of through open(), since the window's type is known only to the
  // factory.
  window_ = GetParam().make();
  Keys keys(window_.get());
  keys.expectFocus("nouveau");
  keys.press(Qt::Key_Return);
  keys.neverOnAClearingButton();
  // The focus is checked before each box is typed in, so the chain must list the boxes in the
  // order Enter visits them. A box left out fails at the next expectFocus.
  for (const auto& [box, typed] : GetParam().chain) {
    keys.expectFocus(box);
    keys.enter(QString::fromUtf8(typed));
  }
  keys.expectFocus("nouveau");
  // This puts the focus back where it was, so the next two steps still act on "nouveau".
  keys.neverOnAClearingButton();
  EXPECT_EQ(keys.focused()->property("text").toString(), QStringLiteral("Valider"));
  keys.press(Qt::Key_Return);
  // Storing must be silent: a prompt of any kind fails the walk, and its text is printed.
  EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  GetParam().check(data_);
  keys.expectFocus("nouveau");  // ready for the next entry
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MasterWalks,
    ::testing::Values(MasterWalk{"dpt",
                                 [] { return std::make_unique<reference::DptWindow>(); },
                                 {{"lib_dpt", "Magasin central"},
                                  {"adr_dpt", "Rue 1"},
                                  {"tpe_dpt", "↓"},
                                  {"vnt_dpt", "↓"}},
                                 [](testing_support::DataFolder& data) {
                                   const auto rows = data.rows<store::dpt>(QStringLiteral("dpt"));
                                   ASSERT_EQ(rows.size(), 1u);
                                   // Typed as "Magasin central" and stored in capitals.
                                   EXPECT_EQ(rows[0].lib_dpt, "MAGASIN CENTRAL");
                                   // One Down arrow followed by Enter picks FIXE here and OUI in
                                   // the next list.
                                   EXPECT_EQ(rows[0].tpe_dpt, "FIXE");
                                   EXPECT_EQ(rows[0].vnt_dpt, "OUI");
                                 }},
                      MasterWalk{
                          "cln",
                          [] { return std::make_unique<reference::ClnWindow>(); },
                          {{"id_cln", "C7"}, {"nom_cln", "Garage Atlas"}, {"adr_cln", "Rue 2"}},
                          [](testing_support::DataFolder& data) {
                            const auto rows = data.rows<store::cln>(QStringLiteral("cln"));
                            ASSERT_EQ(rows.size(), 1u);
                            EXPECT_EQ(rows[0].nom_cln, "GARAGE ATLAS");
                          }},
                      MasterWalk{"cpt",
                                 [] { return std::make_unique<reference::CptWindow>(); },
                                 {{"lib_cpt", "Caisse"}, {"vnt_cpt", "↓↓"}},
                                 [](testing_support::DataFolder& data) {
                                   const auto rows = data.rows<store::cpt>(QStringLiteral("cpt"));
                                   ASSERT_EQ(rows.size(), 1u);
                                   EXPECT_EQ(rows[0].lib_cpt, "CAISSE");
                                 }},
                      MasterWalk{"emp",
                                 [] { return std::make_unique<reference::EmpWindow>(); },
                                 {{"cin_emp", "AB12"},
                                  {"nom_emp", "Idrissi"},
                                  {"prenom_emp", "Ali"},
                                  {"tel_emp", "0600"},
                                  {"adr_emp", "Rue 3"},
                                  {"sal_emp", "3000,50"}},
                                 [](testing_support::DataFolder& data) {
                                   const auto rows = data.rows<store::emp>(QStringLiteral("emp"));
                                   ASSERT_EQ(rows.size(), 1u);
                                   // The decimal comma is accepted: "3000,50" becomes 300050 units
                                   // at two decimals, compared exactly without floating point.
                                   EXPECT_EQ(rows[0].sal_emp, store::Decimal::fromUnits(300050, 2));
                                 }}),
    [](const ::testing::TestParamInfo<MasterWalk>& walk) { return walk.param.window; });

TEST_F(KeyboardWalk, AModificationNeverLetsTheKeyboardReachNouveau) {
  // Stored before the window opens, so that the grid has a row 0 to double-click.
  data_.append(QStringLiteral("dpt"), store::dpt{1, "NORD", "RUE 1", "FIXE", "OUI"});
  Keys keys = open<reference::DptWindow>();
  testing_support::doubleClickRow(window_.get(), QStringLiteral("grille"), 0);
  // The mouse part ends here: the focus is placed on the button as a click would, and the rest is
  // done by keys.
  keys.focusOn("modifier");
  keys.press(Qt::Key_Return);
  keys.expectFocus("lib_dpt");
  keys.neverOnAClearingButton();
  keys.enter(QStringLiteral("Nord bis"));
  keys.expectFocus("adr_dpt");
  // Three Tabs pass from adr_dpt over tpe_dpt and vnt_dpt to "modifier", leaving those boxes as
  // they were.
  keys.press(Qt::Key_Tab);
  keys.press(Qt::Key_Tab);
  keys.press(Qt::Key_Tab);
  keys.expectFocus("modifier");
  keys.press(Qt::Key_Return);
  EXPECT_EQ(data_.rows<store::dpt>(QStringLiteral("dpt"))[0].lib_dpt, "NORD BIS");
}

// Unlike the master-data walks, arrows and Enter are pressed separately at the role list, to show
// that browsing alone commits nothing. Only Enter chooses the role and opens the login box.
TEST_F(KeyboardWalk, AnAccountIsCreatedByKeysAlone) {
  // Gives the department list its one entry; its id 3 is what the stored account must carry at the
  // end.
  data_.append(QStringLiteral("dpt"), store::dpt{3, "CENTRAL", "", "FIXE", "OUI"});
  Keys keys = open<shell::CusrWindow>();
  keys.expectFocus("nouveau");
  keys.press(Qt::Key_Return);
  keys.expectFocus("user");
  keys.neverOnAClearingButton();
  keys.press(Qt::Key_Down);
  keys.press(Qt::Key_Down);
  keys.press(Qt::Key_Down);  // ADMINISTRATEUR, COMPTABLE, VENDEUR: browsing only
  // The login box is disabled until a role is chosen, so its state tells whether an arrow has
  // already chosen one.
  EXPECT_FALSE(keys.control("login")->isEnabled()) << "an arrow chose the role";
  keys.press(Qt::Key_Return);
  keys.expectFocus("login");
  keys.neverOnAClearingButton();
  keys.enter(QStringLiteral("karim"));
  keys.expectFocus("pwd");
  // A short password is refused and the focus stays to type another.
  keys.enter(QStringLiteral("abc"));
  // Exactly one prompt: "abc" is refused once, and nothing before it caused a message.
  EXPECT_EQ(prompts_.texts().size(), 1);
  keys.expectFocus("pwd");
  keys.enter(QStringLiteral("vente1"));
  keys.expectFocus("pwd1");
  keys.enter(QStringLiteral("vente1"));
  keys.expectFocus("lib_dpt");
  keys.press(Qt::Key_Down);
  keys.press(Qt::Key_Return);
  // Here storing has its own button, "valider", whereas the master-data windows change the text of
  // "nouveau".
  keys.expectFocus("valider");
  keys.press(Qt::Key_Return);
  keys.expectFocus("nouveau");
  const auto accounts = data_.rows<store::usr>(QStringLiteral("usr"));
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].user, "VENDEUR");
  EXPECT_EQ(accounts[0].login, "karim");
  EXPECT_EQ(accounts[0].id_dpt, 3);
  // Typed as "vente1" yet expected to match in capitals, while the login above keeps its lower
  // case. The stored value goes through passwordMatches instead of being compared as text.
  EXPECT_TRUE(store::passwordMatches(QStringLiteral("VENTE1"), accounts[0].pwd));
}

}  // namespace
