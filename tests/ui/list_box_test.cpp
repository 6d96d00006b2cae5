// The one list of every window, wired straight to its `activated` signal as a window that
// needs no chain does: browsing never chooses, the user's choice always does.

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/widget_driver.h"
#include "ui/list_box.h"
#include "ui/window.h"

namespace {

// One list between two boxes, with a clearing button below. The list starts focused with no entry
// shown, and `chosen` records the text of each choice in order, so a test can tell a choice from
// mere browsing.
class Lists : public ::testing::Test {
 protected:
  Lists() : window(QStringLiteral("listes"), QStringLiteral("Essai")) {
    auto* grid = new QGridLayout(&window);
    // The widgets are created in the order of the rows, since Qt's default tab order follows
    // creation: Tab from the list goes to `after`, Backtab to `before`.
    before = new QLineEdit(&window);
    list = new ui::ListBox(&window);
    list->addItems({QStringLiteral("CAISSE"), QStringLiteral("BANQUE"), QStringLiteral("CCP")});
    // No entry is current, so the first Down shows CAISSE.
    list->setCurrentIndex(-1);
    after = new QLineEdit(&window);
    annuler = new QPushButton(QStringLiteral("Annuler"), &window);
    ui::Window::setClearing(annuler);
    grid->addWidget(before, 0, 0);
    grid->addWidget(list, 1, 0);
    grid->addWidget(after, 2, 0);
    grid->addWidget(annuler, 3, 0);
    QObject::connect(list, &QComboBox::activated, &window,
                     [this](int index) { chosen << list->itemText(index); });
    // The window must be active before the list can take the keyboard focus.
    testing_support::showActive(&window);
    list->setFocus();
  }

  ui::Window window;
  QLineEdit* before;
  ui::ListBox* list;
  QLineEdit* after;
  QPushButton* annuler;
  QStringList chosen;
};

struct Browsing {
  const char* name;
  // Receives the list as an argument because the cases are built before the fixture has created
  // any widget.
  std::function<void(ui::ListBox*)> keys;
  const char* shown;
};

// Lists already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BrowsingKeys : public Lists, public ::testing::WithParamInterface<Browsing> {};

TEST_P(BrowsingKeys, MoveTheEntryShownAndChooseNothing) {
  GetParam().keys(list);
  EXPECT_EQ(list->currentText(), QString::fromLatin1(GetParam().shown));
  EXPECT_TRUE(chosen.isEmpty()) << chosen.join('|').toStdString();
  // The focus must still be in the list, because leaving it after browsing would make a choice.
  EXPECT_EQ(QApplication::focusWidget(), list);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BrowsingKeys,
    ::testing::Values(
        Browsing{"Down", [](ui::ListBox* l) { QTest::keyClick(l, Qt::Key_Down); }, "CAISSE"},
        Browsing{"DownDownUp",
                 [](ui::ListBox* l) {
                   // From no entry, three Downs reach CCP and the Up goes back to BANQUE.
                   for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
                     QTest::keyClick(l, k);
                   }
                 },
                 "BANQUE"},
        Browsing{"PageDown", [](ui::ListBox* l) { QTest::keyClick(l, Qt::Key_PageDown); }, "CCP"},
        Browsing{"End", [](ui::ListBox* l) { QTest::keyClick(l, Qt::Key_End); }, "CCP"},
        Browsing{"Letter", [](ui::ListBox* l) { QTest::keyClicks(l, QStringLiteral("b")); },
                 "BANQUE"},
        Browsing{"Blank", [](ui::ListBox* l) { QTest::keyClicks(l, QStringLiteral("-")); }, ""}),
    [](const ::testing::TestParamInfo<Browsing>& keys) { return std::string(keys.param.name); });

// Two Downs from no entry show CAISSE, then BANQUE; Enter chooses what is shown and passes the
// focus on as Tab would.
TEST_F(Lists, EnterChoosesTheEntryShownAndMovesOn) {
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(chosen, QStringList{QStringLiteral("BANQUE")});
  EXPECT_EQ(QApplication::focusWidget(), after);
}

TEST_F(Lists, LeavingAfterBrowsingChoosesOnceEitherWayOrByAClick) {
  // The list keeps its entry from round to round, so the Down in each round shows CAISSE, BANQUE,
  // then CCP. A fourth way of leaving would find no entry further down and so nothing to choose.
  for (const auto& leave :
       std::vector<std::function<void()>>{[&] { QTest::keyClick(list, Qt::Key_Tab); },
                                          [&] { QTest::keyClick(list, Qt::Key_Backtab); },
                                          [&] { QTest::mouseClick(after, Qt::LeftButton); }}) {
    // Emptied each round so that the size counts the choices of this way of leaving alone.
    chosen.clear();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    leave();
    EXPECT_EQ(chosen.size(), 1);
    EXPECT_NE(QApplication::focusWidget(), list);
  }
}

TEST_F(Lists, PassingThroughWithoutMovingItOrBackToTheChosenEntryChoosesNothing) {
  // Left untouched with no entry shown, the list has nothing to choose.
  QTest::keyClick(list, Qt::Key_Tab);
  list->setFocus();
  list->setCurrentIndex(1);  // the program's fill
  // Down shows CCP and Up returns to BANQUE. What counts on leaving is whether the entry differs
  // from the one filled in, not whether keys were pressed.
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Tab);
  EXPECT_TRUE(chosen.isEmpty()) << chosen.join('|').toStdString();
  EXPECT_EQ(QApplication::focusWidget(), after);
}

TEST_F(Lists, AListLeftAsChosenChoosesItsPreselectedEntryWhenLeftAtAll) {
  // Changes the rule for leaving: the entry set by the program is now chosen without any browsing,
  // where the list would otherwise stay silent.
  list->setLeftAsChosen();
  list->setCurrentIndex(2);
  QTest::keyClick(list, Qt::Key_Tab);
  EXPECT_EQ(chosen, QStringList{QStringLiteral("CCP")});
}

TEST_F(Lists, LeavingForAClearingButtonChoosesNothing) {
  // Moves the list first, so that leaving it for an ordinary control would make a choice; the
  // clearing button is the exception.
  QTest::keyClick(list, Qt::Key_Down);
  QTest::mouseClick(annuler, Qt::LeftButton);
  EXPECT_TRUE(chosen.isEmpty());
}

}  // namespace
