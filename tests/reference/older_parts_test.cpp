/*
 * Checks two parts of the second catalogue: the price rule, and the storing of photos. A photo's
 * file name is derived from the part reference, and writePhoto places the file under that name in
 * a "catalogue" folder, replacing an earlier photo of the same reference.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "reference/older_parts.h"
#include "reference/photo_pages.h"
#include "tests/support/temp_folder.h"

namespace {

store::Decimal d(const char* text) { return *store::Decimal::parse(QString::fromLatin1(text)); }

// The second value of the lot plays no part: 84.50 gives 84.50 x 1.20 = 101.40 whether pv is 100
// or 0.
TEST(SecondCatalogue, PriceIsTheNetPurchasePricePlusTwentyPercent) {
  struct Case {
    const char* pu;
    const char* pv;
    const char* price;
  } cases[] = {{"100", "120", "120"},
               {"84.50", "100", "101.40"},
               {"84.50", "0", "101.40"},
               {"0.05", "9", "0.06"}};
  for (const auto& c : cases) {
    const store::stk lot{"P1", 1, 1, d(c.pu), d(c.pv), QDate(2026, 2, 20)};
    EXPECT_EQ(reference::taxedPurchasePriceRule(lot), d(c.price)) << c.pu;
  }
}

TEST(OlderPartPhotos, FileNamesStayInTheFolderAndNeverCollide) {
  // A trimmed reference such as FLT-1_A is kept as it is. Otherwise the whole reference becomes
  // "~" and the hexadecimal codes of its characters: a, b, c give 61, 62, 63. Dots and slashes
  // thus never reach the path. An empty reference gives no name.
  struct Case {
    const char* reference;
    const char* file;
  } cases[] = {{" FLT-1_A ", "FLT-1_A.jpg"},
               {"abc", "~616263.jpg"},
               {"ABC", "ABC.jpg"},
               {"../x", "~2e2e2f78.jpg"},
               {".hidden", "~2e68696464656e.jpg"},
               {"A/B", "~412f42.jpg"},
               {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(reference::photoFileName(QString::fromLatin1(c.reference)), c.file) << c.reference;
  }
  // Compared in lower case because some file systems ignore case: abc.jpg and ABC.jpg would be one
  // file there.
  EXPECT_NE(reference::photoFileName("abc").toLower(), reference::photoFileName("ABC").toLower());
}

TEST(OlderPartPhotos, APhotoReplacesOnlyItsOwnFile) {
  testing_support::TempFolder folder;
  ASSERT_TRUE(reference::writePhoto(folder.path(), "abc", "first"));
  ASSERT_TRUE(reference::writePhoto(folder.path(), "ABC", "other"));
  // Trimmed, this is "abc" again, so it overwrites "first" and leaves the photo of "ABC" alone.
  ASSERT_TRUE(reference::writePhoto(folder.path(), " abc ", "second"));
  const QDir catalogue(QDir(folder.path()).filePath("catalogue"));
  EXPECT_EQ(catalogue.entryList(QDir::Files), (QStringList{"ABC.jpg", "~616263.jpg"}));
  QFile own(catalogue.filePath("~616263.jpg"));
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  EXPECT_EQ(own.readAll(), "second");
  // Neither a blank reference nor an empty photo is written.
  EXPECT_FALSE(reference::writePhoto(folder.path(), "   ", "x"));
  EXPECT_FALSE(reference::writePhoto(folder.path(), "P1", {}));
  // A file where the folder should be: nothing is written.
  testing_support::TempFolder blocked;
  QFile file(QDir(blocked.path()).filePath("catalogue"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_FALSE(reference::writePhoto(blocked.path(), "P1", "x"));
}

}  // namespace
