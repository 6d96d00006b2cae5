#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "reports/output.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"
#include "tests/treasury/treasury_fixture.h"

// A treasury window on the shop of TreasuryTest, shown offscreen, its prints kept.
namespace treasury_tests {

// A window test with the store's clock standing still on kToday.
class ClockedWindowTest : public testing_support::WindowTest {
 protected:
  ClockedWindowTest() { store::setClock(&clock_); }
  ~ClockedWindowTest() override { store::setClock(nullptr); }
  store::FixedClock clock_{QDateTime(kToday, QTime(9, 30))};
};

template <class W>
class WindowOf : public Shop<ClockedWindowTest> {
 protected:
  WindowOf() { reports::setOutput(&prints_); }
  ~WindowOf() override { reports::setOutput(nullptr); }

  void open() {
    testing_support::showActive(&window_);
    prompts_.forget();
  }
  void typeAndLeave(const char* name, const QString& text) {
    testing_support::type(&window_, name, text);
    testing_support::leave(&window_, name);
  }
  void choose(const char* name, const QString& entry) {
    testing_support::choose(&window_, name, entry);
  }
  // A choice the payment block takes when the list is left.
  void chooseAndLeave(const char* name, const QString& entry) {
    choose(name, entry);
    testing_support::leave(&window_, name);
  }
  void click(const char* name) { testing_support::click(&window_, name); }
  bool enabled(const char* name) { return testing_support::control(&window_, name)->isEnabled(); }
  QString text(const char* name) {
    return testing_support::control<QLineEdit>(&window_, name)->text();
  }
  QStringList entries(const char* name) {
    auto* list = testing_support::control<QComboBox>(&window_, name);
    QStringList all;
    for (int i = 0; i < list->count(); ++i) all << list->itemText(i);
    return all;
  }
  // The messages shown since the last look, then forgotten.
  QStringList shown() {
    const QStringList texts = prompts_.texts();
    prompts_.forget();
    return texts;
  }

  reports::PdfOutput prints_;
  W window_;
};

}  // namespace treasury_tests
