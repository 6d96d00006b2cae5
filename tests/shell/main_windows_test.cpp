/*
 * Checks the windows a user works from after logging in: which main window and menu bar a role
 * gets, the captions, the exit label, the seller's buttons and the search chooser. Windows are
 * opened by name through the fixture's registry, which starts empty. A test fills it with the real
 * windows or with recorders that note the name and parent of each opening, and does so before
 * building the window under test. Quitting is counted in quits_ instead of ending the run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "app/windows.h"
#include "shell/current_user.h"
#include "shell/parent.h"
#include "shell/parentc.h"
#include "shell/rech.h"
#include "shell/usr.h"
#include "tests/shell/shell_test.h"
#include "tests/support/widget_driver.h"

namespace {

using testing_support::click;
using testing_support::control;

class MainWindows : public shell_tests::ShellTest {
 protected:
  // Returns the visible main window, or null when there is none. With two of them the test fails,
  // and the later one found is returned.
  QMainWindow* mainWindow() {
    QMainWindow* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) {
        EXPECT_EQ(found, nullptr) << "two main windows";
        found = m;
      }
    }
    return found;
  }
};

// The stored role is the text in the account row, the chosen one is what the user picks at login.
// They are kept apart because they may differ in case.
struct RoleCase {
  const char* stored;
  const char* chosen;
  const char* window;
  const char* bar;  // "" for none
};

void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.stored; }

class MainWindowOfRole : public MainWindows, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(MainWindowOfRole, TheLoginOpensTheRolesMainWindowMaximised) {
  const RoleCase& c = GetParam();
  // Has to come before the login, which finds the main window through the registry.
  app::registerShellWindows(registry_);
  addAccount(QString::fromUtf8(c.stored), QStringLiteral("Karim"), QStringLiteral("Secret7"));
  shell::UsrWindow login;
  testing_support::showActive(&login);
  testing_support::choose(&login, "user", QString::fromUtf8(c.chosen));
  // Login and password are typed in lower case against "Karim" and "Secret7", so the login has to
  // ignore case.
  testing_support::type(&login, "login", QStringLiteral("karim"));
  testing_support::leave(&login, "login");
  testing_support::type(&login, "pwd", QStringLiteral("secret7"));
  // Leaving the password box completes the login; there is no button to press.
  testing_support::leave(&login, "pwd");

  QMainWindow* main = mainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(login.isVisible());
  EXPECT_EQ(main->objectName(), QString::fromUtf8(c.window));
  EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
  EXPECT_FALSE(main->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(main->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(main->windowFlags() & Qt::WindowMaximizeButtonHint);
  // findChild() only looks, whereas QMainWindow::menuBar() would create an empty bar if there were
  // none and so hide the difference.
  const QMenuBar* bar = main->findChild<QMenuBar*>();
  if (*c.bar) {
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), QString::fromUtf8(c.bar));
    EXPECT_EQ(main->menuBar(), bar);
  } else {
    // An empty bar is accepted as well as none, since asking a main window for its bar creates
    // one.
    EXPECT_TRUE(bar == nullptr || bar->actions().isEmpty());
  }
  // close() returns false when the window ignores the close event, so a request from code or the
  // keyboard is refused too.
  EXPECT_FALSE(main->close()) << "no close box";
  EXPECT_TRUE(main->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Roles, MainWindowOfRole,
    ::testing::Values(RoleCase{"ADMINISTRATEUR", "ADMINISTRATEUR", "parent", "menu"},
                      RoleCase{"COMPTABLE", "COMPTABLE", "parent", "menu1"},
                      RoleCase{"VENDEUR", "VENDEUR", "parentc", ""},
                      // Only a role stored exactly as ADMINISTRATEUR gets `menu`.
                      RoleCase{"Administrateur", "ADMINISTRATEUR", "parent", "menu1"}));

TEST_F(MainWindows, CaptionsShowTheLoginWithoutItsBlanks) {
  // "ali" with 17 blanks makes 20 characters; the caption must show just the three letters.
  shell::setCurrentUser(QStringLiteral("COMPTABLE"), QStringLiteral("ali") + QString(17, u' '));
  shell::ParentWindow parent;
  EXPECT_EQ(parent.windowTitle(), QStringLiteral("Utilisateur Courant: ali"));
  // Changing the window state must not bring the blanks back into the caption.
  parent.showMinimized();
  parent.showMaximized();
  EXPECT_EQ(parent.windowTitle(), QStringLiteral("Utilisateur Courant: ali"));
  EXPECT_EQ(parent.menuBar()->objectName(), QStringLiteral("menu1"));

  shell::setCurrentUser(QStringLiteral("VENDEUR"), QStringLiteral("ali") + QString(17, u' '));
  shell::ParentcWindow seller;
  EXPECT_EQ(seller.windowTitle(), QStringLiteral("VESTRAN ORBILAN") + QString(51, u' ') +
                                      QStringLiteral("<<< Utilisateur Courant: ali >>>"));
}

TEST_F(MainWindows, SortieTurnsBrightRedUnderTheMouseAndNoLeavesTheWindowAsItWas) {
  shell::setCurrentUser(QStringLiteral("ADMINISTRATEUR"), QStringLiteral("Karim"));
  shell::ParentWindow parent;
  testing_support::showActive(&parent);
  auto* exit = control<QLabel>(&parent, "sortie");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->text(), QStringLiteral("SORTIE"));
  EXPECT_EQ(control<QLabel>(&parent, "titre")->text(), QStringLiteral("GESTION ORBILAN"));
  // BitmapCursor is the shape Qt reports for a cursor made from an image.
  EXPECT_EQ(exit->cursor().shape(), Qt::BitmapCursor);
  // Reads the palette afresh at each call, so the same lambda serves before and after the mouse
  // moves.
  auto colour = [&] { return exit->palette().color(QPalette::WindowText); };
  EXPECT_EQ(colour(), QColor(128, 64, 64));

  QTest::mouseMove(exit, exit->rect().center());
  EXPECT_EQ(colour(), QColor(255, 0, 0));
  // No answer has been scripted yet and the confirmation comes back as No: one prompt, no quit,
  // window still open.
  click(&parent, "sortie");
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Quitter"));
  EXPECT_EQ(prompts_.shown()[0].text,
            QStringLiteral("Voulez-Vous vraiment quitter l'application...?"));
  EXPECT_EQ(quits_, 0);
  EXPECT_TRUE(parent.isVisible());
  EXPECT_EQ(colour(), QColor(255, 0, 0)) << "red until the mouse is over the background";

  QWidget* background = parent.centralWidget();
  // A point near the left edge at half height, on the background and away from the label. It takes
  // this move to restore the colour; answering the prompt did not.
  QTest::mouseMove(background, QPoint(5, background->height() / 2));
  EXPECT_EQ(colour(), QColor(128, 64, 64));

  // From here the confirmation gets a Yes, which raises quits_ from 0 to 1.
  prompts_.answer(true);
  click(&parent, "sortie");
  EXPECT_EQ(quits_, 1);
}

TEST_F(MainWindows, SellerButtonsOpenTheirWindowsAndWaitForTheirIssueWhenMissing) {
  // Only the targets of "vente" and "recherche" are registered, so these buttons can be told apart
  // from those whose window is missing.
  record(QStringLiteral("compt"));
  record(QStringLiteral("rech"));
  shell::setCurrentUser(QStringLiteral("VENDEUR"), QStringLiteral("Said"));
  shell::ParentcWindow seller;
  testing_support::showActive(&seller);
  const char* names[] = {"vente", "retour", "vente_client", "recherche", "quitter"};
  const char* captions[] = {"VENTE", "RETOUR", "VENTE_CLIENT", "RECHERCHE", "QUITTER"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(control<QPushButton>(&seller, names[i])->text(), QString::fromUtf8(captions[i]));
  }
  EXPECT_TRUE(control(&seller, "vente")->isEnabled());
  EXPECT_FALSE(control(&seller, "retour")->isEnabled()) << "ret_bon is not registered";
  EXPECT_FALSE(control(&seller, "vente_client")->isEnabled());
  // Quitting opens no registered window, so this button does not depend on the registry.
  EXPECT_TRUE(control(&seller, "quitter")->isEnabled());

  click(&seller, "vente");
  click(&seller, "recherche");
  EXPECT_EQ(opened_, (QStringList{"compt", "rech"}));
  // The seller window passes itself as the parent of what it opens.
  EXPECT_EQ(openedIn_, (QList<QWidget*>{&seller, &seller}));
  // From the keyboard too: Enter on a focused button presses it.
  control(&seller, "vente")->setFocus();
  QTest::keyClick(control(&seller, "vente"), Qt::Key_Return);
  // The two clicks made two openings; the key press adds the third.
  EXPECT_EQ(opened_.size(), 3);

  click(&seller, "quitter");
  EXPECT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(quits_, 0);
  EXPECT_TRUE(seller.isVisible());
}

// Both recorders are registered before the chooser is built. It stays open after a choice, so the
// second button can be clicked without reopening it.
TEST_F(MainWindows, TheSearchChooserOpensOneLookUpAfterTheOther) {
  record(QStringLiteral("rechpce"));
  record(QStringLiteral("rechpcenom"));
  shell::RechWindow rech;
  testing_support::showActive(&rech);
  EXPECT_EQ(rech.windowTitle(), QStringLiteral("Option de recherche"));
  EXPECT_EQ(control<QPushButton>(&rech, "par_ref")->text(), QStringLiteral("Par Réf./Code"));
  EXPECT_EQ(control<QPushButton>(&rech, "par_nom")->text(), QStringLiteral("Par Nom_Pièce"));
  click(&rech, "par_ref");
  click(&rech, "par_nom");
  EXPECT_EQ(opened_, (QStringList{"rechpce", "rechpcenom"}));
  EXPECT_EQ(openedIn_, (QList<QWidget*>{&rech, &rech}));
  EXPECT_TRUE(rech.isVisible());
}

// Nothing is recorded here, so the registry is empty and both buttons have no window to open.
TEST_F(MainWindows, LookUpButtonsAreDisabledUntilTheirWindowsExist) {
  shell::RechWindow rech;
  EXPECT_FALSE(control(&rech, "par_ref")->isEnabled());
  EXPECT_FALSE(control(&rech, "par_nom")->isEnabled());
}

}  // namespace
