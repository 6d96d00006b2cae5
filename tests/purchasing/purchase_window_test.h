/*
 * Drives a shop window offscreen for the tests: controls are reached by object name, text goes in
 * by typing and then leaving the box, and what the window shows is read back as text. Derived
 * fixtures call open() before touching a control.
 */
#pragma once

#include <QLineEdit>
#include <QLocale>

#include "tests/purchasing/purchase_fixture.h"
#include "tests/support/widget_driver.h"

namespace purchasing_tests {

// A window of the shop driven offscreen: its controls by name.
template <class W>
class PurchaseWindowTest : public PurchaseTest {
 protected:
  void open() {
    testing_support::showActive(&window_);
    // Drops prompts raised so far, so a test's assertions count only those that follow opening.
    prompts_.forget();
  }
  void typeAndLeave(const char* name, const QString& text) {
    testing_support::type(&window_, name, text);
    testing_support::leave(&window_, name);
  }
  bool enabled(const char* name) { return testing_support::control(&window_, name)->isEnabled(); }
  QString text(const char* name) {
    return testing_support::control<QLineEdit>(&window_, name)->text();
  }
  static QString shownMoney(int amount) {
    return store::Decimal(amount).toLocaleString(QLocale(), 2);
  }

  W window_;
};

}  // namespace purchasing_tests
