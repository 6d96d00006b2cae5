// The busiest document windows in their largest state (every box, panel and button their
// chain can show, shown at once) fit a 1024×768 screen inside the main window and are
// centred in it. Measured on a real X server (Xvfb at 1024×768, the xcb platform), beside the
// catalogue's keyboard test: offscreen fonts and screen differ from a real screen's.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include "purchasing/ach.h"
#include "sales/vnt.h"
#include "shell/current_user.h"
#include "tests/support/window_test.h"

namespace {

// The screen, less the main window's title and menu bars, and the working window's own title
// bar and borders (as the catalogue's fit test counts them).
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kAbove = 60;
constexpr int kTitleBar = 40;
constexpr int kBorders = 24;

struct Busiest {
  const char* name;
  std::function<std::unique_ptr<QWidget>(QWidget* parent)> make;
  // What its chain shows at most at once, and what those controls take the place of.
  std::vector<const char*> shown;
  std::vector<const char*> replaced;
};

class DocumentWindowsFit : public testing_support::WindowTest,
                           public ::testing::WithParamInterface<Busiest> {
 protected:
  DocumentWindowsFit() {
    shell::setCurrentUser(QStringLiteral("ADMINISTRATEUR"), QStringLiteral("patron"));
  }
  ~DocumentWindowsFit() override { shell::setCurrentUser({}, {}); }
};

// Puts the window in its largest state: every control a step may show, shown, without the
// ones they replace.
void showLargest(QWidget* window, const Busiest& busiest) {
  for (const char* name : busiest.shown) {
    if (QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name))) w->show();
  }
  for (const char* name : busiest.replaced) {
    if (QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name))) w->hide();
  }
}

TEST_P(DocumentWindowsFit, ItsLargestStateFitsTheScreenCentredInTheMainWindow) {
  QMainWindow main;
  main.setGeometry(0, kAbove, kScreenWidth, kScreenHeight - kAbove);
  main.show();
  std::unique_ptr<QWidget> window = GetParam().make(&main);
  window->show();
  QApplication::processEvents();
  const QPoint openedAt = window->geometry().center();
  showLargest(window.get(), GetParam());
  // The nested layouts settle one after the other.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const QSize size = window->size();
  EXPECT_LE(size.width(), kScreenWidth - kBorders) << "wide " << size.width();
  EXPECT_LE(size.height(), kScreenHeight - kAbove - kTitleBar) << "high " << size.height();
  // Centred as it opened, in the main window: its size is known before it is placed.
  const QPoint centre = main.geometry().center();
  EXPECT_LE(std::abs(openedAt.x() - centre.x()), 2) << openedAt.x() << " vs " << centre.x();
  EXPECT_LE(std::abs(openedAt.y() - centre.y()), 2) << openedAt.y() << " vs " << centre.y();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DocumentWindowsFit,
    ::testing::Values(
        Busiest{"ach",
                [](QWidget* parent) { return std::make_unique<purchasing::AchWindow>(parent); },
                {"frn", "label_id", "id", "c20", "supp", "panel"},
                {"nom_frn", "grille"}},
        Busiest{"vnt",
                [](QWidget* parent) { return std::make_unique<sales::VntDirectWindow>(parent); },
                {"supp", "nom_cln1"},
                {"nom_cln"}},
        Busiest{"vntrpr",
                [](QWidget* parent) { return std::make_unique<sales::VntRprWindow>(parent); },
                {"supp", "nom_cln1"},
                {"nom_cln"}}),
    [](const ::testing::TestParamInfo<Busiest>& w) { return std::string(w.param.name); });

}  // namespace
