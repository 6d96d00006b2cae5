/*
 * Points the shell's process-wide hooks (window registry, quit action, current user, settings
 * file) at one test's own objects, and takes them back when the test ends. Recorded openings and
 * confirmed quits land in the fixture's members, where a test reads them; accounts and depots
 * become rows in the test's data folder.
 */
#include "tests/shell/shell_test.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include "shell/current_user.h"
#include "shell/quit.h"
#include "shell/settings.h"

namespace shell_tests {

ShellTest::ShellTest() {
  shell::setWindows(&registry_);
  shell::setQuitAction([this] { ++quits_; });
  shell::setCurrentUser(QString(), QString());
  shell::setSettingsFile(settingsPath());
}

ShellTest::~ShellTest() {
  // Main windows opened by a test are its own to remove.
  QList<QPointer<QWidget>> mains;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->inherits("QMainWindow")) mains << w;
  }
  // Deleting one window may delete another it owns; the QPointer then reads null and delete does
  // nothing. This runs while the registry and quit action are still installed.
  for (const QPointer<QWidget>& w : mains) delete w.data();
  shell::setSettingsFile(QString());
  shell::setQuitAction(nullptr);
  shell::setWindows(nullptr);
  shell::setCurrentUser(QString(), QString());
}

void ShellTest::record(const QString& name) {
  registry_.add(name, [this, name](QWidget* parent) {
    opened_ << name;
    openedIn_ << parent;
  });
}

void ShellTest::addAccount(const QString& role, const QString& login, const QString& pwd,
                           qint64 depot) {
  store::usr row;
  row.user = role;
  row.login = login;
  row.pwd = pwd;
  row.id_dpt = depot;
  data_.append(QStringLiteral("usr"), row);
}

void ShellTest::addDepot(qint64 id, const QString& name) {
  store::dpt row;
  row.id_dpt = id;
  row.lib_dpt = name;
  data_.append(QStringLiteral("dpt"), row);
}

QString ShellTest::settingsPath() const { return QDir(data_.path()).filePath("orbilan.ini"); }

void ShellTest::writeSettings(const QString& text) {
  QFile f(settingsPath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text.toUtf8());
}

}  // namespace shell_tests
