/*
 * Drives the stock sheet window through choosing a part name, previewing it and reading what was
 * printed. The fixture supplies parts, lots, scripted prompts and an output that records each
 * print. A preview disables its button until a name is chosen again, so the order of choose and
 * click matters throughout.
 */
#include <gtest/gtest.h>

#include "purchasing/stockf.h"
#include "tests/reference/photo_test.h"
#include "tests/reports/pdf_text.h"

namespace {

using reference_tests::kNew;
using reference_tests::kOld;
using reference_tests::PhotoPages;

TEST_F(PhotoPages, TheStockSheetPrintsEveryPartOfTheChosenName) {
  // Appends Q7 down to Q1, so table order is the reverse of sorted order and a sorted list would
  // show.
  for (int i = 1; i <= 7; ++i) part(QStringLiteral("Q%1").arg(8 - i), QStringLiteral("BOUGIE"));
  part("X1", "BOUGIE LONGUE");
  lot("Q7", 1, 2, "84.50", "100", kNew);
  lot("Q7", 2, 3, "84.50", "100", kOld);
  data_.append("cat", store::cat{"BOUGIE"});
  data_.append("cat", store::cat{"ANCIEN"});
  open<purchasing::StockfWindow>();
  EXPECT_EQ(w()->windowTitle(), "Stock_Par_Photo");
  EXPECT_TRUE(enabled("apercu"));
  click("apercu");
  EXPECT_EQ(texts(), QStringList{"Rien à imprimer"});
  EXPECT_EQ(prompts_.shown()[0].title, "Information");
  EXPECT_FALSE(enabled("apercu"));
  prompts_.forget();

  choose("lib_pce", "BOUGIE");
  EXPECT_TRUE(enabled("apercu"));
  ASSERT_EQ(listed(), 7);
  EXPECT_EQ(cell(0, 0), "Q7");  // the table order of the parts, not sorted
  click("apercu");
  // Seven parts take two prints, with Q1, the last in table order, on the second.
  ASSERT_EQ(output_.prints().size(), 2u);
  EXPECT_EQ(output_.prints()[0].layout, "FILTER");
  EXPECT_EQ(printedPages(), (QStringList{"1", "2"}));
  EXPECT_FALSE(enabled("apercu"));
  EXPECT_EQ(listed(), 7);  // the list stays
  const QString pdf = QDir(data_.path()).filePath("filter.pdf");
  reports::writePdf(output_.prints()[0].html, pdf);
  const QString text = testing_support::pdfText(pdf);
  EXPECT_TRUE(text.contains("84")) << text.toStdString();
  EXPECT_FALSE(text.contains("119")) << text.toStdString();
  // 2 + 3: the lots of both depots are added up.
  EXPECT_TRUE(text.contains("Stock : 5")) << text.toStdString();
  EXPECT_TRUE(output_.prints()[1].html.contains("Q1"));
  EXPECT_FALSE(output_.prints()[1].html.contains("X1"));

  choose("lib_pce", "BOUGIE");  // the same name again reloads it
  click("apercu");
  EXPECT_EQ(printedPages(), (QStringList{"1", "2", "1", "2"}));
  choose("lib_pce", "ANCIEN");
  EXPECT_EQ(listed(), 0);
  click("apercu");
  EXPECT_EQ(texts(), QStringList{"Rien à imprimer"});
  // Still the 2 + 2 of the two good runs; a name without parts prints nothing.
  EXPECT_EQ(output_.prints().size(), 4u);
  EXPECT_TRUE(data_.rows<store::esp>("esp").empty());
}

}  // namespace
