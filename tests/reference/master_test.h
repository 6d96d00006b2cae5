/*
 * Gives the master window tests one fixture and short verbs for working a window by control name.
 * A test seeds its data, calls open, then types, clicks and reads through helpers that all act on
 * the current window. Before open there is no window, so those helpers must not be called earlier.
 * User and clock are global settings, put in place by the constructor and withdrawn by the
 * destructor.
 */
#pragma once

#include <memory>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "shell/current_user.h"
#include "store/clock.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"

namespace reference_tests {

// A master-data window test: data folder, scripted prompts, a logged-in accountant and a
// clock standing still. open<W>() shows the real window offscreen.
class MasterTest : public testing_support::WindowTest {
 protected:
  MasterTest() {
    shell::setCurrentUser(QStringLiteral("COMPTABLE"), QStringLiteral("ali"));
    store::setClock(&clock_);
  }
  ~MasterTest() override {
    // The clock is a member of this fixture, so the global pointer must be reset before it dies.
    store::setClock(nullptr);
    shell::setCurrentUser({}, {});
  }

  template <class W>
  W& open() {
    auto* w = new W;
    // The fixture owns the window. Opening a second one in the same test destroys the first.
    window_.reset(w);
    testing_support::showActive(w);
    // Drops whatever was prompted earlier, so texts() starts empty for the steps that follow.
    prompts_.forget();
    return *w;
  }

  QWidget* w() { return window_.get(); }
  void type(const QString& box, const QString& text) { testing_support::type(w(), box, text); }
  void leave(const QString& box) { testing_support::leave(w(), box); }
  // The windows test a value when its box loses focus, so typing alone would not trigger the
  // check.
  void enter(const QString& box, const QString& text) {
    type(box, text);
    leave(box);
  }
  void choose(const QString& box, const QString& entry) {
    testing_support::choose(w(), box, entry);
  }
  void click(const QString& button) { testing_support::click(w(), button); }
  void doubleClick(int row) { testing_support::doubleClickRow(w(), QStringLiteral("grille"), row); }

  bool enabled(const QString& name) { return testing_support::control(w(), name)->isEnabled(); }
  QString caption(const QString& button) {
    return testing_support::control<QPushButton>(w(), button)->text();
  }
  // The box must be a combo box or a line edit; no other kind is handled.
  QString text(const QString& box) {
    QWidget* c = testing_support::control(w(), box);
    if (auto* list = qobject_cast<QComboBox*>(c)) return list->currentText();
    return qobject_cast<QLineEdit*>(c)->text();
  }
  QAbstractItemView* grid() {
    return testing_support::control<QAbstractItemView>(w(), QStringLiteral("grille"));
  }
  int listed() { return grid()->model()->rowCount(); }
  QString cell(int row, int column) {
    return grid()->model()->index(row, column).data().toString();
  }
  QString heading(int column) {
    return grid()->model()->headerData(column, Qt::Horizontal).toString();
  }
  QStringList texts() const { return prompts_.texts(); }

  store::FixedClock clock_{QDateTime(QDate(2026, 3, 5), QTime(10, 30, 15))};
  // Declared last, hence destroyed first, while the prompts and data of the base class still
  // exist.
  std::unique_ptr<QWidget> window_;
};

}  // namespace reference_tests
