/*
 * Sends key events to whichever widget has the focus and checks where the focus ends up. focused()
 * is looked up again before each key, because the key before may have moved the focus or opened a
 * list. The other methods build on it: enter() is type() then press(), and
 * neverOnAClearingButton() presses Tab and Backtab in a loop.
 */
#include "tests/app/keyboard.h"

#include <string>

#include <QApplication>
#include <QTest>

#include "tests/support/widget_driver.h"
#include "ui/window.h"

namespace keyboard {

Keys::Keys(QWidget* window) : window_(window) { testing_support::showActive(window); }

QWidget* Keys::focused() const {
  if (QWidget* popup = QApplication::activePopupWidget()) {
    return popup->focusWidget() ? popup->focusWidget() : popup;
  }
  return QApplication::focusWidget();
}

QWidget* Keys::control(const char* name) const {
  return testing_support::control(window_, QString::fromLatin1(name));
}

// The ASSERT leaves only this method: the failure is recorded, but the calling test goes on with
// its next step.
void Keys::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = focused();
  ASSERT_NE(target, nullptr) << "no control has the focus";
  QTest::keyClick(target, key, modifiers);
}

void Keys::type(const QString& text) {
  for (const QChar c : text) {
    if (c == QChar(0x2193)) {
      press(Qt::Key_Down);
    } else {
      QWidget* target = focused();
      ASSERT_NE(target, nullptr) << "no control has the focus";
      QTest::keyClicks(target, QString(c));
    }
  }
}

void Keys::enter(const QString& text) {
  type(text);
  press(Qt::Key_Return);
}

void Keys::focusOn(const char* name) { control(name)->setFocus(Qt::MouseFocusReason); }

void Keys::expectFocus(const char* name) const {
  QWidget* f = focused();
  EXPECT_EQ((f ? f->objectName() : QStringLiteral("(none)")).toStdString(), std::string(name));
}

// Needs a ui::Window with an entry in progress and fails at once otherwise. The focus is put back
// only when both directions pass, since a failed ASSERT returns early.
void Keys::neverOnAClearingButton() {
  QWidget* start = focused();
  const auto* window = qobject_cast<ui::Window*>(window_);
  ASSERT_TRUE(window && window->entryInProgress()) << "no entry under way";
  // Counts descendants that cannot take the focus too, so the bound is generous: 15 widgets allow
  // up to 30 presses each way.
  const int controls = static_cast<int>(window_->findChildren<QWidget*>().size());
  for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
    for (int i = 0; i < 2 * controls && focused(); ++i) {
      press(key);
      ASSERT_FALSE(ui::Window::isClearing(focused()))
          << focused()->objectName().toStdString() << " reached with "
          << (key == Qt::Key_Tab ? "Tab" : "Backtab");
    }
  }
  if (start) start->setFocus(Qt::TabFocusReason);
}

}  // namespace keyboard
