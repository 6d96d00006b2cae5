#pragma once

#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QStringList>
#include <QTest>

#include "store/text.h"
#include "tests/purchasing/purchase_fixture.h"
#include "tests/support/widget_driver.h"

namespace purchasing_tests {

inline QString focused() { return testing_support::focusedName(); }

// Where the keyboard goes from one control of a window: the controls the focus reaches as Tab
// is pressed `times` from it, and as Shift+Tab is pressed `times` from it.
struct KeyboardRound {
  QStringList onward;
  QStringList back;
  bool reaches(const char* name) const {
    return onward.contains(QLatin1String(name)) || back.contains(QLatin1String(name));
  }
  std::string shown() const {
    return (onward.join(u' ') + QStringLiteral(" | ") + back.join(u' ')).toStdString();
  }
};
inline KeyboardRound keyboardRound(QWidget* window, const char* from, int times = 30) {
  KeyboardRound round;
  for (QStringList* reached : {&round.onward, &round.back}) {
    QWidget* start = testing_support::control(window, QString::fromLatin1(from));
    if (!start) return round;
    start->setFocus(Qt::OtherFocusReason);
    *reached = testing_support::focusRound(reached == &round.back, times);
  }
  return round;
}

// A window of the shop driven offscreen: its controls by name.
template <class W>
class PurchaseWindowTest : public PurchaseTest {
 protected:
  void open() {
    testing_support::showActive(&window_);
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
  static QString shownMoney(int amount) { return store::numberText(store::Decimal(amount), 2); }

  W window_;
};

}  // namespace purchasing_tests
