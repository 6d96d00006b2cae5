#pragma once

#include <QStringList>
#include <QWidget>

#include "shell/window_registry.h"
#include "store/tables.h"
#include "tests/support/window_test.h"

namespace shell_tests {

// A shell window test: data folder and scripted prompts, an empty window registry of its
// own, the quit confirmation's Yes recorded instead of ending the run, nobody logged in and
// a settings file of its own (absent until a test writes it).
class ShellTest : public testing_support::WindowTest {
 protected:
  ShellTest();
  ~ShellTest() override;

  // Registers a window that only records its opening (name and the parent it was given).
  void record(const QString& name);
  void addAccount(const QString& role, const QString& login, const QString& pwd, qint64 depot = 0);

  QString settingsPath() const;
  void writeSettings(const QString& text);

  shell::WindowRegistry registry_;
  QStringList opened_;
  QList<QWidget*> openedIn_;
  int quits_ = 0;
};

}  // namespace shell_tests
