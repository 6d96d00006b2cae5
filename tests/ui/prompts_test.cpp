#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "tests/support/widget_driver.h"
#include "ui/leave.h"
#include "ui/prompts.h"
#include "ui/scripted_prompts.h"
#include "ui/window.h"

namespace {

// Runs `look` on the message box once it is shown, then ends it with `key`.
void whenBoxShows(std::function<void(QMessageBox*)> look, Qt::Key key) {
  // Both arguments are copied into the lambda because this function returns before the timer
  // fires. Call it before the blocking prompt, never after.
  QTimer::singleShot(0, [look, key] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    look(box);
    QTest::keyClick(box, key);
  });
}

TEST(QtPrompts, QuestionHasTheInformationIconAndYesAsDefault) {
  ui::QtPrompts prompts;
  whenBoxShows(
      [](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Conffirmation"));
        EXPECT_EQ(box->text(), QStringLiteral("Valider ?"));
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
      },
      Qt::Key_Return);
  EXPECT_TRUE(prompts.ask(nullptr, QStringLiteral("Conffirmation"), QStringLiteral("Valider ?")));

  // With Yes and No on offer, Escape stands for No, so ask() returns false.
  whenBoxShows([](QMessageBox*) {}, Qt::Key_Escape);
  EXPECT_FALSE(prompts.ask(nullptr, QStringLiteral("Quitter"), QStringLiteral("?")));
}

TEST(QtPrompts, MessageIsPlainWithItsTitle) {
  ui::QtPrompts prompts;
  whenBoxShows(
      [](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Avertissement"));
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
      },
      Qt::Key_Return);
  prompts.tell(nullptr, QStringLiteral("Avertissement"), QStringLiteral("Fonds indisponibles"));
}

TEST(QtPrompts, ABoxIsWideEnoughForItsTitle) {
  ui::QtPrompts prompts;
  const QString title = QStringLiteral("Conffirmation de la suppression du compte");
  whenBoxShows(
      [&](QMessageBox* box) {
        // The message itself is just "Ok", so the width can only come from the title, with 100
        // pixels to spare.
        EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(title) + 100);
      },
      Qt::Key_Return);
  prompts.tell(nullptr, title, QStringLiteral("Ok"));
}

class Box : public ui::Window {
 public:
  Box() : ui::Window(QStringLiteral("box"), QStringLiteral("Essai")) {
    auto* layout = new QVBoxLayout(this);
    edit = new QLineEdit(this);
    layout->addWidget(edit);
    layout->addWidget(new QLineEdit(this));
    // Counts departures from the first box; the second box only gives the focus somewhere else to
    // go.
    ui::onLeave(edit, [this] { ++left; });
  }
  QLineEdit* edit;
  int left = 0;
};

TEST(QtPrompts, NoticeKeepsTheFocusAndAKeyEndsItEarly) {
  ui::QtPrompts prompts;
  Box w;
  testing_support::showActive(&w);
  w.edit->setFocus();

  QWidget* focusDuring = nullptr;
  // Runs while notice() is blocking: it samples the focus first, then sends the key that ends the
  // notice.
  QTimer::singleShot(0, [&] {
    focusDuring = QApplication::focusWidget();
    QTest::keyClick(w.edit, Qt::Key_A);
  });
  QElapsedTimer clock;
  clock.start();
  prompts.notice(&w, QStringLiteral("BIENVENUE"), 10000);
  // The notice was given 10000 ms, so returning in under 2000 means that the key ended it.
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_EQ(focusDuring, w.edit);
  EXPECT_EQ(w.edit->text(), QString()) << "the key that ends a notice is used up";
  // Neither showing the notice nor ending it counts as leaving the box.
  EXPECT_EQ(w.left, 0);

  // A click on the window ends a notice early just as a key does.
  QTimer::singleShot(0, [&] { QTest::mouseClick(&w, Qt::LeftButton); });
  clock.restart();
  prompts.notice(&w, QStringLiteral("BIENVENUE"), 10000);
  EXPECT_LT(clock.elapsed(), 2000);

  clock.restart();
  prompts.notice(&w, QStringLiteral("BIENVENUE"), 30);  // ends by itself
  EXPECT_LT(clock.elapsed(), 2000);
}

TEST(QtPrompts, ANoticeShowsCentredOverItsWindowInLargeLetters) {
  ui::QtPrompts prompts;
  Box w;
  w.resize(600, 400);
  testing_support::showActive(&w);
  QWidget* shown = nullptr;
  QRect where;
  qreal points = 0;
  QTimer::singleShot(0, [&] {
    // The notice is looked up by object name among the top-level widgets, because it does not take
    // the focus and so cannot be found that way.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == QStringLiteral("notice") && top->isVisible()) shown = top;
    }
    if (shown) {
      where = shown->frameGeometry();
      // Place and font size are copied while the notice is visible. After notice() returns, the
      // pointer is only compared with null.
      points = shown->font().pointSizeF();
    }
    QTest::keyClick(w.edit, Qt::Key_A);
  });
  prompts.notice(&w, QStringLiteral("Authentification éronnée"), 2500);
  ASSERT_NE(shown, nullptr) << "no notice shown";
  const QPoint off = where.center() - w.frameGeometry().center();
  // The Manhattan length adds the horizontal and vertical gaps, so an offset of 2 and 1 pixels
  // gives 3 and passes. The tolerance absorbs the rounding of centres.
  EXPECT_LE(off.manhattanLength(), 4) << "not centred over its window";
  // With a window font of 10 points the notice needs at least 15.
  EXPECT_GE(points, 1.5 * w.font().pointSizeF());
}

TEST(ScriptedPrompts, RecordsEverythingAndAnswersInOrder) {
  ui::ScriptedPrompts s;
  // Answers are used up in the order they were queued: the first question gets true, the second
  // false.
  s.answer(true);
  s.answer(false);
  s.choose(QStringLiteral("/photos/a.jpg"));
  EXPECT_TRUE(s.ask(nullptr, QStringLiteral("Supprission"), QStringLiteral("un")));
  s.tell(nullptr, QStringLiteral("Attention"), QStringLiteral("deux"));
  EXPECT_FALSE(s.ask(nullptr, QStringLiteral("Supprission"), QStringLiteral("trois")));
  // No answer is left for this third question, and the fallback is false.
  EXPECT_FALSE(s.ask(nullptr, QStringLiteral("Supprission"), QStringLiteral("quatre")));
  EXPECT_EQ(s.choosePicture(nullptr, QStringLiteral("Photo")), QStringLiteral("/photos/a.jpg"));
  EXPECT_EQ(s.choosePicture(nullptr, QStringLiteral("Photo")), QString());
  s.notice(nullptr, QStringLiteral("cinq"), 2500);

  // The third question and the second picture request both run past what was queued, yet the count
  // is 1.
  EXPECT_EQ(s.unanswered(), 1);
  // Each call leaves one entry in call order. A picture request records an empty text, which
  // explains the two blanks before "cinq".
  EXPECT_EQ(s.texts(), (QStringList{"un", "deux", "trois", "quatre", "", "", "cinq"}));
  ASSERT_EQ(s.shown().size(), 7u);
  EXPECT_EQ(s.shown()[1].kind, ui::ScriptedPrompts::Kind::Message);
  EXPECT_EQ(s.shown()[1].title, QStringLiteral("Attention"));
  EXPECT_EQ(s.shown()[6].kind, ui::ScriptedPrompts::Kind::Notice);
  EXPECT_EQ(s.shown()[6].milliseconds, 2500);
}

}  // namespace
