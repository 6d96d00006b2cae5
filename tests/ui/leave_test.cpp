/*
 * Drives a small window with simulated keys and clicks and counts how often the handler given to
 * ui::onLeave runs. The form hangs the handler on its first box, and the tests compare the count
 * after each focus change. One test moves the focus within the window, the other lets a modal
 * message box borrow it. The window has to be shown and active first, since focus follows the
 * active window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "tests/support/widget_driver.h"
#include "ui/leave.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace {

using testing_support::control;

class Form : public ui::Window {
 public:
  Form() : ui::Window(QStringLiteral("form"), QStringLiteral("Essai")) {
    auto* layout = new QVBoxLayout(this);
    for (const char* name : {"a", "b"}) {
      auto* box = new QLineEdit(this);
      box->setObjectName(QString::fromLatin1(name));
      layout->addWidget(box);
    }
    auto* button = new QPushButton(QStringLiteral("OK"), this);
    button->setObjectName(QStringLiteral("ok"));
    layout->addWidget(button);
    // Only "a" is watched, so leaving "b" or the button does not change the count.
    ui::onLeave(control(this, "a"), [this] { ++leftA; });
  }
  int leftA = 0;
};

TEST(Leave, FiresOnTabEnterAndClickEvenWhenNothingChanged) {
  Form f;
  testing_support::showActive(&f);
  QWidget* a = control(&f, "a");

  a->setFocus();
  QTest::keyClick(a, Qt::Key_Tab);
  EXPECT_EQ(f.leftA, 1);

  a->setFocus();
  QTest::keyClick(a, Qt::Key_Return);
  EXPECT_EQ(f.leftA, 2);

  a->setFocus();
  QTest::mouseClick(control(&f, "ok"), Qt::LeftButton);
  // Proves that the click moved the focus, so the third count comes from a real departure.
  EXPECT_EQ(QApplication::focusWidget(), control(&f, "ok"));
  EXPECT_EQ(f.leftA, 3);

  // Coming into the box is not leaving it.
  a->setFocus();
  EXPECT_EQ(f.leftA, 3);
}

TEST(Leave, AnotherWindowTakingTheFocusIsNotLeaving) {
  Form f;
  testing_support::showActive(&f);
  QWidget* a = control(&f, "a");
  a->setFocus();

  // A real message box takes the focus, then gives it back when answered.
  bool focusInBox = false;
  // ask() blocks until it is answered, so these steps are queued first and run inside its event
  // loop.
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    box->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }, 2000));
    focusInBox = QApplication::focusWidget() && QApplication::focusWidget()->window() != &f;
    QTest::keyClick(box, Qt::Key_Escape);
  });
  ui::QtPrompts().ask(&f, QStringLiteral("Quitter"), QStringLiteral("?"));
  EXPECT_TRUE(focusInBox) << "the message box did not take the focus";
  f.activateWindow();
  // The count is read only once the focus is back in "a", so both losing it and regaining it must
  // have left 0.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(QApplication::focusWidget(), a);
  EXPECT_EQ(f.leftA, 0);

  QTest::keyClick(a, Qt::Key_Tab);
  EXPECT_EQ(f.leftA, 1);
}

}  // namespace
