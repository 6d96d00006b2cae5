/*
 * Checks what the purchase documents hand to the report engine, and that the text can be read back
 * from the PDF made from them. A Print carries a layout name, the line rows and the named values.
 * The tests compare these directly, then render some of them to a file and search its text.
 * Reprints start from a stored purchase, while the purchase order is built from a header and lines
 * given in the test.
 */
#include <gtest/gtest.h>

#include "purchasing/purchase_prints.h"
#include "reports/output.h"
#include "shell/amount_in_words.h"
#include "tests/purchasing/papers_fixture.h"
#include "tests/reports/pdf_text.h"

namespace {

using purchasing::ReprintFrom;
using purchasing_tests::kToday;
using reports::amountText;

// Purchase 7 is a delivery note with three lines, one of them for a part that is not in the
// master.
class PurchasePrints : public purchasing_tests::PapersTest {
 protected:
  PurchasePrints() {
    // The header total is deliberately not the sum of the lines: those that print come to 262.50 +
    // 99.98 = 362.48. A printed 1234.56 therefore shows that the amount is taken from the header
    // and not added up again.
    purchase({.number = 7, .supplier = "F1", .total = decimal("1234.56"), .deliveryNote = 1});
    purchaseLine(7, "FLT-1", 3, "100", "12.5");
    purchaseLine(7, "GONE-1", 1, "5");
    purchaseLine(7, "PLQ-2", 2, "49.99");
  }
  // Follows the path of a reprint: the choice gives the header values, the extract gives the
  // lines, and the supplier's name is looked up from the id in the choice. Purchase 7 must exist,
  // since the choice is dereferenced even after a failed expectation.
  purchasing::Print reprint(ReprintFrom from) {
    const auto choice = purchasing::choosePurchase(data_.db(), 7);
    EXPECT_TRUE(choice);
    return purchasing::reprint(purchasing::purchaseExtract(data_.db(), 7), *choice,
                               purchasing::supplierNameOf(data_.db(), choice->supplierId), from);
  }
  // Writes to one fixed path in the test's data folder, so a second call in the same test replaces
  // the first PDF.
  QString pdfOf(const purchasing::Print& print) {
    const QString path = data_.path() + QStringLiteral("/print.pdf");
    reports::writePdf(reports::render(print.layout, print.rows, print.values), path);
    return testing_support::pdfText(path);
  }
};

TEST_F(PurchasePrints, TheReprintFromTheListGivesEveryValueAndTheShownLineValues) {
  const auto print = reprint(ReprintFrom::PurchaseList);
  EXPECT_EQ(print.layout, QStringLiteral("acht"));
  // The line of GONE-1 is left out because its part is not in the master. The first total takes
  // off the discount: 3 x 100 less 12.5 % is 262.50. Numbers are compared as formatted text, so
  // the two decimals matter.
  const reports::Rows rows{
      {{"qte", "3"},
       {"pu", reports::numberText(100, 2)},
       {"rem", reports::numberText(decimal("12.5"), 2)},
       {"lib_pce", "FILTRE"},
       {"cd_pce", "FLT-1"},
       {"tot", reports::numberText(decimal("262.50"), 2)}},
      {{"qte", "2"},
       {"pu", reports::numberText(decimal("49.99"), 2)},
       {"rem", reports::numberText(0, 2)},
       {"lib_pce", "PLAQUETTE"},
       {"cd_pce", "PLQ-2"},
       {"tot", reports::numberText(decimal("99.98"), 2)}},
  };
  EXPECT_EQ(print.rows, rows);
  const QString words = shell::amountInWords(decimal("1234.56"));
  const reports::Values values{
      {"rnum_acht", "7"},
      {"rid_frn", "F1"},
      {"rnom_frn", "ALPHA"},
      {"rdate", "10/03/2026"},
      {"rnumf", "4521"},
      {"rdatef", "02/03/2026"},
      {"rbl", "1"},
      {"document", "Bon de livraison N°"},
      {"rtotg", amountText(decimal("1234.56"))},
      {"chaine", words},
  };
  EXPECT_EQ(print.values, values);
  // The amount and its words are also expected in the shell, outside the Print.
  EXPECT_EQ(shell::rtotg(), decimal("1234.56"));
  EXPECT_EQ(shell::chaine(), words);
}

// The same purchase printed from the other window keeps both lines and the amount in words, but
// carries no part code, supplier name or delivery note flag.
TEST_F(PurchasePrints, TheReprintFromThePartStatisticsLeavesOutCodeSupplierAndKind) {
  const auto print = reprint(ReprintFrom::PartStatistics);
  ASSERT_EQ(print.rows.size(), 2);
  EXPECT_FALSE(print.rows[0].contains("cd_pce"));
  EXPECT_EQ(print.values.value("rnom_frn"), QString());
  EXPECT_FALSE(print.values.contains("rbl"));
  EXPECT_EQ(print.values.value("chaine"), shell::amountInWords(decimal("1234.56")));
}

TEST_F(PurchasePrints, ThePurchaseDocumentReadsBackFromItsPdf) {
  const QString text = pdfOf(reprint(ReprintFrom::PurchaseList));
  // The label and the number are separate values, document and rnumf, and must come out side by
  // side as "Bon de livraison N° 4521". MILLE comes from the words for 1234.56.
  for (const QString& piece :
       {QStringLiteral("ACHAT N° 7"), QStringLiteral("ALPHA"), QStringLiteral("FLT-1"),
        QStringLiteral("PLAQUETTE"), QStringLiteral("Bon de livraison N° 4521"),
        QStringLiteral("MILLE"), QStringLiteral("DHS")}) {
    EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << " not in\n" << text.toStdString();
  }
}

TEST_F(PurchasePrints, ThePictureOfTheDocumentReadsBackFromItsPdf) {
  // Without a picture, image1 is still present but empty, so the layout gets its value either way.
  const auto empty = purchasing::documentPicture(QString());
  EXPECT_EQ(empty.layout, QStringLiteral("achtTOF"));
  EXPECT_EQ(empty.values, (reports::Values{{"image1", ""}}));
  EXPECT_TRUE(empty.rows.isEmpty());
  // The path leads to no file, yet a one-page PDF must still be produced.
  const QString text = pdfOf(purchasing::documentPicture(QStringLiteral("/no/such.png")));
  EXPECT_TRUE(text.contains(QStringLiteral("Page 1 / 1"))) << text.toStdString();
}

TEST_F(PurchasePrints, ThePurchaseOrderGivesItsLinesTotalAndWords) {
  // Header and lines are given directly and nothing is read from the store. The amounts agree: 10
  // x 100 = 1000 and 3 x 12.50 = 37.50, together 1037.50.
  const store::nbcmd header{12, kToday, QStringLiteral("BETA"), decimal("1037.50")};
  const std::vector<store::bcmd> lines{
      {12, QStringLiteral("FLT-1"), QStringLiteral("FILTRE"), 10, decimal("100"), decimal("1000")},
      {12, QStringLiteral("PLQ-2"), QStringLiteral("PLAQUETTE"), 3, decimal("12.50"),
       decimal("37.50")},
  };
  const auto print = purchasing::purchaseOrder(header, lines);
  EXPECT_EQ(print.layout, QStringLiteral("bcmd"));
  ASSERT_EQ(print.rows.size(), 2);
  EXPECT_EQ(print.rows[1], (reports::Record{{"num_bcmd", "12"},
                                            {"cd_pce", "PLQ-2"},
                                            {"lib_pce", "PLAQUETTE"},
                                            {"qte", "3"},
                                            {"pu", reports::numberText(decimal("12.5"), 2)},
                                            {"tot", reports::numberText(decimal("37.5"), 2)}}));
  const QString words = shell::amountInWords(decimal("1037.50"));
  // The total is given twice, as rmont_bcmd and as rtotg, and both must carry the same formatted
  // amount.
  EXPECT_EQ(print.values, (reports::Values{{"rnum_bcmd", "12"},
                                           {"rnom_frn", "BETA"},
                                           {"rmont_bcmd", amountText(decimal("1037.50"))},
                                           {"rdate", "10/03/2026"},
                                           {"rtotg", amountText(decimal("1037.50"))},
                                           {"chaine", words}}));
  const QString text = pdfOf(print);
  for (const QString& piece : {QStringLiteral("BON DE COMMANDE N° 12"), QStringLiteral("BETA"),
                               QStringLiteral("PLAQUETTE"), QStringLiteral("MILLE")}) {
    EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << " not in\n" << text.toStdString();
  }
}

}  // namespace
