#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTableView>
#include <QTest>

#include "reports/output.h"
#include "shell/current_user.h"
#include "store/text.h"
#include "tests/sales/sale_fixture.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"

// A sale window of class W shown offscreen over the sale shop, its prints kept, and the
// drivers the window tests share.
namespace sales_tests {

inline QString money(const char* text) { return store::numberText(amount(text), 2); }

// Whether Tab, then Shift+Tab, each pressed `times` from the focused control, ever reach one
// of `names`. The focus is put back where it was after each walk.
inline bool keyboardReachesAnyOf(const QStringList& names, int times = 12) {
  QWidget* start = QApplication::focusWidget();
  for (const bool back : {false, true}) {
    for (const QString& reached : testing_support::focusRound(back, times)) {
      if (names.contains(reached)) return true;
    }
    start->setFocus(Qt::TabFocusReason);
  }
  return false;
}

template <class W>
class SaleWindowTest : public SaleShop<testing_support::WindowTest> {
 protected:
  SaleWindowTest() : SaleWindowTest(Shown::Later) { testing_support::showActive(&window_); }
  // For a window that reads its rows as it opens: the test stores them, then calls
  // testing_support::showActive(&window_).
  enum class Shown { Later };
  explicit SaleWindowTest(Shown) { reports::setOutput(&output_); }
  ~SaleWindowTest() override { reports::setOutput(nullptr); }

  void typeAndLeave(const char* name, const QString& text) {
    testing_support::type(&window_, QString::fromLatin1(name), text);
    testing_support::leave(&window_, QString::fromLatin1(name));
  }
  bool enabled(const char* name) {
    return testing_support::control(&window_, QString::fromLatin1(name))->isEnabled();
  }
  QString text(const char* name) {
    return testing_support::control<QLineEdit>(&window_, QString::fromLatin1(name))->text();
  }
  // The texts of the window's visible labels.
  QStringList labels() {
    QStringList texts;
    for (const QLabel* l : window_.template findChildren<QLabel*>()) {
      if (l->isVisible()) texts << l->text();
    }
    return texts;
  }
  // Whether a visible label "{" stands just left of the earlier price box `aa`, on its row.
  bool braceBesideEarlierPrice() {
    auto* hint = testing_support::control<QLineEdit>(&window_, "aa");
    const QRect box(hint->mapTo(&window_, QPoint(0, 0)), hint->size());
    for (const QLabel* l : window_.template findChildren<QLabel*>()) {
      if (l->text() != QStringLiteral("{") || !l->isVisible() || !hint->isVisible()) continue;
      const QRect label(l->mapTo(&window_, QPoint(0, 0)), l->size());
      if (label.right() < box.left() && box.left() - label.right() < 40 &&
          label.top() < box.bottom() && box.top() < label.bottom()) {
        return true;
      }
    }
    return false;
  }
  // Whether Tab, pressed `times` from the focused control, ever reaches one of `names`.
  bool tabReachesAnyOf(const QStringList& names, int times = 12) {
    for (const QString& reached : testing_support::focusRound(false, times)) {
      if (names.contains(reached)) return true;
    }
    return false;
  }
  bool keyboardReachesAnyOf(const QStringList& names) {
    return sales_tests::keyboardReachesAnyOf(names);
  }
  QString focused() const { return testing_support::focusedName(); }
  int lineRows() {
    return testing_support::control<QTableView>(&window_, "grille")->model()->rowCount();
  }

  reports::PdfOutput output_;
  W window_;
};

}  // namespace sales_tests
