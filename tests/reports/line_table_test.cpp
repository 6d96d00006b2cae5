/*
 * Builds small tables by hand, lets LineTableLayout share out a width of 180 mm and compares its
 * column widths, font size and row heights with text measured here. The measuring helper must use
 * the same font family and pixel rounding as the layout, or the bounds mean nothing.
 */
#include "reports/line_table.h"

#include <numeric>

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <gtest/gtest.h>

#include "reports/composition.h"
#include "reports/layout_units.h"

namespace {

// A heading that starts with '#' makes a right-aligned column kept whole; the '#' stays in the
// heading and is measured with it.
reports::LineTable table(const QStringList& headings, const QStringList& row) {
  reports::LineTable t;
  t.hasHeading = true;
  for (const QString& h : headings) {
    reports::TableColumn c;
    c.heading = h;
    c.keepWhole = h.startsWith(u'#');
    c.align = c.keepWhole ? Qt::AlignRight : Qt::AlignLeft;
    t.columns.push_back(c);
  }
  std::vector<reports::Cell> cells;
  for (const QString& text : row) {
    reports::Cell cell;
    cell.content = text;
    cells.push_back(cell);
  }
  t.rows.push_back(cells);
  return t;
}

qreal advance(const QString& text, qreal pt, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(static_cast<int>(std::lround(reports::points(pt))));
  font.setBold(bold);
  return QFontMetricsF(font).horizontalAdvance(text);
}

const qreal kPage = reports::millimetres(180);

TEST(LineTable, EveryColumnHoldsTheLongestWordOfItsHeadingAndFiguresWhole) {
  const QStringList headings{"Référence", "Désignation", "#Quantité", "#Total"};
  const reports::LineTableLayout layout(
      table(headings, {"A-1", "FILTRE", "123 456", "987 654 321,99 DHS"}), kPage);
  EXPECT_EQ(layout.fontPoints(), 9);
  const auto& widths = layout.columnWidths();
  // The widths are fractions, so their sum may miss the page by up to one unit.
  EXPECT_NEAR(std::accumulate(widths.begin(), widths.end(), 0.0), kPage, 1);
  for (qsizetype c = 0; c < headings.size(); ++c) {
    EXPECT_GE(widths[static_cast<std::size_t>(c)], advance(headings[c], 9, true)) << c;
  }
  EXPECT_GE(widths[3], advance("987 654 321,99 DHS", 9, false));
  // One line each: the heading and the row.
  EXPECT_LT(layout.headingHeight(), 2 * advance("M", 9, true) + reports::points(5));
}

// 180 mm over 14 columns leaves about 12.9 mm each, too little for twelve bold letters at 9
// points.
TEST(LineTable, HeadingsThatCannotFitTakeASmallerFontNeverABrokenWord) {
  QStringList headings;
  for (int n = 0; n < 14; ++n) headings << QStringLiteral("CONSOMMATION");
  const reports::LineTableLayout layout(table(headings, QStringList(14, "X")), kPage);
  EXPECT_LT(layout.fontPoints(), 9);
  for (qreal width : layout.columnWidths()) {
    EXPECT_GE(width, advance(QStringLiteral("CONSOMMATION"), layout.fontPoints(), true));
  }
}

TEST(LineTable, ALongNameWrapsAtItsWordsAndMakesItsRowTaller) {
  const reports::LineTableLayout shortRow(table({"Réf", "Désignation"}, {"A-1", "FILTRE"}), kPage);
  QString name;
  for (int n = 0; n < 40; ++n) name += QStringLiteral("PLAQUETTE ");
  const reports::LineTableLayout longRow(table({"Réf", "Désignation"}, {"A-1", name}), kPage);
  // Doubling a one-line row doubles its fixed spacing too; the 5 points taken off allow for that.
  EXPECT_GT(longRow.rowHeight(0), 2 * shortRow.rowHeight(0) - reports::points(5));
}

}  // namespace
