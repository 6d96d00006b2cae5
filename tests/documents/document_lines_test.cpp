/*
 * Exercises the list of lines behind a document, without any window: adding, merging, totals,
 * limits and removal. Each add either joins a line that matches under the list's merge rule or
 * makes a new one, and returns a refusal when the quantity is out of bounds. The tests read the
 * result back through rows() and total(), so a refused add can be shown to have left the list as
 * it was.
 */
#include <gtest/gtest.h>

#include "documents/document_lines.h"

namespace {

using documents::DocumentLines;
using store::Decimal;

// The default merge rule compares code, price and discount. Codes match whatever their case and
// trailing space, and the line keeps the spelling it was first given.
TEST(DocumentLines, MergesOnlyALineOfTheSameCodePriceAndDiscount) {
  DocumentLines lines(QStringLiteral("factacht"));
  ASSERT_FALSE(
      lines.add(QStringLiteral("FLT-1"), QStringLiteral("FILTRE"), 2, Decimal(100), Decimal(10)));
  // The same part typed in lower case, same price and discount: one line of 5.
  ASSERT_FALSE(
      lines.add(QStringLiteral("flt-1 "), QStringLiteral("FILTRE"), 3, Decimal(100), Decimal(10)));
  // Another discount, another price: lines of their own.
  ASSERT_FALSE(
      lines.add(QStringLiteral("FLT-1"), QStringLiteral("FILTRE"), 1, Decimal(100), Decimal(0)));
  ASSERT_FALSE(
      lines.add(QStringLiteral("FLT-1"), QStringLiteral("FILTRE"), 1, Decimal(90), Decimal(10)));

  const auto rows = lines.rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].cd_pce, QStringLiteral("FLT-1"));
  EXPECT_EQ(rows[0].qte, 5);
  // 5 x 100 less 10 %. With 100 for the second line and 90 less 10 % = 81 for the third, the total
  // is 631.
  EXPECT_EQ(rows[0].tot, Decimal(450));
  EXPECT_EQ(rows[1].rem, Decimal(0));
  EXPECT_EQ(rows[1].tot, Decimal(100));
  EXPECT_EQ(rows[2].pu, Decimal(90));
  EXPECT_EQ(rows[2].tot, Decimal(81));
  EXPECT_EQ(lines.total(), Decimal(631));
}

TEST(DocumentLines, ALineKeepsTheFirst20CharactersOfTheNameOrTheWholeName) {
  struct Case {
    const char* name;
    documents::LineNames names;
    const char* kept;
  };
  const Case cases[] = {
      {"FILTRE A HUILE MOTEUR DIESEL", documents::LineNames::Cut, "FILTRE A HUILE MOTEU"},
      {"PLAQUETTE FREIN AVAN", documents::LineNames::Cut, "PLAQUETTE FREIN AVAN"},  // 20 exactly
      {"FILTRE", documents::LineNames::Cut, "FILTRE"},
      {"FILTRE A HUILE MOTEUR DIESEL", documents::LineNames::Whole, "FILTRE A HUILE MOTEUR DIESEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentLines lines(QStringLiteral("factvnt"), documents::LineMerge::ReplaceSamePrice, c.names);
    ASSERT_FALSE(
        lines.add(QStringLiteral("FLT-1"), QString::fromUtf8(c.name), 1, Decimal(10), Decimal(0)));
    EXPECT_EQ(lines.rows()[0].lib_pce, QString::fromUtf8(c.kept));
  }
}

// A stored line's discount fits its `rem`: 0 to 99.99 percent.
TEST(DocumentLines, AStoredLineTakesADiscountFrom0To99Point99) {
  // Both ends are included: 99.99 is kept, while 100 and -0.01 are not.
  const struct {
    const char* discount;
    bool kept;
  } cases[] = {{"0", true}, {"99.99", true}, {"100", false}, {"-0.01", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(documents::lineDiscountInBounds(*Decimal::parse(QString::fromLatin1(c.discount))),
              c.kept)
        << c.discount;
  }
}

// The limit applies to the merged line as well as to the quantity added: 9000 + 1000 is refused,
// and so is a new line of 10000. The last add of 999 reaches exactly 9999, which shows that the
// refused 1000 was not kept.
TEST(DocumentLines, RefusesALineAbove9999AndChangesNothing) {
  DocumentLines lines(QStringLiteral("factacht"));
  ASSERT_FALSE(
      lines.add(QStringLiteral("FLT-1"), QStringLiteral("FILTRE"), 9000, Decimal(1), Decimal(0)));
  EXPECT_TRUE(
      lines.add(QStringLiteral("FLT-1"), QStringLiteral("FILTRE"), 1000, Decimal(1), Decimal(0)));
  EXPECT_TRUE(lines.add(QStringLiteral("PLQ-2"), QStringLiteral("PLAQUETTE"), 10000, Decimal(1),
                        Decimal(0)));
  ASSERT_FALSE(
      lines.add(QStringLiteral("FLT-1"), QStringLiteral("FILTRE"), 999, Decimal(1), Decimal(0)));
  const auto rows = lines.rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].qte, 9999);
}

TEST(DocumentLines, RemovingAPartTakesEachOfItsLinesAndNoOther) {
  DocumentLines lines(QStringLiteral("factacht"));
  // The two FLT-1 lines differ in price and so stay apart. Removal goes by code alone, in any
  // case, and returns the number of lines taken out.
  lines.add(QStringLiteral("FLT-1"), QStringLiteral("FILTRE"), 1, Decimal(100), Decimal(0));
  lines.add(QStringLiteral("PLQ-2"), QStringLiteral("PLAQUETTE"), 1, Decimal(40), Decimal(0));
  lines.add(QStringLiteral("FLT-1"), QStringLiteral("FILTRE"), 1, Decimal(95), Decimal(0));
  EXPECT_EQ(lines.removePart(QStringLiteral("flt-1")), 2);
  const auto rows = lines.rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].cd_pce, QStringLiteral("PLQ-2"));
  EXPECT_EQ(lines.total(), Decimal(40));
}

}  // namespace

namespace {

TEST(DocumentLines, AMoveMayListALineOfZeroAndCountsWhatALineHolds) {
  DocumentLines lines(QStringLiteral("factacht"), documents::LineMerge::AddToSamePrice);
  const QString code = QStringLiteral("FLT-1");
  // Without explicit bounds a quantity of 0 is refused. The two last arguments used below set the
  // largest and the smallest quantity, here 9999 and 0.
  EXPECT_TRUE(lines.add(code, QStringLiteral("FILTRE"), 0, Decimal(90), Decimal(0)));
  ASSERT_FALSE(lines.add(code, QStringLiteral("FILTRE"), 0, Decimal(90), Decimal(0), 9999, 0));
  ASSERT_FALSE(lines.add(code, QStringLiteral("FILTRE"), 3, Decimal(90), Decimal(0), 9999, 0));
  ASSERT_FALSE(lines.add(code, QStringLiteral("FILTRE"), 2, Decimal(80), Decimal(0), 9999, 0));
  // The line at 80 would still hold 2 - 1 = 1, yet the add is refused: the lower bound applies to
  // the quantity added.
  EXPECT_TRUE(lines.add(code, QStringLiteral("FILTRE"), -1, Decimal(80), Decimal(0), 9999, 0));
  ASSERT_EQ(lines.rows().size(), 2u);
  EXPECT_EQ(lines.quantityOnSameLine(QStringLiteral("flt-1"), Decimal(90), Decimal(0)), 3);
  EXPECT_EQ(lines.quantityOnSameLine(code, Decimal(70), Decimal(0)), 0);
  // The line at 90 is counted too, 3 + 2 = 5, because under this merge rule a new quantity is
  // added to what that line holds. Where a line is replaced, its old quantity would not count.
  EXPECT_EQ(lines.quantityOnOtherLines(code, Decimal(90), Decimal(0)), 5);
}

}  // namespace
