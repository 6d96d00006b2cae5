#pragma once

#include <ostream>
#include <vector>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "shell/window_registry.h"
#include "store/tables.h"
#include "tests/support/widget_driver.h"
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
  void addDepot(qint64 id, const QString& name);

  QString settingsPath() const;
  void writeSettings(const QString& text);

  shell::WindowRegistry registry_;
  QStringList opened_;
  QList<QWidget*> openedIn_;
  int quits_ = 0;
};

// A test of a user-account window W, built once the data folder is installed.
template <class W>
class AccountWindowTest : public ShellTest {
 protected:
  // Shows the window (its opening runs) and forgets what the opening showed.
  void open() {
    testing_support::showActive(&window_);
    prompts_.forget();
  }

  bool enabled(const char* name) { return testing_support::control(&window_, name)->isEnabled(); }
  // The names of the controls the focus goes to as Tab (or Shift+Tab) is pressed `times`.
  static QStringList tabRound(bool back, int times = 12) {
    return testing_support::focusRound(back, times);
  }
  std::vector<store::usr> accounts() { return data_.rows<store::usr>(QStringLiteral("usr")); }

  W window_;
};

// An entry changed after it was accepted, and the message "Valider" then refuses it with.
struct SpoiltCase {
  const char* name;
  void (*spoil)(QWidget* window);
  const char* message;
};

inline void PrintTo(const SpoiltCase& c, std::ostream* os) { *os << c.name; }

}  // namespace shell_tests
