// The keyboard rules every window inherits: Enter presses a focused button and moves on from a
// box, the focus never lands on a clearing button during an entry, a chain's step hands the
// focus to what it enables or keeps it in a refused box, and lists commit only a choice.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "tests/support/widget_driver.h"
#include "ui/field_chain.h"
#include "ui/list_box.h"
#include "ui/window.h"

namespace {

using testing_support::control;

// A small entry: "Nouveau" (clearing during an entry), a code box whose step enables the
// quantity box, a list whose choice enables "Valider", an "Annuler" button.
class Entry : public ui::Window {
 public:
  Entry() : ui::Window(QStringLiteral("entree"), QStringLiteral("Essai")) {
    auto* grid = new QGridLayout(this);
    nouveau = button("nouveau", "Nouveau");
    code = box("code");
    list = new ui::ListBox(this);
    list->setObjectName(QStringLiteral("liste"));
    list->addItems({QStringLiteral("FIXE"), QStringLiteral("MOBILE"), QStringLiteral("CAMION")});
    list->setCurrentIndex(-1);
    quantity = box("qte");
    valider = button("valider", "Valider");
    annuler = button("annuler", "Annuler");
    int row = 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{nouveau, code, list, quantity, valider, annuler}) {
      grid->addWidget(w, row++, 0);
    }
    setClearing(nouveau);
    setClearing(annuler);
    chain.onLeave(code, [this] {
      ++codeSteps;
      if (code->text() == QStringLiteral("X")) return chain.holdFocus();
      if (!code->text().isEmpty()) quantity->setEnabled(true);
    });
    chain.onChoice(list, [this] {
      chosen << list->currentText();
      valider->setEnabled(true);
    });
    connect(nouveau, &QPushButton::clicked, this, [this] {
      entering = true;
      for (QWidget* w : std::initializer_list<QWidget*>{code, list}) w->setEnabled(true);
      code->setFocus();
    });
    connect(valider, &QPushButton::clicked, this, [this] { ++stored; });
    connect(annuler, &QPushButton::clicked, this, [this] { entering = false; });
    for (QWidget* w : std::initializer_list<QWidget*>{code, list, quantity, valider}) {
      w->setEnabled(false);
    }
  }

  bool entryInProgress() const override { return entering; }

  QPushButton* button(const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  }
  QLineEdit* box(const char* name) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  }

  ui::FieldChain chain{this};
  QPushButton *nouveau, *valider, *annuler;
  QLineEdit *code, *quantity;
  QComboBox* list;
  bool entering = false;
  int codeSteps = 0;
  int stored = 0;
  QStringList chosen;
};

QWidget* focused() { return QApplication::focusWidget(); }

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::showActive(&w);
    w.nouveau->setFocus();
  }
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(focused(), k, m);
  }
  Entry w;
};

TEST_F(Keyboard, EnterPressesTheFocusedButtonAndMovesOnFromABox) {
  key(Qt::Key_Return);
  ASSERT_TRUE(w.entering) << "Enter on a focused button did not press it";
  EXPECT_EQ(focused(), w.code);
  QTest::keyClicks(w.code, QStringLiteral("A1"));
  key(Qt::Key_Return);
  EXPECT_EQ(focused(), w.quantity) << "Enter in a box moves on like Tab";
  EXPECT_EQ(w.stored, 0) << "Enter in a box pressed a button";
  w.valider->setEnabled(true);
  w.valider->setFocus();
  key(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(w.stored, 1);
  key(Qt::Key_Space);
  EXPECT_EQ(w.stored, 2);
}

TEST_F(Keyboard, NoKeyReachesAClearingButtonDuringAnEntry) {
  key(Qt::Key_Return);
  ASSERT_TRUE(w.entering);
  w.valider->setEnabled(true);
  // Round the whole window both ways, twice.
  for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Backtab}) {
    for (int i = 0; i < 12; ++i) {
      key(k);
      ASSERT_NE(focused(), w.nouveau)
          << "after " << i + 1 << (k == Qt::Key_Tab ? " Tab" : " Backtab");
      ASSERT_NE(focused(), w.annuler);
    }
  }
  // The focused control disabled: the focus goes on to the next control, past "Annuler".
  w.valider->setFocus();
  w.valider->setEnabled(false);
  EXPECT_EQ(focused(), w.code);
  // A click still presses a clearing button; then Tab reaches them again.
  QTest::mouseClick(w.annuler, Qt::LeftButton);
  EXPECT_FALSE(w.entering);
  w.code->setFocus();
  QWidgetList seen;
  for (int i = 0; i < 6; ++i) {
    key(Qt::Key_Tab);
    seen << focused();
  }
  EXPECT_TRUE(seen.contains(w.nouveau));
}

TEST_F(Keyboard, AStepGivesTheFocusToWhatItEnabledOrKeepsItOnARefusal) {
  key(Qt::Key_Return);
  // Refused: Tab and Enter leave the focus in the box.
  QTest::keyClicks(w.code, QStringLiteral("X"));
  key(Qt::Key_Tab);
  EXPECT_EQ(focused(), w.code);
  // Refused after a click elsewhere: the focus comes back.
  QTest::mouseClick(w.list, Qt::LeftButton);
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  EXPECT_EQ(focused(), w.code);
  // Refused, Shift+Tab still goes back to what came before.
  key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focused(), w.list);  // Nouveau is out of reach during an entry
  w.code->setFocus();
  // Passed: the quantity box, enabled by the step, gets the focus (not the list between).
  w.code->setText(QStringLiteral("A1"));
  key(Qt::Key_Tab);
  EXPECT_EQ(focused(), w.quantity);
}

TEST_F(Keyboard, AClickOnAClearingButtonDropsARefusedEntryWithoutCheckingIt) {
  key(Qt::Key_Return);
  QTest::keyClicks(w.code, QStringLiteral("X"));
  key(Qt::Key_Tab);
  ASSERT_EQ(w.codeSteps, 1);
  QTest::mouseClick(w.annuler, Qt::LeftButton);
  EXPECT_EQ(w.codeSteps, 1) << "the refused box was checked again on its way to Annuler";
  EXPECT_FALSE(w.entering);
  // Left for any other control, the box is still checked.
  w.code->setFocus();
  QTest::mouseClick(w.list, Qt::LeftButton);
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  EXPECT_EQ(w.codeSteps, 2);
}

TEST_F(Keyboard, ArrowsOnlyMoveAListEnterOrLeavingCommits) {
  key(Qt::Key_Return);
  w.list->setFocus();
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  EXPECT_EQ(w.list->currentText(), QStringLiteral("MOBILE"));
  EXPECT_TRUE(w.chosen.isEmpty()) << "an arrow committed " << w.chosen.join(',').toStdString();
  key(Qt::Key_C);  // a typed letter shows the next entry starting with it
  EXPECT_EQ(w.list->currentText(), QStringLiteral("CAMION"));
  key(Qt::Key_Up);
  EXPECT_TRUE(w.chosen.isEmpty());
  key(Qt::Key_Return);
  EXPECT_EQ(w.chosen, QStringList{QStringLiteral("MOBILE")});
  EXPECT_EQ(focused(), w.valider) << "the choice enabled Valider";

  // Leaving after browsing commits once; leaving without browsing commits nothing.
  w.list->setFocus();
  key(Qt::Key_Home);
  key(Qt::Key_Tab);
  EXPECT_EQ(w.chosen, (QStringList{QStringLiteral("MOBILE"), QStringLiteral("FIXE")}));
  w.list->setFocus();
  key(Qt::Key_Tab);
  w.list->setFocus();
  key(Qt::Key_Backtab, Qt::ShiftModifier);
  w.list->setFocus();
  w.code->setFocus();
  EXPECT_EQ(w.chosen.size(), 2);

  // A fill by the program commits nothing, even when the list is left afterwards.
  w.list->setFocus();
  w.list->setCurrentIndex(2);
  w.code->setFocus();
  EXPECT_EQ(w.chosen.size(), 2);
}

TEST_F(Keyboard, AnOpenListHighlightsItsEntryAndAPickCommits) {
  key(Qt::Key_Return);
  w.list->setFocus();
  w.list->showPopup();
  QAbstractItemView* view = w.list->view();
  ASSERT_TRUE(view->isVisible());
  EXPECT_EQ(view->currentIndex().row(), 0) << "nothing highlighted in a list with no choice";
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_TRUE(w.chosen.isEmpty());
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(w.chosen, QStringList{QStringLiteral("MOBILE")});

  w.list->showPopup();
  EXPECT_EQ(view->currentIndex().row(), 1) << "the current entry is highlighted";
  w.list->hidePopup();
}

TEST_F(Keyboard, TheWheelNeverChangesAList) {
  key(Qt::Key_Return);
  w.list->setFocus();
  QWheelEvent wheel(QPointF(5, 5), w.list->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w.list, &wheel);
  EXPECT_EQ(w.list->currentIndex(), -1);
  EXPECT_TRUE(w.chosen.isEmpty());
}

TEST(KeyboardGrid, TabLeavesAGridWithRows) {
  ui::Window w(QStringLiteral("grille"), QStringLiteral("Essai"));
  auto* layout = new QGridLayout(&w);
  auto* box = new QLineEdit(&w);
  auto* grid = new QTableView(&w);
  QStandardItemModel rows(3, 2);
  grid->setModel(&rows);
  auto* button = new QPushButton(QStringLiteral("Valider"), &w);
  layout->addWidget(box, 0, 0);
  layout->addWidget(grid, 1, 0);
  layout->addWidget(button, 2, 0);
  testing_support::showActive(&w);
  grid->setFocus();
  grid->setCurrentIndex(rows.index(0, 0));
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(focused(), button) << "Tab moved among the cells instead of leaving the grid";
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Backtab);
  EXPECT_EQ(focused(), box);
}

// Enter or Space on a row does what a double-click does; Enter then moves on unless the row's
// step put the focus elsewhere.
TEST(KeyboardGrid, EnterOrSpaceOnARowLoadsItAsADoubleClickDoes) {
  ui::Window w(QStringLiteral("grille"), QStringLiteral("Essai"));
  auto* layout = new QGridLayout(&w);
  auto* grid = new QTableView(&w);
  QStandardItemModel rows(3, 2);
  grid->setModel(&rows);
  auto* box = new QLineEdit(&w);
  auto* button = new QPushButton(QStringLiteral("Valider"), &w);
  layout->addWidget(grid, 0, 0);
  layout->addWidget(box, 1, 0);
  layout->addWidget(button, 2, 0);
  QList<int> loaded;
  bool focusBox = false;
  QObject::connect(grid, &QTableView::doubleClicked, &w, [&](const QModelIndex& index) {
    loaded << index.row();
    if (focusBox) box->setFocus();
  });
  testing_support::showActive(&w);
  grid->setFocus();
  grid->setCurrentIndex(rows.index(1, 0));
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(loaded, QList<int>{1});
  EXPECT_EQ(focused(), grid);
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(loaded, (QList<int>{1, 2}));
  EXPECT_EQ(focused(), box) << "Enter moves on";
  focusBox = true;
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(focused(), box) << "the row's step put the focus there; Enter goes no further";
}

}  // namespace
