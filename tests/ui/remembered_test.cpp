/*
 * Checks that text boxes offer what was typed in them earlier, and that some kinds of box never
 * do. A form with one box of each kind is filled by simulated typing, then a second form is built
 * to stand for a later run and reads back what the first one stored. The last test types through
 * the open list of offers the way a barcode scanner does.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QSettings>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>

#include "tests/support/widget_driver.h"
#include "ui/boxes.h"
#include "ui/date_box.h"
#include "ui/field_chain.h"
#include "ui/remembered.h"
#include "ui/window.h"

namespace {

using testing_support::control;

class Form : public ui::Window {
 public:
  Form() : ui::Window(QStringLiteral("form"), QStringLiteral("Essai")) {
    auto* layout = new QVBoxLayout(this);
    auto add = [&](const char* name) {
      auto* b = new QLineEdit(this);
      // The object name matters: stored texts are looked up by window name and box name.
      b->setObjectName(QString::fromLatin1(name));
      layout->addWidget(b);
      return b;
    };
    code = add("code");
    ui::makeTextBox(code, 20);
    ui::makePasswordBox(add("pwd"), 20);
    ui::makeMoneyBox(add("mont"));
    ui::makeDateBox(add("date"));
    // This box is otherwise plain, like "suite", and is taken out of remembering by this call
    // alone.
    ui::forgetTyped(add("adr"));
    next = add("suite");
    chain.onLeave(code, [this] { ++steps; });
  }
  QLineEdit* code;
  QLineEdit* next;
  // Built before the constructor body runs, so the body can already register its step on it.
  ui::FieldChain chain{this};
  int steps = 0;
};

QStringList offered(QLineEdit* box) {
  // A box without a completer counts as offering nothing. The cast below relies on the completer's
  // model being a string list.
  if (!box->completer()) return {};
  return static_cast<QStringListModel*>(box->completer()->model())->stringList();
}

TEST(Remembered, ACodeBoxOffersWhatWasTypedInItOnEarlierRuns) {
  {
    Form f;
    testing_support::showActive(&f);
    // "PLQ-2" comes twice but is kept once, the blank entry is dropped, and "flt-1" is listed
    // first although it was typed second.
    for (const char* typed : {"PLQ-2", "flt-1", "PLQ-2", "  "}) {
      testing_support::type(&f, QStringLiteral("code"), QString::fromLatin1(typed));
      testing_support::leave(&f, QStringLiteral("code"));
    }
    EXPECT_EQ(offered(f.code), (QStringList{"flt-1", "PLQ-2"}));
  }
  // Kept in the user's settings file, per window and box.
  EXPECT_EQ(ui::typedBefore(QStringLiteral("form"), QStringLiteral("code")),
            (QStringList{"flt-1", "PLQ-2"}));
  Form again;
  testing_support::showActive(&again);
  EXPECT_EQ(offered(again.code), (QStringList{"flt-1", "PLQ-2"}));
  EXPECT_TRUE(ui::remembersTyped(again.code));
  EXPECT_TRUE(ui::remembersTyped(again.next));
  for (const char* name : {"pwd", "mont", "date", "adr"}) {
    auto* box = control<QLineEdit>(&again, QString::fromLatin1(name));
    EXPECT_FALSE(ui::remembersTyped(box)) << name;
    EXPECT_EQ(box->completer(), nullptr) << name;
  }
}

TEST(Remembered, EnterWhileTheOffersShowLeavesTheBoxAsAScannerExpects) {
  {
    Form f;
    testing_support::showActive(&f);
    testing_support::type(&f, QStringLiteral("code"), QStringLiteral("3560001"));
    testing_support::leave(&f, QStringLiteral("code"));
  }
  Form f;
  testing_support::showActive(&f);
  f.code->setFocus();
  // "356" begins the stored "3560001", which is enough to open the list.
  QTest::keyClicks(f.code, QStringLiteral("356"));
  QAbstractItemView* popup = f.code->completer()->popup();
  ASSERT_TRUE(popup->isVisible()) << "the earlier code is not offered";
  // The scanner goes on typing and ends with Enter, all while the offers show.
  QTest::keyClicks(popup, QStringLiteral("0002"));
  // Enter must keep the typed "3560002" rather than take the offered "3560001", run the leave step
  // once and move the focus.
  QTest::keyClick(popup, Qt::Key_Return);
  EXPECT_EQ(f.code->text(), QStringLiteral("3560002"));
  EXPECT_EQ(f.steps, 1) << "the box's step did not run";
  EXPECT_NE(QApplication::focusWidget(), f.code) << "Enter did not move on";
}

}  // namespace
