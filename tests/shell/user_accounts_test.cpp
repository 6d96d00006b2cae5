/*
 * Tests the account windows together instead of one by one. The first test opens each by its
 * registered name and checks that a modal window with the right caption appears. The second runs
 * creation, password change and depot change in turn on the same tables, then writes an audit row
 * to show that the logged-in user is still the one set at the start.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "app/windows.h"
#include "shell/audit.h"
#include "shell/chusr.h"
#include "shell/current_user.h"
#include "shell/cusr.h"
#include "shell/dptvnt.h"
#include "tests/shell/shell_test.h"
#include "tests/support/widget_driver.h"

namespace {

using testing_support::choose;
using testing_support::click;
using testing_support::leave;
using testing_support::type;

class Accounts : public shell_tests::ShellTest {};

// The menu items "Création Utlisateur" and "Changement Mot de passe" open their windows by
// name; "dptvnt" and "init" are known by name only.
TEST_F(Accounts, EachWindowOpensModalByItsName) {
  // Fills the fixture's empty registry with the real windows, so open() below builds them by name.
  app::registerShellWindows(registry_);
  const std::vector<std::pair<QString, QString>> windows{
      {QStringLiteral("cusr"), QStringLiteral("Création_utilisateur")},
      {QStringLiteral("chusr"), QStringLiteral("Changement mot de passe")},
      {QStringLiteral("dptvnt"), QStringLiteral("Changement Dépôt Vendeur")},
      {QStringLiteral("init"), QStringLiteral("Crédits clients")}};
  for (const auto& [name, caption] : windows) {
    QString opened;
    QString title;
    // open() does not return while its modal window is up, so the checks have to run from a timer
    // inside that window's event loop.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      // The timer may fire before the window is up; it then simply tries again on the next round.
      if (modal == nullptr) return;
      // Stopped before the window is closed, so each window is handled once.
      driver.stop();
      opened = modal->objectName();
      title = modal->windowTitle();
      // Ends the modal loop; without it open() would never return and the test would hang.
      modal->close();
    });
    // An interval of 0 fires each time the event loop has nothing else to do.
    driver.start(0);
    EXPECT_TRUE(registry_.open(name, nullptr)) << name.toStdString();
    EXPECT_EQ(opened, name);
    EXPECT_EQ(title, caption);
  }
}

TEST_F(Accounts, TheWindowsLeaveTheLoggedInUserToTheNextAuditRow) {
  // This user differs from the accounts handled below, so a window that replaced the current user
  // would be noticed.
  shell::setCurrentUser(QStringLiteral("COMPTABLE"), QStringLiteral("ali"));
  // The password and depot changes further down both work on this row, which starts without a
  // depot.
  addAccount(QStringLiteral("VENDEUR"), QStringLiteral("Said"), QStringLiteral("comptoir"), 0);
  store::dpt depot;
  depot.id_dpt = 3;
  depot.lib_dpt = QStringLiteral("MAGASIN A");
  data_.append(QStringLiteral("dpt"), depot);

  {
    // Each window lives in its own block and is destroyed before the next one opens.
    shell::CusrWindow w;
    testing_support::showActive(&w);
    click(&w, "nouveau");
    choose(&w, "user", QStringLiteral("ADMINISTRATEUR"));
    type(&w, "login", QStringLiteral("boss"));
    leave(&w, "login");
    type(&w, "pwd", QStringLiteral("patron1"));
    leave(&w, "pwd");
    type(&w, "pwd1", QStringLiteral("patron1"));
    leave(&w, "pwd1");
    click(&w, "valider");
  }
  {
    shell::ChusrWindow w;
    testing_support::showActive(&w);
    click(&w, "autre");
    choose(&w, "user", QStringLiteral("VENDEUR"));
    type(&w, "login", QStringLiteral("Said"));
    leave(&w, "login");
    type(&w, "pwd", QStringLiteral("comptoir"));
    leave(&w, "pwd");
    // The new password goes into "pwd2" and its confirmation into "pwd1", in that order.
    type(&w, "pwd2", QStringLiteral("caisse22"));
    leave(&w, "pwd2");
    type(&w, "pwd1", QStringLiteral("caisse22"));
    leave(&w, "pwd1");
    click(&w, "valider");
  }
  {
    shell::DptvntWindow w;
    testing_support::showActive(&w);
    click(&w, "nouveau");
    choose(&w, "user", QStringLiteral("VENDEUR"));
    choose(&w, "login", QStringLiteral("Said"));
    choose(&w, "lib_dpt", QStringLiteral("MAGASIN A"));
    click(&w, "valider");
  }
  EXPECT_TRUE(prompts_.shown().empty());
  const auto rows = data_.rows<store::usr>(QStringLiteral("usr"));
  // One row was there before and one was created; the other two windows changed a row instead of
  // adding one.
  ASSERT_EQ(rows.size(), 2u) << "the three windows did their work";
  // The depot went from 0 to 3, the id of "MAGASIN A".
  EXPECT_EQ(rows[0].id_dpt, 3);
  EXPECT_EQ(rows[1].login, QStringLiteral("boss"));

  EXPECT_EQ(shell::currentUser().ruser, QStringLiteral("COMPTABLE"));
  EXPECT_EQ(shell::currentUser().rlogin, QStringLiteral("ali"));
  // Checked before the audit call, so the single row found afterwards can only come from that
  // call.
  EXPECT_TRUE(data_.rows<store::esp>(QStringLiteral("esp")).empty()) << "they record nothing";
  shell::appendAudit(data_.db(), QStringLiteral("Ajout client :GARAGE ATLAS"));
  const auto journal = data_.rows<store::esp>(QStringLiteral("esp"));
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].user, QStringLiteral("COMPTABLE"));
  EXPECT_EQ(journal[0].login, QStringLiteral("ali"));
}

}  // namespace
