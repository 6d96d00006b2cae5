/*
 * Drives the login window through its widgets and checks the results: the prompts shown, the main
 * window opened, the current user and the rows of the usr table. Most tests add accounts, show the
 * window and make an attempt, which picks a role, fills login and password and leaves each box.
 * Leaving the password box starts the check, so the outcome can be read as soon as the attempt
 * returns. The prompts, opened windows, quit count and database come from the base fixture and
 * build up during a test, so a second attempt adds to the lists of the first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "shell/current_user.h"
#include "shell/login_check.h"
#include "shell/usr.h"
#include "store/password.h"
#include "tests/shell/shell_test.h"
#include "tests/support/widget_driver.h"
#include "ui/prompts.h"

namespace {

using testing_support::choose;
using testing_support::control;
using testing_support::leave;
using testing_support::type;
using Kind = ui::ScriptedPrompts::Kind;

const QString kAdmin = QStringLiteral("ADMINISTRATEUR");
const QString kRefused = QStringLiteral("Authentification éronnée");

// Both main window names are recorded before a test body runs, so a successful login shows up as
// an entry of opened_: "parentc" for the seller, "parent" for the others. window_ is a member and
// is therefore built before the constructor body, but it stays hidden until open().
class Login : public shell_tests::ShellTest {
 protected:
  Login() {
    record(QStringLiteral("parent"));
    record(QStringLiteral("parentc"));
  }

  // The window has to be active, not merely visible: QApplication::focusWidget() is null while no
  // widget of the application has the focus, and these tests depend on boxes gaining and losing
  // it.
  void open() { testing_support::showActive(&window_); }

  // One attempt as the user makes it: role (none when empty), login, password, each left.
  void attempt(const QString& role, const QString& login, const QString& pwd) {
    // An empty role leaves the combo box untouched: no selection on a fresh window, or the role of
    // the previous attempt on a retry.
    if (!role.isEmpty()) choose(&window_, "user", role);
    type(&window_, "login", login);
    // Leaving a filled login is what enables the password box, so this has to come before the
    // password is typed.
    leave(&window_, "login");
    type(&window_, "pwd", pwd);
    // This leave runs the check, including its notice, before attempt() returns.
    leave(&window_, "pwd");
  }

  // Keeps the order of display and drops questions such as the one about quitting. Tests that must
  // prove nothing else was shown count prompts_.shown() instead.
  QStringList notices() const {
    QStringList out;
    for (const auto& s : prompts_.shown()) {
      if (s.kind == Kind::Notice) out << s.text;
    }
    return out;
  }

  QString text(const char* name) { return control<QLineEdit>(&window_, name)->text(); }
  // couleur is read as a dynamic property. An unset or cleared one converts to an empty string,
  // which is how the tests recognise a light that is off.
  QString light() { return control(&window_, "voyant")->property("couleur").toString(); }
  // findChild gives null for an unknown object name and the callers dereference the result
  // directly, so renaming a timer in the window crashes these tests instead of failing an
  // expectation.
  QTimer* timer(const char* name) { return window_.findChild<QTimer*>(name); }

  shell::UsrWindow window_;
};

TEST_F(Login, OpensWithNothingChosenAndThePasswordBoxDisabled) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("GESTION ORBILAN"));
  EXPECT_FALSE(window_.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window_.windowFlags() & Qt::WindowMinMaxButtonsHint);
  auto* role = control<QComboBox>(&window_, "user");
  // Index -1 is Qt's "no selection". An attempt made without choosing a role starts from this
  // state, as the no_role case below does.
  EXPECT_EQ(role->currentIndex(), -1);
  ASSERT_EQ(role->count(), 3);
  EXPECT_EQ(role->itemText(0), kAdmin);
  EXPECT_EQ(role->itemText(1), QStringLiteral("COMPTABLE"));
  EXPECT_EQ(role->itemText(2), QStringLiteral("VENDEUR"));
  EXPECT_FALSE(role->isEditable());
  EXPECT_TRUE(control(&window_, "login")->isEnabled());
  auto* pwd = control<QLineEdit>(&window_, "pwd");
  EXPECT_FALSE(pwd->isEnabled());
  EXPECT_EQ(pwd->echoMode(), QLineEdit::Password);
  // The hint is asked of the box's own style with the box passed in, so a character set for this
  // one widget is seen too.
  EXPECT_EQ(pwd->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, pwd), u'*')
      << "each character shows as *";
  EXPECT_EQ(pwd->completer(), nullptr) << "a password box offers nothing typed before";
  EXPECT_NE(control<QLineEdit>(&window_, "login")->completer(), nullptr);
  EXPECT_EQ(light(), QString());
  // Both timers exist from the start with their interval set, but stay idle until an attempt is
  // judged.
  EXPECT_FALSE(timer("timer_rouge")->isActive());
  EXPECT_FALSE(timer("timer_vert")->isActive());
  EXPECT_EQ(timer("timer_rouge")->interval(), 500);
  EXPECT_EQ(timer("timer_vert")->interval(), 500);
  // close() returns false when the window rejects the close event. The question it raises has no
  // scripted answer here, and that counts as No.
  EXPECT_TRUE(window_.close() == false && window_.isVisible()) << "it has no close box";
}

TEST_F(Login, ABlankLoginDoesNotEnableThePasswordBoxAndAnEnabledOneStaysEnabled) {
  open();
  choose(&window_, "user", kAdmin);
  // Choosing a role moves the focus on to the login box without a Tab.
  EXPECT_EQ(QApplication::focusWidget(), control(&window_, "login"));
  // Three blanks count as no login at all, so the password box must stay disabled.
  type(&window_, "login", QStringLiteral("   "));
  leave(&window_, "login");
  EXPECT_FALSE(control(&window_, "pwd")->isEnabled());

  type(&window_, "login", QStringLiteral("x"));
  leave(&window_, "login");
  EXPECT_TRUE(control(&window_, "pwd")->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), control(&window_, "pwd")) << "Tab goes on to the password";

  // Going back to the login leaves the password box (a check, refused: the login is emptied).
  type(&window_, "login", QString());
  leave(&window_, "login");
  // Exactly one refusal: it comes from the password box losing the focus, and leaving the emptied
  // login box afterwards adds none.
  EXPECT_EQ(notices(), QStringList{kRefused});
  EXPECT_EQ(text("login"), QString());
  EXPECT_TRUE(control(&window_, "pwd")->isEnabled());
}

// One attempt against the stored account. The name becomes part of the test's name, so it must be
// unique and made of letters, digits and underscores. An empty role means that none is chosen.
struct Case {
  const char* name;
  const char* role;
  const char* login;
  const char* pwd;
  bool accepted;
};

// GoogleTest finds this through the namespace of Case. Without it a failure would print the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Login is a plain fixture, so the parameter has to be mixed in through WithParamInterface.
class LoginCases : public Login, public ::testing::WithParamInterface<Case> {};

// The stored account: ADMINISTRATEUR / Karim / Secret7 (in clear).
TEST_P(LoginCases, MatchesRoleLoginAndPasswordIgnoringCaseAndOuterBlanks) {
  addAccount(kAdmin, QStringLiteral("Karim"), QStringLiteral("Secret7"));
  open();
  const Case& c = GetParam();
  attempt(QString::fromUtf8(c.role), QString::fromUtf8(c.login), QString::fromUtf8(c.pwd));
  if (c.accepted) {
    EXPECT_EQ(notices(), QStringList{QStringLiteral("BIENVENUE")});
    EXPECT_EQ(opened_, QStringList{QStringLiteral("parent")});
    // The current user takes the login as stored: the case that types "KARIM" still expects
    // "Karim".
    EXPECT_EQ(shell::currentUser().rlogin, QStringLiteral("Karim"));
  } else {
    EXPECT_EQ(notices(), QStringList{kRefused});
    EXPECT_TRUE(opened_.isEmpty());
    // A refusal must leave no user behind, not merely show a message.
    EXPECT_EQ(shell::currentUser().rlogin, QString());
  }
}

// Blanks are treated differently in the two boxes. "karim   " is accepted because trailing blanks
// of a login are dropped, while " Karim" is refused because leading ones count; the password "
// SECRET7  " is accepted with blanks on both sides. "Kari" and "Secret" show that whole values are
// compared, not prefixes.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginCases,
    ::testing::Values(Case{"exact", "ADMINISTRATEUR", "Karim", "Secret7", true},
                      Case{"other_case", "ADMINISTRATEUR", "KARIM", "sEcReT7", true},
                      Case{"outer_blanks", "ADMINISTRATEUR", "karim   ", "  SECRET7  ", true},
                      Case{"leading_blank_login", "ADMINISTRATEUR", " Karim", "Secret7", false},
                      Case{"prefix_login", "ADMINISTRATEUR", "Kari", "Secret7", false},
                      Case{"other_role", "COMPTABLE", "Karim", "Secret7", false},
                      Case{"no_role", "", "Karim", "Secret7", false},
                      Case{"wrong_password", "ADMINISTRATEUR", "Karim", "Secret", false},
                      Case{"empty_password", "ADMINISTRATEUR", "Karim", "", false}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST_F(Login, AHashedPasswordLogsInWhateverItsCaseAndBlanks) {
  const QString hashed = store::hashPassword(u"Secret7");
  addAccount(QStringLiteral("COMPTABLE"), QStringLiteral("Nadia"), hashed);
  open();
  // A hash cannot be compared ignoring case, so case and outer blanks must be evened out before
  // hashing, both when storing and when checking. That is why " sECRET7 " matches the hash made
  // from "Secret7".
  attempt(QStringLiteral("COMPTABLE"), QStringLiteral("nadia"), QStringLiteral(" sECRET7 "));
  EXPECT_EQ(notices(), QStringList{QStringLiteral("BIENVENUE")});
  EXPECT_EQ(shell::currentUser().ruser, QStringLiteral("COMPTABLE"));
  // A row that already holds a hash is not hashed again: a hash of the hash would lock its owner
  // out.
  EXPECT_EQ(data_.rows<store::usr>(QStringLiteral("usr"))[0].pwd, hashed) << "left as it was";
}

TEST_F(Login, APasswordInClearIsHashedWhenItsOwnerLogsIn) {
  addAccount(QStringLiteral("VENDEUR"), QStringLiteral("Said"), QStringLiteral("comptoir1"), 3);
  open();
  attempt(QStringLiteral("VENDEUR"), QStringLiteral("Said"), QStringLiteral("COMPTOIR1"));
  ASSERT_EQ(opened_, QStringList{QStringLiteral("parentc")});
  const auto rows = data_.rows<store::usr>(QStringLiteral("usr"));
  ASSERT_EQ(rows.size(), 1u);
  // The login itself converted the row: it was stored as "comptoir1" in clear, typed as
  // "COMPTOIR1", and now holds a hash that still accepts "comptoir1".
  EXPECT_TRUE(store::isHashedPassword(rows[0].pwd));
  EXPECT_TRUE(store::passwordMatches(u"comptoir1", rows[0].pwd));
  // The conversion must change the password alone, so the other fields are compared with what was
  // added.
  EXPECT_EQ(rows[0].login, QStringLiteral("Said"));
  EXPECT_EQ(rows[0].user, QStringLiteral("VENDEUR"));
  EXPECT_EQ(rows[0].id_dpt, 3);
}

TEST_F(Login, TwoAccountsWithOneRoleAndLoginEachLogInThroughItsOwnRow) {
  addAccount(kAdmin, QStringLiteral("Karim"), QStringLiteral("premier"), 1);
  addAccount(kAdmin, QStringLiteral("Karim"), QStringLiteral("second"), 2);
  auto accounts = data_.db().open<store::usr>();
  // Role and login fit both rows, so the password alone decides which one is returned. index is
  // the row's position counted from 0.
  const auto first = shell::findAccount(accounts, kAdmin, u"Karim", u"premier");
  const auto second = shell::findAccount(accounts, kAdmin, u"KARIM", u"second");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->index, 0);
  EXPECT_EQ(second->row.id_dpt, 2);

  open();
  attempt(kAdmin, QStringLiteral("Karim"), QStringLiteral("second"));
  EXPECT_EQ(opened_, QStringList{QStringLiteral("parent")});
  const auto rows = data_.rows<store::usr>(QStringLiteral("usr"));
  // The conversion has to go to the row that was matched. Looking the account up again by role and
  // login would reach row 0 and overwrite the password of the other account.
  EXPECT_EQ(rows[0].pwd, QStringLiteral("premier")) << "the other row is not touched";
  EXPECT_TRUE(store::isHashedPassword(rows[1].pwd));
}

// Rows sharing one role and login are compared until one opens or the budget is spent: the
// right password on the last of three counts as wrong once the first comparison used it up.
TEST_F(Login, TheSearchStopsOnceItsBudgetIsSpent) {
  for (const char* pwd : {"un", "deux", "trois"}) {
    // Hashed so that each comparison takes real time. The 1 ms budget below is spent by the first
    // one, which comparing clear text would not guarantee.
    addAccount(kAdmin, QStringLiteral("Karim"), store::hashPassword(QString::fromLatin1(pwd)));
  }
  auto accounts = data_.db().open<store::usr>();
  // With no budget given, the default must be long enough for all three comparisons.
  const auto inBudget = shell::findAccount(accounts, kAdmin, u"Karim", u"trois");
  ASSERT_TRUE(inBudget);
  EXPECT_EQ(inBudget->index, 2);
  EXPECT_FALSE(
      shell::findAccount(accounts, kAdmin, u"Karim", u"trois", std::chrono::milliseconds(1)));
  // The first row is still compared: a budget never refuses the only account.
  EXPECT_TRUE(shell::findAccount(accounts, kAdmin, u"Karim", u"un", std::chrono::milliseconds(1)));
}

TEST_F(Login, AFailureEmptiesLoginAndPasswordKeepsTheRoleAndAllowsARetry) {
  addAccount(kAdmin, QStringLiteral("Karim"), QStringLiteral("Secret7"));
  open();
  attempt(kAdmin, QStringLiteral("Karim"), QStringLiteral("faux"));

  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].text, kRefused);
  EXPECT_EQ(prompts_.shown()[0].milliseconds, 2500);
  EXPECT_EQ(text("login"), QString());
  EXPECT_EQ(text("pwd"), QString());
  EXPECT_EQ(control<QComboBox>(&window_, "user")->currentText(), kAdmin);
  EXPECT_TRUE(control(&window_, "login")->isEnabled());
  EXPECT_TRUE(control(&window_, "pwd")->isEnabled());
  // Once the notice is over the blinking must have ended and the light be cleared, or a running
  // timer would go on colouring it during the retry.
  EXPECT_EQ(light(), QString());
  EXPECT_FALSE(timer("timer_rouge")->isActive());
  EXPECT_TRUE(window_.isVisible());
  EXPECT_TRUE(opened_.isEmpty());

  // No role is chosen again: the retry succeeds because the failure kept the first choice. Had it
  // been cleared, this would be refused like the no_role case.
  attempt(QString(), QStringLiteral("Karim"), QStringLiteral("Secret7"));
  EXPECT_EQ(notices(), (QStringList{kRefused, QStringLiteral("BIENVENUE")}));
  EXPECT_FALSE(window_.isVisible());
  EXPECT_EQ(opened_, QStringList{QStringLiteral("parent")});
}

TEST_F(Login, TheCheckRunsEachTimeThePasswordBoxIsLeftAndOnlyThen) {
  addAccount(kAdmin, QStringLiteral("Karim"), QStringLiteral("Secret7"));
  open();
  attempt(kAdmin, QStringLiteral("Karim"), QStringLiteral("faux"));
  type(&window_, "login", QStringLiteral("Karim"));
  leave(&window_, "login");
  // The refusal emptied this box, so leaving it untouched submits an empty password and is refused
  // as a second attempt.
  leave(&window_, "pwd");  // left empty
  EXPECT_EQ(notices(), (QStringList{kRefused, kRefused}));

  // A message box taking the focus from the password box is not leaving it.
  type(&window_, "login", QStringLiteral("Karim"));
  type(&window_, "pwd", QStringLiteral("Secret7"));
  // Queued before tell() because tell() blocks in the message box's own event loop. The lambda
  // runs inside that loop and presses Return; without it the test would hang there.
  QTimer::singleShot(0, [] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    box->activateWindow();
    // Waits until the box really is the active window. If the key came earlier, the password box
    // might not have lost the focus and the test would prove nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }, 2000));
    QTest::keyClick(box, Qt::Key_Return);
  });
  // A real message box is used because the focus must truly move to another window. It bypasses
  // prompts_, so the count of notices below stays at two unless a check ran.
  ui::QtPrompts().tell(&window_, QStringLiteral("Information"), QStringLiteral("..."));
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window_; }, 2000));
  EXPECT_EQ(notices().size(), 2);

  leave(&window_, "pwd");
  EXPECT_EQ(notices(), (QStringList{kRefused, kRefused, QStringLiteral("BIENVENUE")}));
}

TEST_F(Login, TheLightBlinksGreenDuringTheWelcomeAndRedDuringTheRefusal) {
  addAccount(kAdmin, QStringLiteral("Karim"), QStringLiteral("Secret7"));
  open();
  QStringList seen;
  // The callback runs while the notice is up, the one moment when a timer should be running. It
  // stays installed for both attempts and appends to the same list.
  prompts_.whileNotice([&](const QString&) {
    QTimer* running = timer("timer_vert")->isActive() ? timer("timer_vert") : timer("timer_rouge");
    // Exactly one timer may run. This also confirms the choice made above, which falls back to red
    // without testing it.
    EXPECT_NE(timer("timer_vert")->isActive(), timer("timer_rouge")->isActive());
    seen << light();
    for (int tick = 0; tick < 3; ++tick) {
      // Raises the timer's signal by hand, so three blinks do not take three waits of 500 ms.
      QMetaObject::invokeMethod(running, "timeout");
      seen << light();
    }
  });
  attempt(kAdmin, QStringLiteral("Karim"), QStringLiteral("faux"));
  // The first entry is taken before any tick, with the light still off. Then the ticks alternate,
  // black first: noir, rouge, noir.
  EXPECT_EQ(seen, (QStringList{"", "noir", "rouge", "noir"}));
  EXPECT_EQ(light(), QString());
  EXPECT_FALSE(timer("timer_rouge")->isActive());

  seen.clear();
  attempt(QString(), QStringLiteral("Karim"), QStringLiteral("Secret7"));
  EXPECT_EQ(seen, (QStringList{"", "noir", "vert", "noir"}));
  EXPECT_FALSE(timer("timer_vert")->isActive());
}

struct RoleCase {
  const char* stored;
  const char* chosen;
  const char* opens;
};

void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.stored << " as " << c.chosen; }

class LoginRoles : public Login, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(LoginRoles, OnlyASellerGetsTheSellersMainWindow) {
  const RoleCase& c = GetParam();
  addAccount(QString::fromUtf8(c.stored), QStringLiteral("Omar"), QStringLiteral("mot2passe"));
  open();
  attempt(QString::fromUtf8(c.chosen), QStringLiteral("Omar"), QStringLiteral("mot2passe"));
  EXPECT_EQ(opened_, QStringList{QString::fromUtf8(c.opens)});
  // The user keeps the stored spelling, and the choice of window goes by it: an account stored as
  // "Vendeur" is matched by the choice "VENDEUR", yet opens "parent".
  EXPECT_EQ(shell::currentUser().ruser, QString::fromUtf8(c.stored)) << "exactly as stored";
}

// These cases have no name generator, so they are numbered and PrintTo tells them apart in a
// failure.
INSTANTIATE_TEST_SUITE_P(Roles, LoginRoles,
                         ::testing::Values(RoleCase{"VENDEUR", "VENDEUR", "parentc"},
                                           RoleCase{"COMPTABLE", "COMPTABLE", "parent"},
                                           RoleCase{"ADMINISTRATEUR", "ADMINISTRATEUR", "parent"},
                                           // Chosen ignoring case, routed case counting.
                                           RoleCase{"Vendeur", "VENDEUR", "parent"}));

TEST_F(Login, TheExitButtonOffersToQuitAndNoKeepsTheWindow) {
  open();
  // The text shows that the exit neither checks nor empties the login box it takes the focus from.
  type(&window_, "login", QStringLiteral("Karim"));
  testing_support::click(&window_, "sortie");
  ASSERT_EQ(prompts_.shown().size(), 1u) << "clicking the exit runs no check";
  EXPECT_EQ(prompts_.shown()[0].kind, Kind::Question);
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Quitter"));
  // No answer was scripted, and that counts as No.
  EXPECT_EQ(quits_, 0);
  EXPECT_TRUE(window_.isVisible());
  EXPECT_EQ(text("login"), QStringLiteral("Karim"));

  // The answer must be in place before the click, since the question is asked and answered during
  // it.
  prompts_.answer(true);
  testing_support::click(&window_, "sortie");
  EXPECT_EQ(quits_, 1);
}

// The exit is reached by Tab like every control, and Alt+F4 offers to quit as it does.
TEST_F(Login, TheExitIsReachedByTabAndAltF4OffersToQuit) {
  open();
  EXPECT_TRUE(testing_support::focusRound(false, 12).contains(QStringLiteral("sortie")));
  // Drops whatever was recorded while the focus went round, so the count of one below is the
  // Alt+F4 question alone.
  prompts_.forget();
  // The key goes straight to the widget and not through a window manager, so the window has to
  // handle the shortcut itself.
  QTest::keyClick(&window_, Qt::Key_F4, Qt::AltModifier);
  ASSERT_EQ(prompts_.shown().size(), 1u) << prompts_.texts().join('|').toStdString();
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Quitter"));
  EXPECT_TRUE(window_.isVisible());
  prompts_.answer(true);
  // close() asks the same question and, answered Yes this time, quits once.
  window_.close();
  EXPECT_EQ(quits_, 1);
}

TEST_F(Login, AnUnreadableAccountTableIsReportedAndRefusesEveryLogin) {
  // The window already exists but has not been shown. The table is opened on showing, so the
  // warning appears then, before any attempt.
  ASSERT_TRUE(QFile::remove(data_.db().pathOf(QStringLiteral("usr"))));
  open();
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Avertissement"));
  attempt(kAdmin, QStringLiteral("Karim"), QStringLiteral("Secret7"));
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_TRUE(window_.isVisible());
}

}  // namespace
