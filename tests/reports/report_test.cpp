/*
 * Follows a print from reports::print() to what the user gets. The Reports fixture puts a
 * PdfOutput in place of the default output, which records each print's layout and HTML; the tests
 * then write that HTML as a PDF and read its text back. The PrinterOutput tests keep the default
 * output, whose dialogs block print() until they are closed, so a timer started beforehand does
 * the checks and closes them from inside the dialogs' event loops.
 */
#include "reports/report.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "reports/output.h"
#include "reports/preview.h"
#include "tests/reports/pdf_text.h"
#include "tests/support/temp_folder.h"

namespace {

const QString kLayout = QStringLiteral("test_lines");

reports::Rows lines(int count) {
  reports::Rows rows;
  for (int n = 1; n <= count; ++n) {
    rows.push_back({{QStringLiteral("num"), QString::number(n)},
                    {QStringLiteral("lib"), QStringLiteral("PIECE-%1").arg(n)}});
  }
  return rows;
}

// The leading spaces of "chaine" are deliberate: the words must come out whole with them.
const reports::Values kValues = {
    {QStringLiteral("titre"), QStringLiteral("ESSAI")},
    {QStringLiteral("rtotg"), QStringLiteral("21,00 DHS")},
    {QStringLiteral("chaine"), QStringLiteral("   VINGT ET UN DHS ZERO CTS")}};

// The output is handed over by address and stays owned by the fixture. TearDown() puts the default
// back before output_ is destroyed; otherwise later prints would go through a dangling pointer.
class Reports : public testing::Test {
 protected:
  void SetUp() override { reports::setOutput(&output_); }
  void TearDown() override { reports::setOutput(nullptr); }

  // The last print as an outside reader sees it.
  QString printedText() {
    EXPECT_FALSE(output_.prints().empty());
    // EXPECT does not stop the function, and back() on an empty list is undefined, hence this
    // return.
    if (output_.prints().empty()) return {};
    const QString pdf = folder_.file(QStringLiteral("print.pdf"));
    reports::writePdf(output_.prints().back().html, pdf);
    return testing_support::pdfText(pdf);
  }

  reports::PdfOutput output_;
  testing_support::TempFolder folder_;
};

TEST_F(Reports, RowsInGivenOrderAndValuesEverywhere) {
  reports::print(kLayout, lines(3), kValues);

  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, kLayout);
  EXPECT_EQ(output_.prints()[0].html, reports::render(kLayout, lines(3), kValues));

  const QString text = printedText();
  // The title stands inside each row's text: a document value can be used within the rows.
  const qsizetype first = text.indexOf(QStringLiteral("LIGNE 1 PIECE-1 / ESSAI"));
  const qsizetype second = text.indexOf(QStringLiteral("LIGNE 2 PIECE-2 / ESSAI"));
  const qsizetype third = text.indexOf(QStringLiteral("LIGNE 3 PIECE-3 / ESSAI"));
  // With the first position at 0 or more and each next one greater, none of the three can be the
  // -1 of a missing line.
  EXPECT_GE(first, 0) << text.toStdString();
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_TRUE(text.contains(QStringLiteral("TOTAL 21,00 DHS")));
  EXPECT_TRUE(text.contains(QStringLiteral("VINGT ET UN DHS ZERO CTS")));
  EXPECT_FALSE(text.contains(QStringLiteral("AUCUNE LIGNE")));
}

TEST_F(Reports, NoRowsGiveTheLayoutWithoutRows) {
  reports::print(kLayout, {}, kValues);
  const QString text = printedText();
  EXPECT_TRUE(text.contains(QStringLiteral("AUCUNE LIGNE"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("LIGNE 1")));
  EXPECT_TRUE(text.contains(QStringLiteral("ESSAI")));
}

TEST_F(Reports, ShownTextsArePrintedAsTypedNeverAsMarkup) {
  reports::Rows rows = {
      {{QStringLiteral("num"), QStringLiteral("1")},
       {QStringLiteral("lib"), QStringLiteral("<b>FILTRE & JOINT</b> \"L'été\"")}}};
  reports::print(kLayout, rows, kValues);
  EXPECT_TRUE(printedText().contains(QStringLiteral("<b>FILTRE & JOINT</b> \"L'été\"")));
}

TEST_F(Reports, UnknownLayoutIsRefusedBeforeAnyOutput) {
  EXPECT_THROW(reports::print(QStringLiteral("nowhere"), lines(1), kValues), reports::ReportError);
  EXPECT_THROW(reports::print(QStringLiteral("esp"), lines(1), kValues), reports::ReportError)
      << "layout names are exact";
  // The refusal comes before the output is called, so nothing has been recorded.
  EXPECT_TRUE(output_.prints().empty());
}

TEST_F(Reports, PdfIsA4WithEveryPageNumbered) {
  reports::print(kLayout, lines(150), kValues);
  const QString text = printedText();
  // The same file that printedText() has just written; that call must come first.
  const QString pdf = folder_.file(QStringLiteral("print.pdf"));
  const QString info = testing_support::pdfInfo(pdf);
  EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();

  const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
  const int count = pages.captured(1).toInt();
  ASSERT_GE(count, 3);
  for (int page = 1; page <= count; ++page) {
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 / %2").arg(page).arg(count))) << page;
  }
  // Nothing lost at the page breaks.
  qsizetype at = 0;
  for (int n = 1; n <= 150; ++n) {
    at = text.indexOf(QStringLiteral("LIGNE %1 PIECE-%1 ").arg(n), at);
    ASSERT_GE(at, 0) << "line " << n;
  }
}

TEST(ShownForms, NumbersInTheWindowsFrenchFormWhateverTheLocaleDatesDayMonthYear) {
  // Holds the default locale, which is global to the process; it is put back after the loop so
  // that later tests do not inherit the last one tried.
  const QLocale before;
  for (const QLocale& machine : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale(QLocale::French, QLocale::France)}) {
    QLocale::setDefault(machine);
    const store::Decimal amount = *store::Decimal::parse(u"-1234567.505");
    // The half cent goes away from zero: 567.505 becomes 567,51, where rounding half to even would
    // give 567,50.
    EXPECT_EQ(reports::amountText(amount), QStringLiteral("-1 234 567,51 DHS"));
    EXPECT_EQ(reports::numberText(*store::Decimal::parse(u"12"), 0), "12");
    EXPECT_EQ(reports::numberText(*store::Decimal::parse(u"1311"), 2), "1 311,00");
  }
  QLocale::setDefault(before);
  EXPECT_EQ(reports::dateText(QDate(2026, 3, 5)), "05/03/2026");
  // The 59 seconds are cut off, not rounded up to 21:08.
  EXPECT_EQ(reports::dateTimeText(QDateTime(QDate(2026, 3, 5), QTime(21, 7, 59))),
            "05/03/2026 21:07");
  EXPECT_EQ(reports::dateTimeText(QDateTime()), "");
}

// The default output: the preview first, then, once it is closed, the printer-choice dialog.
TEST(PrinterOutput, PreviewThenPrinterDialog) {
  QStringList shown;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* preview = qobject_cast<reports::PreviewDialog*>(modal)) {
      shown << QStringLiteral("preview");
      // Rejecting the preview does not cancel the print: the printer dialog still follows.
      preview->reject();
    } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
      shown << QStringLiteral("printer");
      dialog->reject();
    }
  });
  // Must start before print(), which returns only when both dialogs are closed. At interval 0 it
  // fires whenever the event loop is idle, and a tick with neither dialog on top does nothing.
  closer.start(0);
  reports::print(kLayout, lines(2), kValues);
  // The exact list also shows that each dialog came once.
  EXPECT_EQ(shown, QStringList({QStringLiteral("preview"), QStringLiteral("printer")}));
}

// The preview opens on the top of the first page at the page's width, the pages taking the keys
// at once; it paints the pages it shows, not the whole print.
TEST(PrinterOutput, PreviewOpensOnTheFirstPageAtItsTopAndScrollsWithTheKeysAtOnce) {
  bool seen = false;
  int ticks = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* preview = qobject_cast<reports::PreviewDialog*>(QApplication::activeModalWidget());
    if (preview == nullptr) {
      if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
      }
      return;
    }
    // The checks run in one tick only; seen is set before them so that a later tick cannot repeat
    // them.
    if (seen) return;
    reports::PageView* pages = preview->pages();
    // Wait, tick by tick, for the window's first paint.
    if (pages->paintedPages() == 0 && ++ticks < 10000) return;
    seen = true;
    if (qEnvironmentVariableIsSet("KEEP_PRINTS")) {
      preview->grab().save(qEnvironmentVariable("KEEP_PRINTS") + QStringLiteral("/preview.png"));
    }
    EXPECT_EQ(preview->focusWidget(), pages);
    EXPECT_EQ(pages->verticalScrollBar()->value(), 0);
    EXPECT_EQ(pages->topPage(), 0);
    EXPECT_EQ(pages->fit(), reports::PageView::Fit::Width);
    EXPECT_GE(pages->pageWidth(), pages->viewport()->width() - 30);
    EXPECT_LE(pages->pageWidth(), pages->viewport()->width());
    EXPECT_GE(pages->paintedPages(), 1);
    // 150 lines fill at least three pages, so painting the whole print would exceed 2.
    EXPECT_LE(pages->paintedPages(), 2) << "only the pages in view are painted";

    QTest::keyClick(pages, Qt::Key_Down);
    EXPECT_GT(pages->verticalScrollBar()->value(), 0);
    QTest::keyClick(pages, Qt::Key_End);
    EXPECT_EQ(pages->verticalScrollBar()->value(), pages->verticalScrollBar()->maximum());
    EXPECT_GT(pages->topPage(), 0);
    QTest::keyClick(pages, Qt::Key_Home);
    EXPECT_EQ(pages->verticalScrollBar()->value(), 0);

    // The whole page in view: every page fits the window.
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("page_entiere")),
                      Qt::LeftButton);
    // 297 / 210 is the ratio of an A4 page: one 420 pixels wide is 594 high, and the viewport must
    // be at least that high.
    EXPECT_LE(pages->pageWidth() * 297 / 210, pages->viewport()->height());
    preview->reject();
  });
  closer.start(0);
  reports::print(kLayout, lines(150), kValues);
  // Without this the test would pass with none of the checks in the timer having run.
  EXPECT_TRUE(seen);
}

// Enter while reading the pages does nothing (never the first button, "Imprimer"); Enter on a
// focused button presses it.
TEST(PrinterOutput, EnterOnThePagesDoesNothingAndOnAFocusedButtonPressesIt) {
  bool stayedOpen = false;
  bool closedByEnter = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
      dialog->reject();
      return;
    }
    auto* preview = qobject_cast<reports::PreviewDialog*>(modal);
    // Once the first part has succeeded, later ticks leave the preview alone.
    if (preview == nullptr || stayedOpen) return;
    QTest::keyClick(preview->pages(), Qt::Key_Return);
    // A result of 0 is also what a rejected dialog gives, so the preview must still be visible as
    // well.
    stayedOpen = preview->isVisible() && preview->result() == 0;
    auto* close = preview->findChild<QPushButton*>(QStringLiteral("fermer"));
    close->setFocus(Qt::TabFocusReason);
    QTest::keyClick(close, Qt::Key_Return);
    closedByEnter = !preview->isVisible();
    // If Enter did not press the button, the preview is closed here, so that print() returns and
    // the test fails instead of hanging.
    if (!closedByEnter) preview->reject();
  });
  closer.start(0);
  reports::print(kLayout, lines(3), kValues);
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(closedByEnter);
}

}  // namespace
