/*
 * Checks the question asked before quitting, with scripted answers, and then the French texts of
 * Qt's own dialogs with a real message box. The first test never shows a box; the second needs the
 * translations installed before the box is created.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shell/quit.h"
#include "shell/startup.h"
#include "tests/shell/shell_test.h"
#include "ui/prompts.h"

namespace {

class Quit : public shell_tests::ShellTest {};

TEST_F(Quit, NoChangesNothingAndYesEnds) {
  QWidget window;
  // Returns the answer given, so a caller can tell whether the application is ending.
  EXPECT_FALSE(shell::offerQuit(&window));
  EXPECT_EQ(quits_, 0);
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].kind, ui::ScriptedPrompts::Kind::Question);
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Quitter"));
  EXPECT_EQ(prompts_.shown()[0].text,
            QStringLiteral("Voulez-Vous vraiment quitter l'application...?"));

  prompts_.answer(true);
  EXPECT_TRUE(shell::offerQuit(&window));
  EXPECT_EQ(quits_, 1);
}

TEST(French, QtsOwnButtonsAndDialogsSpeakFrench) {
  ASSERT_TRUE(shell::installFrenchTranslations(*qobject_cast<QApplication*>(qApp)));
  QStringList buttons;
  // ask() blocks until the box is answered, so this is queued beforehand and runs inside the box's
  // own event loop.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    buttons << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  // Enter answers Yes, the default.
  EXPECT_TRUE(ui::QtPrompts().ask(nullptr, QStringLiteral("Quitter"), QStringLiteral("?")));
  EXPECT_EQ(buttons, (QStringList{"&Oui", "&Non"}));
  // translate() gives back the source text when no translation is loaded, so a different text
  // proves there is one.
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Open"));
  EXPECT_NE(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"),
            QStringLiteral("Print Preview"));
}

}  // namespace
