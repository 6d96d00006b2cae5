/*
 * Feeds whole HTML strings to reports::compose() and checks how it cuts them up: the style, the
 * top of the print, the lines table and what follows it. A table counts as the lines table through
 * its class "lines"; without one the whole body comes back as flow. No PDF is written here, so a
 * failure points at the splitting and not at the drawing.
 */
#include "reports/composition.h"

#include <gtest/gtest.h>

namespace {

// The "first page" marker divides the top: the h1 before it goes to everyPage, the address after
// it to firstPage. The cells mix entities, a line break, a colspan and an image on purpose.
const QString kPrint = QStringLiteral(
    "<html><head><style>h1 { font-size: 14pt; }</style></head><body>"
    "<h1>BON N° 7</h1><!--first page--><p>Adresse</p>"
    "<table class=\"lines\" border=\"1\"><thead><tr><th class=\"nowrap\">Réf</th>"
    "<th>Désignation</th><th align=\"right\">Total</th></tr></thead>"
    "<tr><td>A-1</td><td>  FILTRE &amp; JOINT\n  &lt;AV&gt; &apos;L&#39;été&quot; </td>"
    "<td>1 311,00 DHS</td></tr>"
    "<tr><td colspan=\"3\" align=\"center\">Aucune ligne.</td></tr>"
    "<tr><td><img src=\"/tmp/a.png\"><br>A-2</td></tr>"
    "</table><p>Total : 1 311,00 DHS</p></body></html>");

TEST(Composition, ThePartsOfAPrintWithRows) {
  const reports::Composition parts = reports::compose(kPrint);
  EXPECT_EQ(parts.style, "<style>h1 { font-size: 14pt; }</style>");
  EXPECT_EQ(parts.everyPage, "<h1>BON N° 7</h1>");
  EXPECT_EQ(parts.firstPage, "<p>Adresse</p>");
  EXPECT_EQ(parts.end, "<p>Total : 1 311,00 DHS</p>");
  EXPECT_TRUE(parts.flow.isEmpty());
  ASSERT_TRUE(parts.table);

  const reports::LineTable& table = *parts.table;
  ASSERT_TRUE(table.hasHeading);
  ASSERT_EQ(table.columns.size(), 3u);
  EXPECT_EQ(table.columns[0].heading, "Réf");
  EXPECT_TRUE(table.columns[0].keepWhole);
  EXPECT_EQ(table.columns[1].heading, "Désignation");
  EXPECT_FALSE(table.columns[1].keepWhole);
  EXPECT_EQ(table.columns[2].align, Qt::AlignRight);
  EXPECT_TRUE(table.columns[2].keepWhole) << "figures are never wrapped";

  ASSERT_EQ(table.rows.size(), 3u);
  ASSERT_EQ(table.rows[0].size(), 3u);
  // Entities are decoded and each run of white space, line break included, becomes one space; a
  // cell with an image keeps its markup and is marked rich.
  EXPECT_EQ(table.rows[0][1].content, "FILTRE & JOINT <AV> 'L'été\"");
  EXPECT_FALSE(table.rows[0][1].rich);
  EXPECT_EQ(table.rows[1][0].span, 3);
  EXPECT_EQ(table.rows[1][0].align, Qt::AlignHCenter);
  EXPECT_TRUE(table.rows[2][0].rich);
  EXPECT_EQ(table.rows[2][0].content, "<img src=\"/tmp/a.png\"><br>A-2");
}

TEST(Composition, WithoutALinesTableTheBodyFlowsAndEveryPageIsTheWholeTop) {
  const reports::Composition flowing =
      reports::compose(QStringLiteral("<h2>CATALOGUE</h2><table><tr><td>x</td></tr></table>"));
  EXPECT_FALSE(flowing.table);
  EXPECT_EQ(flowing.flow, "<h2>CATALOGUE</h2><table><tr><td>x</td></tr></table>");

  const reports::Composition noMarker = reports::compose(
      QStringLiteral("<h1>STOCK</h1><table class=\"lines\"><tr><td>A</td><td>B</td></tr></table>"));
  ASSERT_TRUE(noMarker.table);
  EXPECT_EQ(noMarker.everyPage, "<h1>STOCK</h1>");
  EXPECT_TRUE(noMarker.firstPage.isEmpty());
  EXPECT_FALSE(noMarker.table->hasHeading);
  EXPECT_EQ(noMarker.table->columns.size(), 2u) << "as many columns as the widest row";
}

}  // namespace
