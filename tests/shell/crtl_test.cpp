/*
 * Opens the journal window on a temporary database and presses its preview button, checking what
 * reaches the output and the prompts. The rows come from appendAudit, and each press must read
 * them again without adding one. The window finds its database, output and prompts through
 * program-wide setters, so the fixture sets them before a window is made and clears them
 * afterwards. The last test opens the window by name through the registry, as a modal.
 */
#include "shell/crtl.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/windows.h"
#include "reports/output.h"
#include "shell/audit.h"
#include "shell/current_user.h"
#include "shell/window_registry.h"
#include "store/database.h"
#include "tests/support/temp_folder.h"
#include "ui/environment.h"
#include "ui/scripted_prompts.h"

namespace {

class CrtlWindow : public testing::Test {
 protected:
  void SetUp() override {
    // The journal table must exist before appendAudit or the window can use it.
    db_.create<store::esp>();
    ui::setData(&db_);
    reports::setOutput(&output_);
    ui::setPrompts(&prompts_);
    shell::setCurrentUser(QStringLiteral("COMPTABLE"), QStringLiteral("ali"));
  }
  // The setters were given pointers to members, so these are cleared before the members are
  // destroyed.
  void TearDown() override {
    reports::setOutput(nullptr);
    ui::setPrompts(nullptr);
    ui::setData(nullptr);
    shell::setCurrentUser({}, {});
  }

  // Must stay above db_, which takes its path when built; members are destroyed in reverse, so the
  // folder also outlives the database.
  testing_support::TempFolder folder_;
  store::Database db_{folder_.path(), {.syncToDisk = false}};
  reports::PdfOutput output_;
  ui::ScriptedPrompts prompts_;
};

TEST_F(CrtlWindow, EachPressPrintsTheWholeJournalAndAppendsNothing) {
  shell::appendAudit(db_, QStringLiteral("Facture d'achat N°: "), 7);
  shell::appendAudit(db_, QStringLiteral("Bon de vente N° :"), 12);

  shell::Crtl window;
  window.show();
  EXPECT_EQ(window.windowTitle(), "CONTROL");
  EXPECT_FALSE(window.windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  auto* apercu = window.findChild<QPushButton*>(QStringLiteral("apercu"));
  ASSERT_NE(apercu, nullptr);
  EXPECT_EQ(apercu->text(), "Aperçu");
  ASSERT_TRUE(apercu->isEnabled());

  apercu->click();
  shell::appendAudit(db_, QStringLiteral("Ajout client :GARAGE ATLAS"));  // between two presses
  apercu->click();

  ASSERT_EQ(output_.prints().size(), 2u);
  EXPECT_EQ(output_.prints()[0].layout, "ESP");
  EXPECT_TRUE(output_.prints()[0].html.contains(QStringLiteral("Bon de vente N° :12")));
  EXPECT_FALSE(output_.prints()[0].html.contains(QStringLiteral("GARAGE ATLAS")));
  EXPECT_TRUE(output_.prints()[1].html.contains(QStringLiteral("GARAGE ATLAS")))
      << "the second press reads the journal again";
  // All three rows are the test's own.
  EXPECT_EQ(db_.open<store::esp>().size(), 3) << "printing records nothing";
}

TEST_F(CrtlWindow, UnreadableJournalIsToldAndNothingPrinted) {
  // Removes the table's file under the open database, so that reading fails when the button is
  // pressed.
  QFile::remove(db_.pathOf(QStringLiteral("esp")));

  shell::Crtl window;
  window.show();
  // Drops prompts from opening the window, so the count below covers the press alone.
  prompts_.forget();
  window.findChild<QPushButton*>(QStringLiteral("apercu"))->click();

  EXPECT_TRUE(output_.prints().empty());
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, "Avertissement");
  EXPECT_TRUE(prompts_.shown()[0].text.startsWith("Le journal des opérations ne peut pas être lu"));
}

// The menu item "Contrôl" opens the window by its name, modal.
TEST_F(CrtlWindow, OpensModalByItsNameThroughTheRegistry) {
  shell::WindowRegistry registry;
  app::registerShellWindows(registry);
  ASSERT_TRUE(registry.has(QStringLiteral("crtl")));

  QString opened;
  QTimer driver;
  // open() does not return while the modal is up, so a timer works the window from inside its
  // event loop. It fires repeatedly until a modal appears.
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    // Stopped first, so that events handled during the click cannot run this a second time.
    driver.stop();
    opened = modal->objectName();
    if (auto* apercu = modal->findChild<QPushButton*>(QStringLiteral("apercu"))) apercu->click();
    modal->close();
  });
  // Has to start before open(), which returns only once the callback has closed the window.
  driver.start(0);
  EXPECT_TRUE(registry.open(QStringLiteral("crtl"), nullptr));
  EXPECT_EQ(opened, "crtl");
  EXPECT_EQ(output_.prints().size(), 1u);
}

}  // namespace
