/*
 * Drives the user creation window the way a user would, control by control, and checks what gets
 * enabled, where the focus goes, what is prompted and which account rows are stored. The fixture
 * owns one window and two depots; its entry helper walks from "nouveau" to the confirmation, and
 * the tests take over from there. A test adds its own accounts first, then calls open(), which
 * shows the window and clears the prompts, so later prompt checks start from nothing. The
 * parameterised suites run one entry with varying password, confirmation or late change.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "shell/cusr.h"
#include "store/password.h"
#include "tests/shell/shell_test.h"
#include "tests/support/widget_driver.h"

namespace {

using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::leave;
using testing_support::type;

// Title shared by the refusals of a single box and those of "valider".
const QString kAttention = QStringLiteral("Attention");

// The window is a member of the base class, so it is already built when this constructor body adds
// the depots. They still reach the depot list because they are in the table before open() shows
// the window.
class Cusr : public shell_tests::AccountWindowTest<shell::CusrWindow> {
 protected:
  Cusr() {
    addDepot(3, QStringLiteral("MAGASIN A"));
    // The blanks on both sides are deliberate data: the seller test picks this depot without its
    // closing blank and still expects id 7 in the stored row.
    addDepot(7, QStringLiteral("  MAGASIN B "));
  }

  // "Nouveau", then role, login, password and confirmation, each left as the user does.
  void enter(const QString& role, const QString& login, const QString& pwd, const QString& pwd1) {
    click(&window_, "nouveau");
    choose(&window_, "user", role);
    type(&window_, "login", login);
    leave(&window_, "login");
    type(&window_, "pwd", pwd);
    leave(&window_, "pwd");
    // A refused password leaves "pwd1" disabled, so the walk stops here and keeps the focus and
    // the prompts as the refusal left them. With "abc" the confirmation argument is therefore
    // never used.
    if (!enabled("pwd1")) return;
    type(&window_, "pwd1", pwd1);
    leave(&window_, "pwd1");
  }

  // isHidden() tells whether the control itself was hidden, whereas isVisible() would also depend
  // on its window being on screen.
  bool shown(const char* name) { return !control(&window_, name)->isHidden(); }
  QString text(const char* name) { return control<QLineEdit>(&window_, name)->text(); }

  // The resting state, expected after opening, after a successful "valider" and after "annuler"
  // alike. The checks are EXPECTs, so a failure here is reported but the calling test goes on.
  void expectWaiting() {
    for (const char* name : {"user", "login", "pwd", "pwd1", "valider"}) {
      EXPECT_FALSE(enabled(name)) << name;
    }
    EXPECT_TRUE(enabled("nouveau"));
    EXPECT_TRUE(enabled("annuler"));
    // Index -1 is a combo box with nothing chosen; 0 would mean the first role is preselected.
    EXPECT_EQ(control<QComboBox>(&window_, "user")->currentIndex(), -1);
    // A null QString compares equal to an empty one, so this holds for a cleared box.
    for (const char* name : {"login", "pwd", "pwd1"}) EXPECT_EQ(text(name), QString()) << name;
    EXPECT_FALSE(shown("lib_dpt"));
    EXPECT_FALSE(shown("label_dpt"));
  }
};

TEST_F(Cusr, OpensWaitingForNouveau) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Création_utilisateur"));
  // The hint combines the minimise and the maximise bit, so the result is false only when both are
  // off.
  EXPECT_FALSE(window_.windowFlags() & Qt::WindowMinMaxButtonsHint);
  auto* role = control<QComboBox>(&window_, "user");
  ASSERT_EQ(role->count(), 3);
  EXPECT_EQ(role->itemText(0), QStringLiteral("ADMINISTRATEUR"));
  EXPECT_EQ(role->itemText(2), QStringLiteral("VENDEUR"));
  EXPECT_FALSE(role->isEditable());
  EXPECT_EQ(control<QLineEdit>(&window_, "pwd")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(control<QLineEdit>(&window_, "pwd1")->echoMode(), QLineEdit::Password);
  QWidget* pwd = control(&window_, "pwd");
  // The hint returns the code of the masking character as an int; passing the box lets a style set
  // on that box answer.
  EXPECT_EQ(pwd->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, pwd), u'*');
  EXPECT_EQ(control<QLabel>(&window_, "label_dpt")->text(),
            QStringLiteral("Dépôt de Vente.................................."));
  expectWaiting();

  click(&window_, "nouveau");
  EXPECT_TRUE(enabled("user"));
  EXPECT_EQ(QApplication::focusWidget(), control(&window_, "user"));
  // Choosing a role is enough to move the focus to the login, with no separate leave().
  choose(&window_, "user", QStringLiteral("COMPTABLE"));
  EXPECT_EQ(QApplication::focusWidget(), control(&window_, "login"));
  leave(&window_, "login");
  EXPECT_FALSE(enabled("pwd")) << "a blank login enables nothing";
  // Three blanks count as an empty login: "pwd" stays disabled, and the last check shows that
  // neither attempt raised a prompt.
  type(&window_, "login", QStringLiteral("   "));
  leave(&window_, "login");
  EXPECT_FALSE(enabled("pwd"));
  EXPECT_TRUE(prompts_.shown().empty());
}

// During an entry Tab and Shift+Tab go round the boxes and "Valider", never to "Nouveau" or
// "Annuler"; a password refused keeps the focus; once stored the focus is on "Nouveau".
TEST_F(Cusr, TheKeyboardNeverReachesNouveauOrAnnulerDuringAnEntry) {
  open();
  // "abc" has three characters, so enter() returns before the confirmation and the empty last
  // argument is not typed.
  enter(QStringLiteral("COMPTABLE"), QStringLiteral("karim"), QStringLiteral("abc"), {});
  EXPECT_EQ(prompts_.texts(), QStringList{shell::kTooShort});
  EXPECT_EQ(QApplication::focusWidget(), control(&window_, "pwd"));
  // Drops the refusal just checked, so the empty list expected further down covers only the
  // corrected entry and the tab rounds.
  prompts_.forget();
  // The confirmation below can match only if this text replaces "abc" instead of being added to
  // it.
  type(&window_, "pwd", QStringLiteral("secret1"));
  leave(&window_, "pwd");
  type(&window_, "pwd1", QStringLiteral("secret1"));
  leave(&window_, "pwd1");
  ASSERT_EQ(QApplication::focusWidget(), control(&window_, "valider"));
  // One round with Tab, one with Shift+Tab. Finding "login" among the controls reached proves that
  // the focus really moved; without it a stuck focus would satisfy the two negative checks.
  for (const bool back : {false, true}) {
    const QStringList reached = tabRound(back);
    EXPECT_TRUE(reached.contains(QStringLiteral("login"))) << "the focus went round";
    EXPECT_FALSE(reached.contains(QStringLiteral("nouveau"))) << back;
    EXPECT_FALSE(reached.contains(QStringLiteral("annuler"))) << back;
  }
  // Passing through the boxes again must neither alter the entry nor raise a prompt.
  EXPECT_EQ(text("login"), QStringLiteral("karim"));
  EXPECT_TRUE(prompts_.shown().empty());
  click(&window_, "valider");
  EXPECT_EQ(accounts().size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), control(&window_, "nouveau"));
  // A single Tab from "nouveau" is enough to reach "annuler" once the entry is stored.
  EXPECT_TRUE(tabRound(false, 1).contains(QStringLiteral("annuler"))) << "no entry, no bar";
}

// The name becomes part of the generated test name, so it must be unique in its suite and made of
// letters, digits and underscores.
struct LengthCase {
  const char* name;
  const char* pwd;
  bool accepted;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the struct. It makes a failure show the case name instead of raw bytes.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam() to a fixture that already derives from a test class;
// TestWithParam would bring in a second one.
class CusrLength : public Cusr, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(CusrLength, APasswordNeedsSixCharactersWithoutItsOuterBlanks) {
  open();
  click(&window_, "nouveau");
  choose(&window_, "user", QStringLiteral("COMPTABLE"));
  type(&window_, "login", QStringLiteral("Nadia"));
  leave(&window_, "login");
  type(&window_, "pwd", QString::fromUtf8(GetParam().pwd));
  leave(&window_, "pwd");
  // Length is counted after trimming: "  abc123  " is ten characters long but counts as six and
  // passes, while "   abc12   " is eleven long, counts as five and is refused.
  EXPECT_EQ(enabled("pwd1"), GetParam().accepted);
  if (GetParam().accepted) {
    EXPECT_TRUE(prompts_.shown().empty());
    EXPECT_EQ(QApplication::focusWidget(), control(&window_, "pwd1")) << "Tab goes on to it";
  } else {
    // An empty password also ends up here with a message, unlike an empty login, which is passed
    // over silently.
    ASSERT_EQ(prompts_.shown().size(), 1u);
    EXPECT_EQ(prompts_.shown()[0].title, kAttention);
    EXPECT_EQ(prompts_.shown()[0].text, QStringLiteral("Minimum 6 caractères"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CusrLength,
                         ::testing::Values(LengthCase{"six", "abc123", true},
                                           LengthCase{"six_in_blanks", "  abc123  ", true},
                                           LengthCase{"five", "abc12", false},
                                           LengthCase{"five_in_blanks", "   abc12   ", false},
                                           LengthCase{"empty", "", false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ConfirmationCase {
  const char* name;
  const char* pwd1;
  bool accepted;
};

void PrintTo(const ConfirmationCase& c, std::ostream* os) { *os << c.name; }

// Each case varies the confirmation only; role, login and password stay the same.
class CusrConfirmation : public Cusr, public ::testing::WithParamInterface<ConfirmationCase> {};

TEST_P(CusrConfirmation, TheConfirmationEqualsThePasswordCaseCountingBlanksNot) {
  open();
  // The password itself carries a leading blank, so even the plain "Secret7" case shows that
  // blanks are dropped on the password's side too.
  enter(QStringLiteral("COMPTABLE"), QStringLiteral("Nadia"), QStringLiteral(" Secret7"),
        QString::fromUtf8(GetParam().pwd1));
  EXPECT_EQ(enabled("valider"), GetParam().accepted);
  if (GetParam().accepted) {
    EXPECT_TRUE(prompts_.shown().empty());
  } else {
    ASSERT_EQ(prompts_.shown().size(), 1u);
    EXPECT_EQ(prompts_.shown()[0].title, kAttention);
    // The text is compared exactly, its closing blank included.
    EXPECT_EQ(prompts_.shown()[0].text, QStringLiteral("Conffirmation non valide "));
  }
}

// "SECRET7" shows that case counts, and "Secret" that a matching beginning is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, CusrConfirmation,
                         ::testing::Values(ConfirmationCase{"same", "Secret7", true},
                                           ConfirmationCase{"same_in_blanks", "  Secret7  ", true},
                                           ConfirmationCase{"other_case", "SECRET7", false},
                                           ConfirmationCase{"prefix", "Secret", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Cusr, ASellerThenAnAccountantInOneWindowTheAccountantHasNoDepot) {
  open();
  // The upper-case confirmation is refused on purpose. Its prompt is not forgotten, so it is the
  // one still counted at the end of the test.
  enter(QStringLiteral("VENDEUR"), QStringLiteral("SaId"), QStringLiteral("comptoir"),
        QStringLiteral("COMPTOIR"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Conffirmation non valide ")});
  EXPECT_FALSE(shown("lib_dpt")) << "no depot before the confirmation is accepted";
  type(&window_, "pwd1", QStringLiteral("comptoir"));
  leave(&window_, "pwd1");
  EXPECT_FALSE(enabled("valider")) << "a seller needs a depot first";
  ASSERT_TRUE(shown("lib_dpt") && shown("label_dpt"));
  auto* depots = control<QComboBox>(&window_, "lib_dpt");
  ASSERT_EQ(depots->count(), 2);
  // The seller has to pick a depot: the list is filled but nothing is preselected.
  EXPECT_EQ(depots->currentIndex(), -1);
  // The item keeps its leading blanks but not the closing one of the stored name "  MAGASIN B ".
  choose(&window_, "lib_dpt", QStringLiteral("  MAGASIN B"));
  leave(&window_, "lib_dpt");
  ASSERT_TRUE(enabled("valider"));
  click(&window_, "valider");
  // Storing resets the window, which hides the depot list again before the accountant is entered.
  expectWaiting();

  enter(QStringLiteral("COMPTABLE"), QStringLiteral("Nadia"), QStringLiteral("bureau1"),
        QStringLiteral("bureau1"));
  EXPECT_FALSE(shown("lib_dpt")) << "only a seller chooses a depot";
  click(&window_, "valider");
  expectWaiting();
  // Still the one refusal from the seller's first confirmation, so neither "valider" prompted.
  EXPECT_EQ(prompts_.shown().size(), 1u);

  const auto rows = accounts();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].user, QStringLiteral("VENDEUR"));
  EXPECT_EQ(rows[0].login, QStringLiteral("SaId")) << "kept as typed";
  EXPECT_EQ(rows[0].id_dpt, 7) << "the depot found by its trimmed name";
  EXPECT_TRUE(store::isHashedPassword(rows[0].pwd));
  // Checking a stored password ignores case and outer blanks, although the confirmation box
  // insisted on the same case.
  EXPECT_TRUE(store::passwordMatches(u" COMPTOIR ", rows[0].pwd));
  EXPECT_EQ(rows[1].user, QStringLiteral("COMPTABLE"));
  EXPECT_EQ(rows[1].login, QStringLiteral("Nadia"));
  // An account without a depot is stored with depot id 0.
  EXPECT_EQ(rows[1].id_dpt, 0);
  EXPECT_TRUE(store::isHashedPassword(rows[1].pwd));
}

TEST_F(Cusr, AnAccountThatExistsAlreadyIsAddedAgainWithoutAMessage) {
  // Stored directly and in plain text, which lets the test recognise the old row by its password
  // afterwards.
  addAccount(QStringLiteral("ADMINISTRATEUR"), QStringLiteral("Karim"), QStringLiteral("ancien1"));
  open();
  enter(QStringLiteral("ADMINISTRATEUR"), QStringLiteral("Karim"), QStringLiteral("nouveau1"),
        QStringLiteral("nouveau1"));
  click(&window_, "valider");
  EXPECT_TRUE(prompts_.shown().empty());
  const auto rows = accounts();
  ASSERT_EQ(rows.size(), 2u);
  // The old row keeps its password, so the entry was appended and did not overwrite the account of
  // the same role and login.
  EXPECT_EQ(rows[0].pwd, QStringLiteral("ancien1"));
  EXPECT_EQ(rows[1].login, QStringLiteral("Karim"));
}

TEST_F(Cusr, AnnulerEmptiesTheEntryAndHidesTheDepotsWithoutWriting) {
  open();
  enter(QStringLiteral("VENDEUR"), QStringLiteral("Said"), QStringLiteral("comptoir"),
        QStringLiteral("comptoir"));
  choose(&window_, "lib_dpt", QStringLiteral("MAGASIN A"));
  // Makes sure that "annuler" abandons an entry that was ready to be stored, not a half-filled
  // one.
  ASSERT_TRUE(enabled("valider"));
  click(&window_, "annuler");
  expectWaiting();
  EXPECT_TRUE(prompts_.shown().empty());
  EXPECT_TRUE(accounts().empty());
}

// What was accepted box by box may have been changed before "Valider": the whole entry is
// checked again and a refusal writes nothing and keeps the window as it is.
using shell_tests::SpoiltCase;

class CusrSpoilt : public Cusr, public ::testing::WithParamInterface<SpoiltCase> {};

TEST_P(CusrSpoilt, ValiderChecksTheWholeEntryAgain) {
  open();
  enter(QStringLiteral("COMPTABLE"), QStringLiteral("Nadia"), QStringLiteral("bureau1"),
        QStringLiteral("bureau1"));
  ASSERT_TRUE(enabled("valider"));
  // Runs once "valider" is enabled, so each change comes after the checks made box by box.
  GetParam().spoil(&window_);
  // A change may prompt by itself when its box is left; forgetting that leaves the answer of
  // "valider" as the last prompt.
  prompts_.forget();
  click(&window_, "valider");
  // Must be an ASSERT, since back() on an empty list is undefined.
  ASSERT_FALSE(prompts_.shown().empty());
  EXPECT_EQ(prompts_.shown().back().title, kAttention);
  EXPECT_EQ(prompts_.shown().back().text, QString::fromUtf8(GetParam().message));
  EXPECT_TRUE(accounts().empty());
  EXPECT_TRUE(enabled("valider")) << "the window stays as it was";
  EXPECT_FALSE(text("pwd1").isEmpty());
}

// The lambdas capture nothing, as SpoiltCase stores a plain function pointer. The last two cases
// change a control without a leave() after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CusrSpoilt,
    ::testing::Values(SpoiltCase{"password_changed_after_its_confirmation",
                                 [](QWidget* w) {
                                   type(w, "pwd", QStringLiteral("bureau2"));
                                   leave(w, "pwd");
                                 },
                                 "Conffirmation non valide "},
                      SpoiltCase{"password_shortened",
                                 [](QWidget* w) {
                                   // "bur" is both too short and different from the confirmation
                                   // "bureau1"; the length message is the one expected.
                                   type(w, "pwd", QStringLiteral("bur"));
                                   leave(w, "pwd");
                                 },
                                 "Minimum 6 caractères"},
                      SpoiltCase{"seller_without_a_depot",
                                 [](QWidget* w) { choose(w, "user", QStringLiteral("VENDEUR")); },
                                 "Choisissez le dépôt de vente du vendeur."},
                      SpoiltCase{"login_blanked",
                                 [](QWidget* w) { type(w, "login", QStringLiteral("   ")); },
                                 "Tapez le nom de l'utilisateur."}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Cusr, ADepotRemovedSinceItWasChosenIsRefused) {
  open();
  enter(QStringLiteral("VENDEUR"), QStringLiteral("Said"), QStringLiteral("comptoir"),
        QStringLiteral("comptoir"));
  choose(&window_, "lib_dpt", QStringLiteral("MAGASIN A"));
  auto depots = data_.db().open<store::dpt>();
  // Deletes the depot behind the window's back: the list still shows "MAGASIN A" while the table
  // no longer has id 3.
  data_.db().write([&] { depots.deleteWhere(store::where(&store::dpt::id_dpt, 3)); });
  click(&window_, "valider");
  ASSERT_EQ(prompts_.texts(),
            QStringList{
                QStringLiteral("Le dépôt « MAGASIN A » n'existe plus : choisissez-en un autre.")});
  EXPECT_TRUE(accounts().empty());
}

}  // namespace
