#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "app/windows.h"
#include "shell/current_user.h"
#include "tests/support/window_test.h"

namespace {

// The smallest screen of the shop, less the main window's title and menu bars above a working
// window, and the window's own title bar and borders.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kAbove = 60;
constexpr int kTitleBar = 40;
constexpr int kBorders = 24;

struct Measured {
  QSize size;
  bool fixed = false;
  bool maximisable = true;
};

class WindowsFit : public testing_support::WindowTest {
 protected:
  WindowsFit() {
    shell::setCurrentUser(QStringLiteral("ADMINISTRATEUR"), QStringLiteral("patron"));
    app::registerAllWindows(registry_);
    shell::setWindows(&registry_);
  }
  ~WindowsFit() override {
    shell::setWindows(nullptr);
    shell::setCurrentUser({}, {});
  }

  // Opens the window as its menu item does, measures it once shown, then closes it.
  Measured open(const QString& name) {
    Measured m;
    QTimer::singleShot(0, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      if (!shown) return;
      m.size = shown->size();
      m.fixed = shown->minimumSize() == shown->maximumSize();
      m.maximisable =
          shown->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
      shown->close();
    });
    registry_.open(name, nullptr);
    return m;
  }

  shell::WindowRegistry registry_;
};

TEST_F(WindowsFit, EveryWorkingWindowFitsA1024By768ScreenAtAFixedSize) {
  int measured = 0;
  for (const QString& name : registry_.names()) {
    // The main windows open maximised, on the whole screen.
    if (name == QStringLiteral("parent") || name == QStringLiteral("parentc")) continue;
    const Measured m = open(name);
    ASSERT_TRUE(m.size.isValid()) << name.toStdString() << " did not open";
    ++measured;
    EXPECT_LE(m.size.width(), kScreenWidth - kBorders)
        << name.toStdString() << " is " << m.size.width() << " wide";
    EXPECT_LE(m.size.height(), kScreenHeight - kAbove - kTitleBar)
        << name.toStdString() << " is " << m.size.height() << " high";
    EXPECT_TRUE(m.fixed) << name.toStdString() << " can be resized";
    EXPECT_FALSE(m.maximisable) << name.toStdString() << " has a minimise or maximise button";
  }
  EXPECT_GT(measured, 10);
}

}  // namespace
