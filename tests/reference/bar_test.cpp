/*
 * Drives the label window from a typed reference to a printed sheet and checks both ends. A test
 * stores parts and lots, opens the window, fills the boxes and clicks print; the sheet then lands
 * in output_ as HTML and messages land in prompts_. The helpers read the last sheet back: its
 * table rows give the size of the label table, and its picture is decoded to prove which barcode
 * it carries. A refused request shows as a message with no print recorded.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "reference/bar.h"
#include "tests/reference/photo_test.h"
#include "tests/reports/pdf_text.h"
#include "tests/support/barcode_reader.h"
#include "ui/picture_frame.h"

namespace {

using reference::BarWindow;
using reference_tests::d;
using reference_tests::kNew;
using reference_tests::kOld;

// Compared whole with the message shown, so the spaces at both ends are part of the expected text.
const QString kNotFound = QStringLiteral("   pièce introuvable      ");

class Labels : public reference_tests::PhotoPages {
 protected:
  // Only code, barcode and name vary. The fixed make, series and model reappear in the description
  // box, so changing them here breaks the text expected in lib_pce.
  void part(const char* code, const char* barcode, const char* name = "FILTRE") {
    data_.append("pce", store::pce{code, name, "RENAULT", "R4", "GTL", "ESSENCE", barcode, 0, 0});
  }
  bool showsPicture() {
    // The cast gives null for a control of another type, which then counts as no picture.
    auto* frame =
        dynamic_cast<ui::PictureFrame*>(testing_support::control(w(), QStringLiteral("image1")));
    return frame && frame->hasPicture();
  }
  // Needs a recorded print first: back() on an empty list is undefined.
  const QString& lastHtml() { return output_.prints().back().html; }
  // The barcode picture of the last print, as zbarimg reads it.
  QString printedBarcode() {
    const auto match =
        QRegularExpression(QStringLiteral("<img src=\"([^\"]+)\"")).match(lastHtml());
    if (!match.hasMatch()) return {};
    return testing_support::decodedBarcode(match.captured(1));
  }
  int labelRowsPrinted() { return static_cast<int>(lastHtml().count(QStringLiteral("<tr>"))); }
};

TEST(LabelRows, TwoLabelsARowRoundedUp) {
  // Rows are labels / 2 rounded up: 5 labels need 3 rows because two rows hold only 4. Zero labels
  // give no row at all.
  struct Case {
    qint64 labels;
    qsizetype rows;
  } cases[] = {{0, 0}, {1, 1}, {4, 2}, {5, 3}, {2000, 1000}};
  for (const auto& c : cases) {
    const auto rows = reference::labelRows(c.labels);
    EXPECT_EQ(rows.size(), c.rows) << c.labels;
    for (const auto& r : rows) EXPECT_EQ(r.value("prod"), "aa");
  }
}

TEST_F(Labels, TwelveDigitsGetTheirCheckDigitWhenTheCodeBoxIsLeft) {
  part("P1", "400638133393");
  lot("P1", 1, 2, "100", "120", kOld);
  lot("P1", 2, 5, "110", "130", kNew);
  open<BarWindow>();
  EXPECT_EQ(w()->windowTitle(), "Code Barre");
  EXPECT_FALSE(enabled("bar_pce"));
  EXPECT_EQ(text("qte"), "0");
  enter("cd_pce", " P1 ");
  EXPECT_TRUE(enabled("bar_pce"));
  EXPECT_EQ(text("bar_pce"), "400638133393");
  EXPECT_EQ(text("lib_pce"), "FILTRE  POUR : RENAULT  SERIE :R4  MODEL : GTL");
  EXPECT_TRUE(showsPicture());  // drawn as soon as the code is known
  // The check digit brings the weighted sum to a multiple of ten: the digits in odd places add up
  // to 20, those in even places to 23, and 20 + 3 x 23 = 89 lacks 1, hence the final 1.
  leave("bar_pce");
  EXPECT_EQ(text("bar_pce"), "4006381333931");
  EXPECT_TRUE(showsPicture());
  enter("qte", "5");
  click("imprimer");
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, "cdbar");
  EXPECT_EQ(printedBarcode(), "EAN-13:4006381333931");
  EXPECT_EQ(labelRowsPrinted(), 3);
  EXPECT_TRUE(texts().isEmpty());

  // The rendering, read back: the price of the first lot, 100 + 35 % of 120.
  const QString pdf = QDir(data_.path()).filePath("cdbar.pdf");
  reports::writePdf(lastHtml(), pdf);
  const QString printed = testing_support::pdfText(pdf);
  EXPECT_TRUE(printed.contains("142")) << printed.toStdString();
  EXPECT_TRUE(printed.contains("4006381333931")) << printed.toStdString();
  EXPECT_FALSE(printed.contains("156.50") || printed.contains("156,50"));
  // The printed sheet itself scans.
  const QString page = QDir(data_.path()).filePath("cdbar");
  // With -singlefile no page number is added to the file name, so the image is page + ".png" as
  // read below. A tool that cannot start or that fails gives a nonzero result, which ends the test
  // before the image is looked for.
  ASSERT_EQ(QProcess::execute("/usr/bin/pdftoppm", {"-r", "300", "-png", "-singlefile", "-f", "1",
                                                    "-l", "1", pdf, page}),
            0);
  EXPECT_TRUE(testing_support::decodedBarcode(page + ".png").contains("EAN-13:4006381333931"));
  EXPECT_TRUE(data_.rows<store::code>("code").empty());
}

TEST_F(Labels, ThirteenDigitsAndOtherTextsAreKeptAsTheyAre) {
  part("P1", "5901234123457");
  // Twelve characters but not digits, so length alone does not earn a check digit.
  part("P2", "ABCDEFGHIJKL");
  open<BarWindow>();
  enter("cd_pce", "P1");
  leave("bar_pce");
  EXPECT_EQ(text("bar_pce"), "5901234123457");
  EXPECT_TRUE(showsPicture());
  enter("cd_pce", "P2");
  leave("bar_pce");
  EXPECT_EQ(text("bar_pce"), "ABCDEFGHIJKL");
  EXPECT_FALSE(showsPicture());  // not an EAN-13: nothing drawn
  enter("qte", "1");
  click("imprimer");
  EXPECT_EQ(labelRowsPrinted(), 1);
  EXPECT_FALSE(lastHtml().contains("<img"));
  EXPECT_TRUE(lastHtml().contains("0.00") || lastHtml().contains("0,00"));  // no lot: price 0
}

TEST_F(Labels, ReferencesThatFindNothing) {
  part("P1", "400638133393");
  part("p2", "590123412345");
  open<BarWindow>();
  leave("cd_pce");  // blank: nothing
  EXPECT_TRUE(texts().isEmpty());
  click("imprimer");  // no part shown: nothing printed
  EXPECT_EQ(texts(), QStringList{kNotFound});
  EXPECT_EQ(prompts_.shown()[0].title, "Avertissement");
  prompts_.forget();
  enter("cd_pce", "p1");  // case counts
  EXPECT_EQ(texts(), QStringList{kNotFound});
  EXPECT_FALSE(enabled("bar_pce"));
  prompts_.forget();
  enter("cd_pce", "P1");  // on to the code box, which completes its code when left
  enter("cd_pce", "P9");
  EXPECT_EQ(texts(), QStringList{kNotFound});
  EXPECT_EQ(text("bar_pce"), "4006381333931");  // what was shown stays
  EXPECT_EQ(testing_support::focusedName(), "cd_pce") << "back to correct the reference";
  prompts_.forget();
  // The box no longer names the part shown: its labels are not printed under another text.
  click("imprimer");
  EXPECT_EQ(texts(), QStringList{kNotFound});
  EXPECT_TRUE(output_.prints().empty());
}

TEST_F(Labels, TheSheetCarriesTheBarcodeOfTheCodeBox) {
  part("P1", "400638133393");
  part("P2", "590123412345");
  // With a second price of 0 the label price stays at the first: 80 + 35 % of 0 = 80.
  lot("P2", 1, 1, "80", "0", kNew);
  open<BarWindow>();
  enter("cd_pce", "P1");
  leave("bar_pce");
  enter("cd_pce", "P2");  // the picture shown is still P1's
  enter("qte", "2");
  click("imprimer");
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(printedBarcode(), "EAN-13:5901234123457");
  EXPECT_TRUE(lastHtml().contains("80"));
  EXPECT_TRUE(lastHtml().contains("5901234123457"));
}

// Two sheets in a row by keys alone, each reference typed then Enter as the counter does: the
// focus goes the same way both times (the code box is never skipped) and each sheet carries
// its own barcode.
TEST_F(Labels, TwoSheetsInARowByKeysAloneCarryTheirBarcodes) {
  part("P1", "400638133393");
  // Already thirteen digits, so the two passes cover a code that gets completed and one that is
  // kept.
  part("P2", "5901234123457");
  open<BarWindow>();
  auto focused = [] {
    // No focus gives an empty name, so a lost focus fails the comparison instead of dereferencing
    // null.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
  };
  auto typeThenEnter = [](const QString& text) {
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    // Selecting first makes the keys replace what the previous sheet left in the box; otherwise P2
    // would be typed into a box still holding P1.
    if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  };
  const struct {
    const char* reference;
    const char* quantity;
    const char* barcode;
  } sheets[] = {{"P1", "3", "EAN-13:4006381333931"}, {"P2", "2", "EAN-13:5901234123457"}};
  for (const auto& sheet : sheets) {
    SCOPED_TRACE(sheet.reference);
    ASSERT_EQ(focused(), "cd_pce");
    typeThenEnter(QString::fromLatin1(sheet.reference));
    ASSERT_EQ(focused(), "bar_pce");
    EXPECT_TRUE(showsPicture());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(focused(), "qte");
    typeThenEnter(QString::fromLatin1(sheet.quantity));
    ASSERT_EQ(focused(), "imprimer");
    // Prints add up over the loop, so each pass compares with the count taken just before its own
    // Enter.
    const std::size_t before = output_.prints().size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(output_.prints().size(), before + 1);
    EXPECT_EQ(printedBarcode(), QString::fromLatin1(sheet.barcode));
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
    // Back to the reference for the next sheet, as Tab round the window brings it.
    for (int i = 0; i < 8 && focused() != "cd_pce"; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

TEST_F(Labels, AQuantityPastASheetIsRefused) {
  part("P1", "400638133393");
  open<BarWindow>();
  enter("cd_pce", "P1");
  // Far past the limit. The 2000 entered below must still print, in 1000 rows, from the same
  // window after the refusal.
  enter("qte", "9999999");
  click("imprimer");
  ASSERT_EQ(texts().size(), 1);
  EXPECT_TRUE(texts()[0].startsWith("Quantité trop grande")) << texts()[0].toStdString();
  EXPECT_TRUE(output_.prints().empty());
  prompts_.forget();
  enter("qte", "2000");
  click("imprimer");
  EXPECT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(labelRowsPrinted(), 1000);
}

}  // namespace
