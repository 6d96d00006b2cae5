#include "invoicing/departure_sheet.h"

#include <gtest/gtest.h>

#include "tests/sales/sale_fixture.h"

namespace {

using sales_tests::amount;
using sales_tests::kToday;

// The truck CAMION (depot 2) holds FLT100 at 60 (50 units) besides the lots below.
class DepartureSheet : public sales_tests::SaleRulesTest {};

TEST_F(DepartureSheet, TheTrucksLotsAboveZeroWithTheirParts) {
  lot("FLT100", 2, 0, "12", "12", kToday);  // another net price, empty: not printed
  lot("PLQ-2", 2, -2, "40", "50", kToday);  // below 0: not printed
  lot("GONE", 2, 3, "5", "5", kToday);      // no such part: not printed
  lot("plq-2", 2, 1, "13", "13", kToday);   // found whatever its case
  lot("PLQ-2", 1, 9, "40", "50", kToday);   // another depot
  const auto sheet =
      invoicing::departureLines(data_.db().open<store::stk>(), data_.db().open<store::pce>(), 2);
  ASSERT_EQ(sheet.size(), 2u);
  EXPECT_EQ(sheet[0].cd_pce, QStringLiteral("FLT100"));
  EXPECT_EQ(sheet[0].id_dpt, 2);
  EXPECT_EQ(sheet[0].qte, 50);
  EXPECT_EQ(sheet[0].pu, amount("60"));
  EXPECT_EQ(sheet[0].lib_pce, QStringLiteral("FILTRE A HUILE"));
  EXPECT_EQ(sheet[0].lib_mrq, QStringLiteral("RENAULT"));
  EXPECT_EQ(sheet[0].lib_tpe, QStringLiteral("R4"));
  EXPECT_EQ(sheet[0].lib_cat, QStringLiteral("GTL"));
  EXPECT_EQ(sheet[0].cons_pce, QStringLiteral("ESSENCE"));
  EXPECT_EQ(sheet[1].cd_pce, QStringLiteral("plq-2"));
  EXPECT_EQ(sheet[1].qte, 1);
  EXPECT_EQ(sheet[1].lib_pce, QStringLiteral("PLAQUETTE"));

  EXPECT_TRUE(
      invoicing::departureLines(data_.db().open<store::stk>(), data_.db().open<store::pce>(), 7)
          .empty());
}

}  // namespace
