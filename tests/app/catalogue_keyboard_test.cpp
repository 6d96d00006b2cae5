// The keyboard rules, proven on every window of the catalogue under a real X server (Xvfb, the
// xcb platform), each window opened as its menu item opens it, inside a main window of the
// shop's smallest screen: browsing a list runs no step, every enabled control is reached by
// Tab, and the window fits the screen in its largest state and opens centred.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/windows.h"
#include "shell/current_user.h"
#include "tests/support/window_test.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The main window's title and menu bars above a working window, and the working window's own
// title bar and borders, which a window manager adds around it.
constexpr int kAbove = 60;
constexpr int kTitleBar = 40;
constexpr int kBorders = 24;
// Rounding of the centre by the window system.
constexpr int kCentring = 2;

// Windows that cannot meet a check yet, each with its reason.
const std::map<QString, const char*> kDoesNotFitYet = {};

// What the user sees a step change: which controls are enabled and shown, where the focus is.
using Screen = std::vector<std::tuple<QString, bool, bool>>;

Screen screenOf(QWidget* window, const QWidget* except) {
  Screen s;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || w == except || except->isAncestorOf(w)) continue;
    s.emplace_back(w->objectName() + u'/' + QString::fromLatin1(w->metaObject()->className()),
                   w->isEnabled(), w->isVisible());
  }
  return s;
}

// The table files as they stand: nothing stored leaves them as they were.
std::map<QString, std::pair<qint64, QDateTime>> filesOf(const QString& folder) {
  std::map<QString, std::pair<qint64, QDateTime>> files;
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files)) {
    files[f.fileName()] = {f.size(), f.lastModified()};
  }
  return files;
}

// A control the user acts on with the mouse, and so must reach with the keyboard too.
bool isControl(const QWidget* w) {
  // The inner parts of a grid (its corner button) are the grid's, reached with it.
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (qobject_cast<const QAbstractItemView*>(p)) return false;
  }
  if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
      qobject_cast<const QAbstractSpinBox*>(w)) {
    return !qobject_cast<const QComboBox*>(w->parentWidget());
  }
  if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
    return !box->isReadOnly() && !qobject_cast<const QComboBox*>(w->parentWidget()) &&
           !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
  }
  return false;
}

// The window in its largest state: every panel and block its chain can open, open at once.
// Controls a step hides while it shows another in their place: the largest state never shows
// both. "Achat"'s new-part panel takes the grid's place and the new supplier's name the
// supplier list's; the typed client name of "Vente" takes the client list's.
const std::map<QString, std::vector<const char*>> kReplacedInTheLargestState = {
    {QStringLiteral("ach"), {"nom_frn", "grille"}},
    {QStringLiteral("vnt"), {"nom_cln"}},
    {QStringLiteral("vntrpr"), {"nom_cln"}},
};

void showEveryBlock(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Qt's own parts (a scroll bar's container, a list's scroller) show when they are needed.
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    if (!w->isWindow() && w->isHidden()) w->show();
  }
  if (const auto replaced = kReplacedInTheLargestState.find(window->objectName());
      replaced != kReplacedInTheLargestState.end()) {
    for (const char* name : replaced->second) {
      if (QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name))) w->hide();
    }
  }
  if (window->layout()) window->layout()->activate();
  // The nested layouts settle one after the other.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QString nameOf(const QWidget* w) {
  return w ? w->objectName() + u'(' + QString::fromLatin1(w->metaObject()->className()) + u')'
           : QStringLiteral("(none)");
}

class CatalogueKeyboard : public testing_support::WindowTest {
 protected:
  CatalogueKeyboard() {
    shell::setCurrentUser(QStringLiteral("ADMINISTRATEUR"), QStringLiteral("patron"));
    app::registerAllWindows(registry_);
    shell::setWindows(&registry_);
    main_.setObjectName(QStringLiteral("principale"));
    main_.setGeometry(0, 0, kScreenWidth, kScreenHeight);
    main_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&main_));
  }
  ~CatalogueKeyboard() override {
    shell::setWindows(nullptr);
    shell::setCurrentUser({}, {});
  }

  // The working windows: every one but the main windows, which open on the whole screen.
  QStringList workingWindows() const {
    QStringList names;
    for (const QString& name : registry_.names()) {
      const auto entry = registry_.entry(name);
      if (entry && entry->shown == shell::WindowEntry::Shown::Modal) names << name;
    }
    return names;
  }

  // Opens the window as its menu item does, runs `check` on it once it is shown, closes it.
  void inWindow(const QString& name, const std::function<void(QWidget*)>& check) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      if (!shown) return;
      ran = true;
      // The keys go where the focus is: the window must be the active one first, which the
      // X server grants in its own time.
      shown->activateWindow();
      const bool active = QTest::qWaitForWindowExposed(shown) && QTest::qWaitForWindowActive(shown);
      EXPECT_TRUE(active) << name.toStdString() << " never became the active window";
      if (active) {
        QCoreApplication::processEvents();
        check(shown);
      }
      shown->close();
    });
    registry_.open(name, &main_);
    EXPECT_TRUE(ran) << name.toStdString() << " did not open";
  }

  shell::WindowRegistry registry_;
  QWidget main_;
};

TEST_F(CatalogueKeyboard, EveryListIsTheOneListAndBrowsingItRunsNoStep) {
  int lists = 0;
  for (const QString& name : workingWindows()) {
    SCOPED_TRACE(name.toStdString());
    inWindow(name, [&](QWidget* window) {
      // The lists of every block the chain can open, the blocks shown at once.
      showEveryBlock(window);
      for (QComboBox* list : window->findChildren<QComboBox*>()) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_TRUE(qobject_cast<ui::ListBox*>(list)) << "a list of its own kind";
        if (!list->isVisibleTo(window)) continue;
        ++lists;
        const bool wasEnabled = list->isEnabled();
        const int wasAt = list->currentIndex();
        const bool filled = list->count() < 3;
        // A list waits for its entries or its turn in the chain: filled and enabled here by
        // the program, which chooses nothing.
        if (filled) {
          list->clear();
          list->addItems(
              {QStringLiteral("ALPHA"), QStringLiteral("BETA"), QStringLiteral("GAMMA")});
          list->setCurrentIndex(-1);
        }
        list->setEnabled(true);
        list->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), list);
        const Screen before = screenOf(window, list);
        const auto files = filesOf(data_.path());
        const std::size_t told = prompts_.shown().size();

        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown}) {
          QTest::keyClick(list, key);
        }
        const QString letter = list->itemText(1).left(1);
        if (!letter.isEmpty()) QTest::keyClicks(list, letter);
        const QPointF at(list->width() / 2.0, list->height() / 2.0);
        QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &wheel);
        QCoreApplication::processEvents();

        EXPECT_EQ(QApplication::focusWidget(), list)
            << "the focus moved to " << nameOf(QApplication::focusWidget()).toStdString();
        EXPECT_TRUE(screenOf(window, list) == before) << "a step enabled or showed a control";
        EXPECT_TRUE(filesOf(data_.path()) == files) << "something was stored";
        EXPECT_EQ(prompts_.shown().size(), told) << prompts_.texts().join('|').toStdString();

        // Back as the window had it, by the program: leaving chooses nothing.
        if (filled) list->clear();
        list->setCurrentIndex(filled ? -1 : wasAt);
        list->clearFocus();
        list->setEnabled(wasEnabled);
      }
    });
  }
  std::cout << "  lists browsed: " << lists << " in " << workingWindows().size() << " windows\n";
  EXPECT_GT(lists, 20);
}

TEST_F(CatalogueKeyboard, EveryEnabledControlIsReachedByTab) {
  for (const QString& name : workingWindows()) {
    SCOPED_TRACE(name.toStdString());
    inWindow(name, [&](QWidget* window) {
      std::vector<QWidget*> controls;
      for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() == window && isControl(w) && w->isEnabled() && w->isVisibleTo(window)) {
          controls.push_back(w);
        }
      }
      if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != window) {
        window->setFocus(Qt::TabFocusReason);
      }
      std::set<QWidget*> reached{QApplication::focusWidget()};
      const int presses = 3 * static_cast<int>(controls.size()) + 3;
      for (int i = 0; i < presses; ++i) {
        QWidget* from = QApplication::focusWidget();
        if (!from || from->window() != window) break;
        QTest::keyClick(from, Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
      }
      for (QWidget* w : controls) {
        // A control a step disabled or hid on the way is not asked for.
        if (!w->isEnabled() || !w->isVisibleTo(window)) continue;
        QWidget* target = w->focusProxy() ? w->focusProxy() : w;
        EXPECT_TRUE(reached.count(target)) << nameOf(w).toStdString() << " is never reached by Tab";
      }
    });
  }
}

TEST_F(CatalogueKeyboard, EveryWindowOpensCentredAndFitsTheScreenInItsLargestState) {
  for (const QString& name : workingWindows()) {
    SCOPED_TRACE(name.toStdString());
    const auto exception = kDoesNotFitYet.find(name);
    inWindow(name, [&](QWidget* window) {
      const QRect frame = window->frameGeometry();
      const QPoint offset = frame.center() - main_.frameGeometry().center();
      if (exception == kDoesNotFitYet.end()) {
        EXPECT_LE(std::abs(offset.x()), kCentring)
            << "not centred: " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
            << frame.height();
        EXPECT_LE(std::abs(offset.y()), kCentring)
            << "not centred: " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
            << frame.height();
      }
      showEveryBlock(window);
      const QSize largest = window->size();
      // Each control the chain can enable takes the keyboard focus when it is its turn.
      for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !isControl(w)) continue;
        const QWidget* target = w->focusProxy() ? w->focusProxy() : w;
        EXPECT_TRUE(target->focusPolicy() & Qt::TabFocus)
            << nameOf(w).toStdString() << " never takes the focus by Tab";
      }
      if (exception != kDoesNotFitYet.end()) {
        std::cout << "  " << name.toStdString() << " (" << exception->second
                  << "): " << largest.width() << "x" << largest.height() << "\n";
        return;
      }
      EXPECT_LE(largest.width(), kScreenWidth - kBorders) << largest.width() << " wide";
      EXPECT_LE(largest.height(), kScreenHeight - kAbove - kTitleBar)
          << largest.height() << " high";
    });
  }
}

// The notice of a refused keystroke, as the shop sees it: beside the box, over the window,
// without taking the focus from the box, and gone by itself.
TEST_F(CatalogueKeyboard, ARefusedKeystrokeIsToldUnderTheBoxWithoutTakingTheFocus) {
  ui::setPrompts(nullptr);  // the real notice
  ui::Window window(QStringLiteral("essai"), QStringLiteral("Essai"), &main_);
  auto* layout = new QVBoxLayout(&window);
  auto* amount = new QLineEdit(&window);
  amount->setObjectName(QStringLiteral("mont"));
  ui::makeMoneyBox(amount);
  layout->addWidget(amount);
  layout->addWidget(new QLineEdit(&window));
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  amount->setFocus();
  QTest::keyClicks(amount, QStringLiteral("12,345"));
  EXPECT_EQ(amount->text(), QStringLiteral("12,34"));
  QWidget* notice = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QStringLiteral("refus") && w->isVisible()) notice = w;
  }
  ASSERT_NE(notice, nullptr) << "no notice shown";
  EXPECT_EQ(notice->property("text").toString(),
            QStringLiteral("11 chiffres et 2 décimales au plus"));
  const QRect box(amount->mapToGlobal(QPoint(0, 0)), amount->size());
  EXPECT_LE(std::abs(notice->geometry().top() - box.bottom()), 8) << "under the box";
  EXPECT_LE(std::abs(notice->geometry().left() - box.left()), 8);
  EXPECT_EQ(QApplication::focusWidget(), amount);
  QTest::keyClicks(amount, QStringLiteral("6"));  // the user goes on typing: no second notice
  EXPECT_EQ(amount->text(), QStringLiteral("12,34"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !notice->isVisible(); }, 4000)) << "never goes";
  EXPECT_EQ(QApplication::focusWidget(), amount);
  ui::setPrompts(&prompts_);
}

}  // namespace
