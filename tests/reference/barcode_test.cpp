/*
 * Checks the barcode functions without a window: the check digit, the completion of typed text and
 * the drawing of the picture. Drawn pictures are decoded by a separate reader, so a drawing error
 * cannot hide behind the code that made it.
 */
#include "reference/barcode.h"

#include <gtest/gtest.h>

#include "tests/support/barcode_reader.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(Barcode, CheckDigitOfTwelveDigits) {
  struct Case {
    // For 400638133393 the digits weighted 1 and 3 in turn add up to 89, and 1 brings that to 90.
    // A sum of 0 gives '0', not 10.
    const char* code;
    char check;
  } cases[] = {{"400638133393", '1'}, {"590123412345", '7'}, {"000000000000", '0'},
               {"978020137962", '4'}, {"123456789012", '8'}, {"611234567890", '6'}};
  for (const auto& c : cases) {
    const auto digit = reference::ean13CheckDigit(QString::fromLatin1(c.code));
    ASSERT_TRUE(digit) << c.code;
    EXPECT_EQ(*digit, QChar::fromLatin1(c.check)) << c.code;
  }
  // The last text has twelve characters, one of them a blank: this function does not trim,
  // completedBarcode does.
  for (const char* notTwelveDigits :
       {"", "12345678901", "1234567890123", "12345678901A", " 23456789012"}) {
    EXPECT_FALSE(reference::ean13CheckDigit(QString::fromLatin1(notTwelveDigits)))
        << notTwelveDigits;
  }
}

TEST(Barcode, CompletionTrimsAndAppendsOnlyToTwelveDigits) {
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {{" 400638133393 ", "4006381333931"},
               {"4006381333931", "4006381333931"},
               {"ABCDEFGHIJKL", "ABCDEFGHIJKL"},
               {"12345", "12345"},
               {"   ", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(reference::completedBarcode(QString::fromLatin1(c.typed)), c.kept) << c.typed;
  }
}

TEST(Barcode, ThePictureDecodesToTheCode) {
  testing_support::TempFolder folder;
  // The codes start with different digits because EAN-13 has no bars for the first one; it is
  // carried by the pattern of the next six.
  for (const char* twelve : {"400638133393", "590123412345", "611234567890"}) {
    const QString code = reference::completedBarcode(QString::fromLatin1(twelve));
    const QString path = folder.file(code + ".png");
    ASSERT_TRUE(reference::drawEan13(code, path)) << twelve;
    EXPECT_EQ(testing_support::decodedBarcode(path), "EAN-13:" + code);
  }
}

TEST(Barcode, NothingIsDrawnForWhatIsNotAnEan13) {
  testing_support::TempFolder folder;
  // In turn: a wrong last digit (1 is right), a missing check digit, letters, and nothing.
  for (const char* code : {"4006381333932", "400638133393", "ABCDEFGHIJKLM", ""}) {
    const QString path = folder.file(QStringLiteral("x.png"));
    EXPECT_FALSE(reference::drawEan13(QString::fromLatin1(code), path)) << code;
    EXPECT_FALSE(QFile::exists(path)) << code;
  }
  // A valid code whose file cannot be written also gives false.
  EXPECT_FALSE(reference::drawEan13(QStringLiteral("4006381333931"),
                                    folder.file(QStringLiteral("no/such/folder/x.png"))));
}

}  // namespace
