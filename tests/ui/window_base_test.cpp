/*
 * Shows a small window built on ui::Window, sends it key presses and close requests, and checks
 * how the base class reacts. The sample window counts the runs of its start work and notes whether
 * a table opened beforehand was still open at that moment. State meant to be cleared by opening is
 * set before the window is shown; the tests then find the boxes by object name and send them keys.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "store/error.h"
#include "store/tables.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"
#include "ui/grid_model.h"
#include "ui/window.h"

namespace {

using testing_support::control;

// A small working window: two boxes, a button and a grid; it records its start work.
class Sample : public ui::Window {
 public:
  // Widgets are created in the order first, second, button, grid view. Qt's default tab order
  // follows creation, and the Enter test relies on it, so a widget inserted between them changes
  // where the focus lands.
  Sample() : ui::Window(QStringLiteral("sample"), QStringLiteral("Essai")) {
    auto* layout = new QVBoxLayout(this);
    for (const char* name : {"first", "second"}) {
      auto* box = new QLineEdit(this);
      box->setObjectName(QString::fromLatin1(name));
      layout->addWidget(box);
    }
    button = new QPushButton(QStringLiteral("Valider"), this);
    button->setObjectName(QStringLiteral("valider"));
    layout->addWidget(button);
    grid = new ui::GridModel<int>({{QStringLiteral("N"), [](int v) { return v; }}}, this);
    auto* view = new QTableView(this);
    view->setModel(grid);
    layout->addWidget(view);
  }

  int starts = 0;
  // Starts true so that the test also fails if start() never runs; only a run that finds
  // heldBefore closed turns it false.
  bool tableOpenAtStart = true;
  store::Table<store::cpt> heldBefore;
  QPushButton* button;
  ui::GridModel<int>* grid;

 protected:
  void start() override {
    ++starts;
    tableOpenAtStart = heldBefore.isOpen();
  }
};

class WindowBase : public testing_support::WindowTest {};

TEST_F(WindowBase, OpeningEmptiesGridsClosesTablesThenRunsStartOnce) {
  Sample w;
  w.grid->setRows({1, 2, 3});
  w.heldBefore = data_.db().open<store::cpt>();
  testing_support::showActive(&w);
  EXPECT_EQ(w.starts, 1);
  EXPECT_FALSE(w.tableOpenAtStart) << "a table left open by an earlier window stays open";
  EXPECT_EQ(w.grid->rowCount(), 0);
  // A second show of the same window must not run the start work again, so the count stays 1.
  w.hide();
  w.show();
  EXPECT_EQ(w.starts, 1);
}

TEST_F(WindowBase, EscapeNeitherClosesNorRejects) {
  Sample w;
  testing_support::showActive(&w);
  // A plain QDialog answers Escape with reject(), which hides it and emits this signal; the spy
  // catches a rejection that visibility alone might miss.
  QSignalSpy rejected(&w, &QDialog::rejected);
  QTest::keyClick(control(&w, "first"), Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(rejected.count(), 0);
  EXPECT_TRUE(w.isModal());
  EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
  w.close();  // the close box still closes it
  EXPECT_FALSE(w.isVisible());
}

TEST_F(WindowBase, EnterInABoxMovesOnLikeTabAndClicksNoDefaultButton) {
  Sample w;
  testing_support::showActive(&w);
  QSignalSpy clicked(w.button, &QPushButton::clicked);
  control(&w, "first")->setFocus();
  QTest::keyClick(control(&w, "first"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), control(&w, "second"));
  // The keypad's Enter is a separate Qt key from Return, so both are tried, each from a different
  // box.
  QTest::keyClick(control(&w, "second"), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.button);
  // Push buttons in a QDialog are auto-default, so an Enter left to the dialog would have clicked
  // this one.
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_TRUE(w.isVisible());
  // On a button, Enter presses it.
  QTest::keyClick(w.button, Qt::Key_Return);
  EXPECT_EQ(clicked.count(), 1);
}

}  // namespace

namespace {

// A long description put in a box by the program shows its start; a free box refuses, as it
// is typed, a character the tables cannot hold.
TEST_F(WindowBase, AFilledBoxShowsItsStartAndAFreeBoxTakesOnlyTheCodePage) {
  Sample w;
  testing_support::showActive(&w);
  auto* first = control<QLineEdit>(&w, "first");
  auto* second = control<QLineEdit>(&w, "second");
  second->setFocus();
  first->setText(
      QStringLiteral("FILTRE A HUILE POUR : DACIA SERIE :MCV 1.5 DCI 2012 ET SUIVANTES"));
  // QLineEdit::setText leaves the cursor at the end of the text, so 0 means the window moved it
  // back.
  EXPECT_EQ(first->cursorPosition(), 0);
  QTest::keyClicks(second, QStringLiteral("AB"));
  // Key code 0 with a text sends just the character, as no Qt key stands for this one.
  QKeyEvent check(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("✓"));
  QApplication::sendEvent(second, &check);
  EXPECT_EQ(second->text(), QStringLiteral("AB"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("caractère non accepté : ✓")});
}

}  // namespace
