/*
 * Sizes a table's columns and rows to their content, then paints the heading or a single row at
 * the height the caller gives. The constructor runs measure, which takes text widths at the first
 * font, settles a shrink factor, shares the page width among the columns and stores the heights.
 * The paint methods change none of these results, so they can be called in any order and for any
 * row. One helper wraps text both when lines are counted and when they are drawn, which keeps the
 * painted lines within the height reserved for them.
 */
#include "reports/line_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>

#include "reports/layout_units.h"

namespace reports {

namespace {

constexpr qreal kFontPoints = 9;
// The floor for shrinking: the factor never goes below 5 / 9, about 0.56.
constexpr qreal kSmallestPoints = 5;
// A one-line width measured at the first font is trusted to fit after a shrink only with this
// much room to spare; otherwise the cell is laid out again at its real font.
constexpr qreal kShrinkSlack = 1.02;

// The size is set in pixels, not points, so it doesn't depend on the resolution of the device
// painted on: 9 points are 9 * 1200 / 72 = 150 layout pixels. The size is at least 1 because Qt
// takes only pixel sizes above zero.
QFont tableFont(qreal pt, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points(pt)))));
  font.setBold(bold);
  return font;
}

// The lines of `text` wrapped at `width`, at word boundaries (inside a word only when the
// word alone is wider), one under the other.
void layOut(QTextLayout& layout, const QFont& font, Qt::Alignment align, qreal width) {
  QTextOption option(align);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.setFont(font);
  // The same line spacing that cellHeight and measure multiply by the line count. If one of them
  // changes, the others must follow, or wrapped text no longer matches its row.
  const qreal spacing = QFontMetricsF(font).lineSpacing();
  qreal y = 0;
  layout.beginLayout();
  // Each line needs its width before the next one is created, because the width decides where the
  // next line starts in the text.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += spacing;
  }
  layout.endLayout();
}

// Lays the text out only to count its lines, at least 1. The alignment has no effect on where
// lines break, so left serves for every column.
int lineCount(const QString& text, const QFont& font, qreal width) {
  QTextLayout layout(text);
  layOut(layout, font, Qt::AlignLeft, width);
  return std::max(1, layout.lineCount());
}

// Splits at the ordinary space only, so words joined by a no-break space count as one. Empty text
// gives 0.
qreal widestWord(const QString& text, const QFontMetricsF& metrics) {
  qreal widest = 0;
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
    widest = std::max(widest, metrics.horizontalAdvance(word));
  }
  return widest;
}

std::unique_ptr<QTextDocument> richDocument(const QString& html, Qt::Alignment align) {
  auto doc = std::make_unique<QTextDocument>();
  // Makes the document turn point sizes into layout units. Without it, the sizes would follow the
  // screen's resolution and not match the plain cells.
  doc->documentLayout()->setPaintDevice(&layoutDevice());
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(kFontPoints);
  doc->setDefaultFont(font);
  // No margin of its own, since the table already puts padding_ around each cell.
  doc->setDocumentMargin(0);
  const char* side = align & Qt::AlignRight     ? "right"
                     : align & Qt::AlignHCenter ? "center"
                                                : "left";
  // Both values are put in by one arg call, so a percent sign followed by a digit inside the
  // cell's HTML isn't taken for a place marker.
  doc->setHtml(QStringLiteral("<div align=\"%1\">%2</div>").arg(QLatin1String(side), html));
  return doc;
}

}  // namespace

LineTableLayout::LineTableLayout(LineTable table, qreal width) : table_(std::move(table)) {
  measure(width);
}

// Defined here, where QTextDocument is a complete type; the header only declares it, which isn't
// enough to destroy the documents in rich_.
LineTableLayout::~LineTableLayout() = default;

qreal LineTableLayout::fontPoints() const { return kFontPoints * shrink_; }

// A span that runs past the last column is cut there: in a table of 5 columns, column 3 with span
// 4 gives the widths of columns 3 and 4 added up. The column must not be greater than the number
// of columns.
qreal LineTableLayout::spanWidth(std::size_t column, int span) const {
  const std::size_t end = std::min(widths_.size(), column + static_cast<std::size_t>(span));
  return std::accumulate(widths_.begin() + static_cast<std::ptrdiff_t>(column),
                         widths_.begin() + static_cast<std::ptrdiff_t>(end), qreal(0));
}

// The steps build on each other: text widths give the shrink factor, the factor gives the column
// widths, and the column widths give the line counts and so the heights. A new step that alters a
// width has to come before the heights.
void LineTableLayout::measure(qreal width) {
  body_ = tableFont(kFontPoints, false);
  heading_ = tableFont(kFontPoints, true);
  padding_ = points(2.5);
  const std::size_t columns = table_.columns.size();
  const QFontMetricsF bodyMetrics(body_);
  // Metrics keep the font they were made from, so these two still measure at the first size after
  // body_ and heading_ are replaced by smaller fonts below.
  const QFontMetricsF headingMetrics(heading_);

  // The least and the preferred width of each column's text, at the first font.
  std::vector<qreal> least(columns, 0), preferred(columns, 0);
  for (std::size_t c = 0; c < columns; ++c) {
    least[c] = widestWord(table_.columns[c].heading, headingMetrics);
    preferred[c] = headingMetrics.horizontalAdvance(table_.columns[c].heading);
  }
  // Shop data repeats itself (brands, fuels, prices): each text is measured once per column.
  struct Widths {
    float advance;
    // Below zero until it is needed. Texts no wider than the column's least width are never split
    // into words.
    float widestWord = -1;
  };
  std::vector<QHash<QString, Widths>> seen(columns);
  advances_.resize(table_.rows.size());
  rich_.resize(table_.rows.size());
  for (std::size_t r = 0; r < table_.rows.size(); ++r) {
    const std::vector<Cell>& row = table_.rows[r];
    advances_[r].assign(row.size(), 0);
    std::size_t c = 0;
    // The index i counts cells and c counts columns; they drift apart after a cell with a span.
    // Cells that would start past the last column are left out here, and the height and painting
    // loops stop at the same point.
    for (std::size_t i = 0; i < row.size() && c < columns; ++i) {
      const Cell& cell = row[i];
      qreal advance = 0;
      if (cell.rich) {
        // The inner list stays empty for a row without rich cells, so rich_[r][i] may be read only
        // when the cell is rich.
        if (rich_[r].empty()) rich_[r].resize(row.size());
        rich_[r][i] = richDocument(cell.content, cell.align.value_or(table_.columns[c].align));
        advance = rich_[r][i]->idealWidth();
      }
      Widths* widths = nullptr;
      if (!cell.rich) {
        auto found = seen[c].find(cell.content);
        if (found == seen[c].end()) {
          found = seen[c].insert(cell.content,
                                 {static_cast<float>(bodyMetrics.horizontalAdvance(cell.content))});
        }
        widths = &*found;
        advance = widths->advance;
      }
      advances_[r][i] = static_cast<float>(advance);
      // A cell over several columns raises neither width, as its text can't be assigned to one of
      // them.
      if (cell.span == 1) {
        preferred[c] = std::max(preferred[c], advance);
        if (table_.columns[c].keepWhole) {
          least[c] = std::max(least[c], advance);
        } else if (widths != nullptr && advance > least[c]) {
          // A word is broken only when it alone is wider than the page allows.
          if (widths->widestWord < 0) {
            widths->widestWord = static_cast<float>(widestWord(cell.content, bodyMetrics));
          }
          least[c] = std::max(least[c], qreal(widths->widestWord));
        }
      }
      c += static_cast<std::size_t>(cell.span);
    }
  }

  // Only the text shrinks with the font; the padding stays.
  const qreal pads = 2 * padding_ * static_cast<qreal>(columns);
  const qreal leastText = std::accumulate(least.begin(), least.end(), qreal(0));
  if (leastText > 0 && leastText + pads > width) {
    // With a width of 8000, padding of 500 in all and 10000 of least text, the factor is 7500 /
    // 10000 = 0.75 and the font becomes 6.75 points.
    shrink_ = std::max(kSmallestPoints / kFontPoints, (width - pads) / leastText);
    body_ = tableFont(kFontPoints * shrink_, false);
    heading_ = tableFont(kFontPoints * shrink_, true);
  }
  for (std::size_t c = 0; c < columns; ++c) {
    // The slack covers the rounding of fonts to whole pixels: a factor of 0.75 asks for 112.5
    // pixels and gets 113, so the text comes out slightly wider than the factor says.
    least[c] = least[c] * shrink_ * (shrink_ < 1 ? kShrinkSlack : 1) + 2 * padding_;
    preferred[c] = std::max(least[c], preferred[c] * shrink_ + 2 * padding_);
  }

  // Every column gets its least width; what is left goes first towards the preferred widths,
  // then, once every column has its preferred width, in proportion to them.
  widths_ = least;
  const qreal sumLeast = std::accumulate(least.begin(), least.end(), qreal(0));
  const qreal sumPreferred = std::accumulate(preferred.begin(), preferred.end(), qreal(0));
  if (columns > 0 && sumLeast < width) {
    if (sumPreferred <= width) {
      for (std::size_t c = 0; c < columns; ++c) {
        // With a width of 1000 and preferred widths of 200 and 300, the spare 500 is split 200 to
        // 300, giving 400 and 600. The padding in each preferred width keeps the divisor above
        // zero.
        widths_[c] = preferred[c] + (width - sumPreferred) * preferred[c] / sumPreferred;
      }
    } else {
      const qreal room = width - sumLeast;
      const qreal wanted = sumPreferred - sumLeast;
      for (std::size_t c = 0; c < columns; ++c) {
        // With a width of 1000, least widths of 200 and 300 and preferred widths of 200 and 1100,
        // the room of 500 goes entirely to the second column: 200 and 800. The divisor is
        // positive, since the preferred sum exceeds the width and the least sum doesn't.
        widths_[c] = least[c] + room * (preferred[c] - least[c]) / wanted;
      }
    }
  }

  const qreal headingSpacing = QFontMetricsF(heading_).lineSpacing();
  headingHeight_ = 0;
  if (table_.hasHeading) {
    int lines = 1;
    for (std::size_t c = 0; c < columns; ++c) {
      const QString& text = table_.columns[c].heading;
      // The scaled width is a cheap first test; only a heading that might not fit on one line is
      // laid out in full.
      if (headingMetrics.horizontalAdvance(text) * shrink_ * kShrinkSlack >
          widths_[c] - 2 * padding_) {
        lines = std::max(lines, lineCount(text, heading_, widths_[c] - 2 * padding_));
      }
    }
    headingHeight_ = lines * headingSpacing + 2 * padding_;
  }

  rowHeights_.resize(table_.rows.size());
  for (std::size_t r = 0; r < table_.rows.size(); ++r) {
    // Starting from one line gives a row of empty cells, or of none, a normal height.
    qreal tallest = QFontMetricsF(body_).lineSpacing();
    std::size_t c = 0;
    for (std::size_t i = 0; i < table_.rows[r].size() && c < columns; ++i) {
      const int span = table_.rows[r][i].span;
      tallest =
          std::max(tallest, cellHeight(static_cast<int>(r), i, spanWidth(c, span) - 2 * padding_));
      c += static_cast<std::size_t>(span);
    }
    rowHeights_[r] = tallest + 2 * padding_;
  }
}

qreal LineTableLayout::cellHeight(int row, std::size_t cell, qreal innerWidth) const {
  const auto r = static_cast<std::size_t>(row);
  const Cell& c = table_.rows[r][cell];
  if (c.rich) {
    QTextDocument& doc = *rich_[r][cell];
    // This sets the layout that paintRow later draws, so a rich cell must be measured at its final
    // width before it is painted.
    doc.setTextWidth(innerWidth);
    return doc.size().height();
  }
  const qreal spacing = QFontMetricsF(body_).lineSpacing();
  if (advances_[r][cell] * shrink_ * kShrinkSlack <= innerWidth) return spacing;
  return lineCount(c.content, body_, innerWidth) * spacing;
}

void LineTableLayout::paintText(QPainter& painter, const QString& text, const QFont& font,
                                Qt::Alignment align, qreal left, qreal top, qreal width) const {
  const QFontMetricsF metrics(font);
  const qreal advance = metrics.horizontalAdvance(text);
  // This test measures at the real font, so it needs no slack. Text that fits skips the costlier
  // text layout.
  if (advance <= width) {
    qreal x = left;
    if (align & Qt::AlignRight) x = left + width - advance;
    if (align & Qt::AlignHCenter) x = left + (width - advance) / 2;
    painter.setFont(font);
    // Drawing at a point places the baseline there, hence the ascent added to the top.
    painter.drawText(QPointF(x, top + metrics.ascent()), text);
    return;
  }
  QTextLayout layout(text);
  layOut(layout, font, align, width);
  layout.draw(&painter, QPointF(left, top));
}

void LineTableLayout::paintHeading(QPainter& painter, qreal top) const {
  painter.save();
  painter.setPen(QPen(Qt::black, points(0.5)));
  qreal x = 0;
  for (std::size_t c = 0; c < table_.columns.size(); ++c) {
    const QRectF box(x, top, widths_[c], headingHeight_);
    painter.fillRect(box, QColor(0xd9, 0xd9, 0xd9));
    painter.drawRect(box);
    paintText(painter, table_.columns[c].heading, heading_, table_.columns[c].align, x + padding_,
              top + padding_, widths_[c] - 2 * padding_);
    x += widths_[c];
  }
  painter.restore();
}

void LineTableLayout::paintRow(QPainter& painter, int row, qreal top) const {
  const auto r = static_cast<std::size_t>(row);
  const qreal height = rowHeights_[r];
  painter.save();
  painter.setPen(QPen(Qt::black, points(0.5)));
  qreal x = 0;
  std::size_t c = 0;
  for (std::size_t i = 0; i < table_.rows[r].size() && c < widths_.size(); ++i) {
    const Cell& cell = table_.rows[r][i];
    const qreal w = spanWidth(c, cell.span);
    painter.drawRect(QRectF(x, top, w, height));
    if (cell.rich) {
      QTextDocument& doc = *rich_[r][i];
      painter.save();
      painter.translate(x + padding_, top + padding_);
      QAbstractTextDocumentLayout::PaintContext context;
      context.palette.setColor(QPalette::Text, Qt::black);
      doc.documentLayout()->draw(&painter, context);
      painter.restore();
    } else {
      const Qt::Alignment align =
          cell.align.value_or(cell.span == 1 ? table_.columns[c].align : Qt::AlignLeft);
      paintText(painter, cell.content, body_, align, x + padding_, top + padding_,
                w - 2 * padding_);
    }
    x += w;
    c += static_cast<std::size_t>(cell.span);
  }
  // Columns the row leaves empty still show their borders.
  for (; c < widths_.size(); ++c) {
    painter.drawRect(QRectF(x, top, widths_[c], height));
    x += widths_[c];
  }
  painter.restore();
}

}  // namespace reports
