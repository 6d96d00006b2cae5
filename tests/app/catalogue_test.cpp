/*
 * Checks the window catalogue against what it describes: the widgets its entries make, the menus
 * that refer to them by name, and the source files on disk. The fixture fills a fresh registry for
 * each test and hands the shell a pointer to it, so the tests and the shell work on the same
 * object. Names are the key throughout, linking an entry to its widget, its menu item and its
 * file.
 */
#include "app/windows.h"

#include <memory>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <gtest/gtest.h>

#include "shell/current_user.h"
#include "shell/menu.h"
#include "tests/support/window_test.h"

namespace {

class Catalogue : public testing_support::WindowTest {
 protected:
  Catalogue() {
    shell::setCurrentUser(QStringLiteral("ADMINISTRATEUR"), QStringLiteral("admin"));
    app::registerAllWindows(registry_);
    shell::setWindows(&registry_);
  }
  ~Catalogue() override {
    // The shell holds a pointer to a member, so it is cleared here, before registry_ is destroyed.
    shell::setWindows(nullptr);
    shell::setCurrentUser({}, {});
  }

  shell::WindowRegistry registry_;
};

// Walks submenus depth first and appends to names, so repeated calls accumulate and duplicates
// stay. An action with a menu is only descended into; one without data, such as a separator, is
// skipped.
void collectWindows(const QList<QAction*>& actions, QStringList& names) {
  for (QAction* action : actions) {
    if (QMenu* menu = action->menu()) {
      collectWindows(menu->actions(), names);
    } else if (!action->data().toString().isEmpty()) {
      names << action->data().toString();
    }
  }
}

// Every window of the catalogue has a caption that is its title and a purpose.
TEST_F(Catalogue, EveryWindowsTitleIsItsCaption) {
  // An empty registry would let the loop below pass with nothing checked.
  ASSERT_FALSE(registry_.names().isEmpty());
  for (const QString& name : registry_.names()) {
    SCOPED_TRACE(name.toStdString());
    const auto entry = registry_.entry(name);
    ASSERT_TRUE(entry) << "registered outside the catalogue";
    EXPECT_FALSE(entry->purpose.trimmed().isEmpty());
    // Made without a parent, so the unique_ptr is the only owner.
    const std::unique_ptr<QWidget> window(entry->make(nullptr));
    EXPECT_EQ(window->objectName(), name);
    // A main window's title may continue after the caption, so only its beginning is compared.
    if (entry->shown == shell::WindowEntry::Shown::Main) {
      EXPECT_TRUE(window->windowTitle().startsWith(entry->caption))
          << window->windowTitle().toStdString();
    } else {
      EXPECT_EQ(window->windowTitle(), entry->caption);
    }
  }
}

// Every menu item names a registered window.
TEST_F(Catalogue, EveryMenuItemNamesAWindowOfTheCatalogue) {
  QWidget owner;
  QStringList named;
  for (const auto kind : {shell::MenuBarKind::Menu, shell::MenuBarKind::Menu1}) {
    collectWindows(shell::buildMenuBar(kind, &owner)->actions(), named);
  }
  ASSERT_FALSE(named.isEmpty());
  for (const QString& name : named) EXPECT_TRUE(registry_.has(name)) << name.toStdString();
}

// A newcomer finds every window's code from its name: a file named after it in its folder, or
// else the file its catalogue entry names.
TEST_F(Catalogue, EveryWindowsFileIsNamedAfterItOrInItsEntry) {
  const QDir root(QStringLiteral(ORBILAN_SOURCE_DIR));
  const QStringList folders = {QStringLiteral("shell"),      QStringLiteral("reference"),
                               QStringLiteral("purchasing"), QStringLiteral("sales"),
                               QStringLiteral("invoicing"),  QStringLiteral("treasury")};
  for (const QString& name : registry_.names()) {
    SCOPED_TRACE(name.toStdString());
    bool own = false;
    // For cln this tries shell/cln.h, shell/cln.cpp, then reference/cln.h, which exists.
    for (const QString& folder : folders) {
      for (const char* ending : {".h", ".cpp"})
        own = own || QFile::exists(root.filePath(folder + QLatin1Char('/') + name + ending));
    }
    const QString file = registry_.entry(name)->file;
    if (file.isEmpty()) {
      EXPECT_TRUE(own) << "no file bears its name: its entry names the file";
    } else {
      EXPECT_FALSE(own) << "a file bears its name";
      EXPECT_TRUE(QFile::exists(root.filePath(file))) << file.toStdString();
    }
  }
}

}  // namespace
