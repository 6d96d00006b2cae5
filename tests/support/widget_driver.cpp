/*
 * Finds controls by objectName and sends them Qt test events. Each action on a named control looks
 * it up first and returns at once when there is none; control() has by then recorded the failure,
 * so a wrong name fails the test without a null access. Keyboard actions go through focus(), which
 * needs a window already made active by showActive().
 */
#include "tests/support/widget_driver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace testing_support {

QWidget* control(QWidget* window, const QString& name) {
  auto* found = window->findChild<QWidget*>(name);
  if (!found) ADD_FAILURE() << "no control " << name.toStdString();
  return found;
}

void showActive(QWidget* window) {
  window->show();
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

namespace {

void focus(QWidget* widget) {
  if (QApplication::focusWidget() == widget) return;
  widget->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(QApplication::focusWidget(), widget)
      << widget->objectName().toStdString() << " cannot take the focus";
}

}  // namespace

void type(QWidget* window, const QString& name, const QString& text) {
  QWidget* box = control(window, name);
  if (!box) return;
  focus(box);
  // The keys typed next replace the selected text; other kinds of control get no such selection.
  if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
  QTest::keyClicks(box, text);
}

void leave(QWidget* window, const QString& name) {
  QWidget* box = control(window, name);
  if (!box) return;
  focus(box);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void choose(QWidget* window, const QString& name, const QString& entry) {
  auto* list = control<QComboBox>(window, name);
  if (!list) return;
  const int index = list->findText(entry);
  ASSERT_GE(index, 0) << "no entry " << entry.toStdString();
  focus(list);
  list->setCurrentIndex(index);
  // setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user; slots
  // connected to it would not run without this line.
  emit list->activated(index);
}

void click(QWidget* window, const QString& name) {
  if (QWidget* target = control(window, name)) QTest::mouseClick(target, Qt::LeftButton);
}

void doubleClickRow(QWidget* window, const QString& name, int row) {
  auto* grid = control<QAbstractItemView>(window, name);
  if (!grid) return;
  const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
  // visualRect() answers in viewport coordinates, so the events go to the viewport rather than the
  // grid.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

QString focusedName() {
  return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

QStringList focusRound(bool back, int times) {
  QStringList reached;
  for (int i = 0; i < times && QApplication::focusWidget(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    // When a key press leaves no control focused, one empty name is added and the loop ends.
    reached << focusedName();
  }
  return reached;
}

}  // namespace testing_support
