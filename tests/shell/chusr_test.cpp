/*
 * Drives the window that changes a password the way a user does, by filling boxes and leaving
 * them, and then reads the account rows back. Leaving a box runs its check, and an accepted check
 * enables the next step: the old password opens the new one, a long enough new one opens its
 * confirmation, and a matching confirmation opens Valider. The steps therefore have to run in that
 * order, which identify and newPassword keep. A refusal shows a message and writes nothing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "shell/chusr.h"
#include "store/password.h"
#include "tests/shell/shell_test.h"
#include "tests/support/widget_driver.h"

namespace {

using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::leave;
using testing_support::type;

const QString kAdmin = QStringLiteral("ADMINISTRATEUR");
const QString kWrong = QStringLiteral("Informations érronées");

// Passwords of the rows are kept in clear: matching them costs no hash.
class Chusr : public shell_tests::AccountWindowTest<shell::ChusrWindow> {
 protected:
  // "Autre", then role, login and old password, each left.
  void identify(const QString& role, const QString& login, const QString& old) {
    // The boxes are disabled until Autre is clicked, so this comes first.
    click(&window_, "autre");
    choose(&window_, "user", role);
    type(&window_, "login", login);
    leave(&window_, "login");
    type(&window_, "pwd", old);
    // Leaving the old password starts the search for the account; the message or the enabled pwd2
    // follows from it.
    leave(&window_, "pwd");
  }
  // Needs pwd2 enabled by a successful identify. Here pwd2 is the new password and pwd1 its
  // confirmation, so pwd2 is left first and its length check enables pwd1.
  void newPassword(const QString& pwd2, const QString& pwd1) {
    type(&window_, "pwd2", pwd2);
    leave(&window_, "pwd2");
    type(&window_, "pwd1", pwd1);
    leave(&window_, "pwd1");
  }

  QString text(const char* name) { return control<QLineEdit>(&window_, name)->text(); }

  // The state on opening and again after a successful change: entry boxes empty and disabled, no
  // role chosen, and Autre as the way to start.
  void expectWaiting() {
    for (const char* name : {"user", "login", "pwd", "pwd2", "pwd1", "valider"}) {
      EXPECT_FALSE(enabled(name)) << name;
    }
    for (const char* name : {"login", "pwd", "pwd2", "pwd1"}) EXPECT_EQ(text(name), QString());
    EXPECT_EQ(control<QComboBox>(&window_, "user")->currentIndex(), -1);
    EXPECT_TRUE(enabled("autre"));
  }
};

TEST_F(Chusr, OpensWaitingForAutre) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Changement mot de passe"));
  EXPECT_FALSE(window_.windowFlags() & Qt::WindowMinMaxButtonsHint);
  for (const char* name : {"pwd", "pwd2", "pwd1"}) {
    EXPECT_EQ(control<QLineEdit>(&window_, name)->echoMode(), QLineEdit::Password) << name;
  }
  expectWaiting();
}

// One attempt to identify an account. The role has to be the same, while login and old password
// are compared whole but without regard to letter case or outer blanks: "  karim" with " ANCIEN1 "
// finds the account, "Kari" does not.
struct FindCase {
  const char* name;
  const char* role;
  const char* login;
  const char* old;
  // Picks the half of the test that applies: pwd2 enabled without a message, or one message and
  // pwd2 still disabled.
  bool found;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

// Chusr is already a testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ChusrFind : public Chusr, public ::testing::WithParamInterface<FindCase> {};

// The account: ADMINISTRATEUR / Karim / "Ancien1" in clear.
TEST_P(ChusrFind, TheOldPasswordOpensTheNewOneForTheAccountOnly) {
  addAccount(kAdmin, QStringLiteral("Karim"), QStringLiteral("Ancien1"));
  open();
  const FindCase& c = GetParam();
  identify(QString::fromUtf8(c.role), QString::fromUtf8(c.login), QString::fromUtf8(c.old));
  EXPECT_EQ(enabled("pwd2"), c.found);
  if (c.found) {
    EXPECT_TRUE(prompts_.shown().empty());
    EXPECT_EQ(QApplication::focusWidget(), control(&window_, "pwd2"));
  } else {
    ASSERT_EQ(prompts_.shown().size(), 1u);
    EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Attention"));
    EXPECT_EQ(prompts_.shown()[0].text, kWrong);
    EXPECT_EQ(text("login"), QString::fromUtf8(c.login)) << "the boxes stay as they are";
    EXPECT_EQ(text("pwd"), QString::fromUtf8(c.old));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChusrFind,
    ::testing::Values(FindCase{"exact", "ADMINISTRATEUR", "Karim", "Ancien1", true},
                      FindCase{"login_other_case", "ADMINISTRATEUR", "KARIM", "ancien1", true},
                      FindCase{"login_leading_blanks", "ADMINISTRATEUR", "  karim", " ANCIEN1 ",
                               true},
                      FindCase{"login_prefix", "ADMINISTRATEUR", "Kari", "Ancien1", false},
                      FindCase{"other_role", "COMPTABLE", "Karim", "Ancien1", false},
                      FindCase{"wrong_old_password", "ADMINISTRATEUR", "Karim", "Ancien2", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Chusr, AfterAWrongOldPasswordItIsRetypedWithoutAutre) {
  addAccount(kAdmin, QStringLiteral("Karim"), QStringLiteral("Ancien1"));
  open();
  identify(kAdmin, QStringLiteral("Karim"), QStringLiteral("faux"));
  EXPECT_EQ(prompts_.texts(), QStringList{kWrong});
  // The right password in another letter case: leaving the box again repeats the search, now with
  // success, and adds no second message.
  type(&window_, "pwd", QStringLiteral("ancien1"));
  leave(&window_, "pwd");
  EXPECT_TRUE(enabled("pwd2"));
  EXPECT_EQ(prompts_.texts(), QStringList{kWrong});
}

TEST_F(Chusr, TheNewPasswordFollowsTheLengthAndConfirmationRules) {
  addAccount(kAdmin, QStringLiteral("Karim"), QStringLiteral("Ancien1"));
  open();
  identify(kAdmin, QStringLiteral("Karim"), QStringLiteral("Ancien1"));
  // Nine characters are typed but five count, because outer blanks are left out; the next try has
  // six and passes.
  type(&window_, "pwd2", QStringLiteral("  abcde  "));
  leave(&window_, "pwd2");
  EXPECT_FALSE(enabled("pwd1"));
  type(&window_, "pwd2", QStringLiteral("  abcdef  "));
  leave(&window_, "pwd2");
  ASSERT_TRUE(enabled("pwd1"));
  // The confirmation respects letter case, so ABCDEF fails against abcdef, while the trailing
  // blank of the next try does not count.
  type(&window_, "pwd1", QStringLiteral("ABCDEF"));
  leave(&window_, "pwd1");
  EXPECT_FALSE(enabled("valider"));
  type(&window_, "pwd1", QStringLiteral("abcdef "));
  leave(&window_, "pwd1");
  EXPECT_TRUE(enabled("valider"));
  EXPECT_EQ(prompts_.texts(), (QStringList{QStringLiteral("Minimum 6 caractères"),
                                           QStringLiteral("Conffirmation non valide ")}));
}

TEST_F(Chusr, OnlyTheFirstOfTwoIdenticalAccountsGetsTheNewPassword) {
  addAccount(QStringLiteral("COMPTABLE"), QStringLiteral("Karim"), QStringLiteral("Ancien1"));
  // This row and the next differ in id_dpt alone, which tells them apart when they are read back.
  addAccount(kAdmin, QStringLiteral("Karim"), QStringLiteral("Ancien1"), 4);
  addAccount(kAdmin, QStringLiteral("Karim"), QStringLiteral("Ancien1"), 5);
  open();
  identify(kAdmin, QStringLiteral("karim"), QStringLiteral("ancien1"));
  newPassword(QStringLiteral("Nouveau9"), QStringLiteral("Nouveau9"));
  click(&window_, "valider");
  EXPECT_TRUE(prompts_.shown().empty());
  expectWaiting();

  const auto rows = accounts();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].pwd, QStringLiteral("Ancien1")) << "another role";
  // Matched through passwordMatches and in other letter case, not compared as text, since the row
  // need not hold the new password in clear.
  EXPECT_TRUE(store::passwordMatches(u"nouveau9", rows[1].pwd));
  // The change touches the password alone: the login keeps its stored letter case although it was
  // typed in small letters, and the depot keeps its number.
  EXPECT_EQ(rows[1].login, QStringLiteral("Karim"));
  EXPECT_EQ(rows[1].id_dpt, 4);
  EXPECT_EQ(rows[2].pwd, QStringLiteral("Ancien1")) << "only the first match changes";
}

// Entries changed after they were accepted: "Valider" checks them again, writes nothing and
// keeps the window as it is.
using shell_tests::SpoiltCase;

class ChusrSpoilt : public Chusr, public ::testing::WithParamInterface<SpoiltCase> {};

TEST_P(ChusrSpoilt, ValiderFindingNothingOrAChangedPasswordWritesNothing) {
  addAccount(kAdmin, QStringLiteral("Karim"), QStringLiteral("Ancien1"));
  // A real second account, so that a changed login names an existing row and must still fail on
  // its password.
  addAccount(kAdmin, QStringLiteral("Leila"), QStringLiteral("Autre11"));
  open();
  identify(kAdmin, QStringLiteral("Karim"), QStringLiteral("Ancien1"));
  newPassword(QStringLiteral("Nouveau9"), QStringLiteral("Nouveau9"));
  ASSERT_TRUE(enabled("valider"));
  // Spoils an entry that was fully accepted. Valider is already enabled, so its own check is what
  // has to stop the write.
  GetParam().spoil(&window_);
  // Drops messages caused by the spoiling, so that the last one read below comes from the click.
  prompts_.forget();
  click(&window_, "valider");
  // Clicking leaves the box last used (its own check may speak first); "Valider" refuses.
  ASSERT_FALSE(prompts_.shown().empty());
  EXPECT_EQ(prompts_.shown().back().text, QString::fromUtf8(GetParam().message));
  EXPECT_EQ(accounts()[0].pwd, QStringLiteral("Ancien1"));
  EXPECT_EQ(accounts()[1].pwd, QStringLiteral("Autre11"));
  EXPECT_TRUE(enabled("valider")) << "the window stays as it is";
  EXPECT_FALSE(text("pwd1").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChusrSpoilt,
                         ::testing::Values(SpoiltCase{"login_changed_to_another_account",
                                                      [](QWidget* w) {
                                                        // This account has the password Autre11, but the old
                                                        // password box still holds Ancien1, so no row fits.
                                                        type(w, "login", QStringLiteral("Leila"));
                                                        leave(w, "login");
                                                      },
                                                      "Informations érronées"},
                                           SpoiltCase{"role_changed",
                                                      [](QWidget* w) {
                                                        // Login and old password still fit, but neither
                                                        // account has this role, so the search finds
                                                        // nothing.
                                                        choose(w, "user",
                                                               QStringLiteral("VENDEUR"));
                                                        leave(w, "login");
                                                      },
                                                      "Informations érronées"},
                                           SpoiltCase{"new_password_changed_after_its_confirmation",
                                                      [](QWidget* w) {
                                                        // Eight characters pass the length check, so it is
                                                        // the confirmation, still Nouveau9, that refuses the
                                                        // entry.
                                                        type(w, "pwd2", QStringLiteral("Nouveau8"));
                                                        leave(w, "pwd2");
                                                      },
                                                      "Conffirmation non valide "}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
