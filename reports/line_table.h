#pragma once

#include <memory>
#include <vector>

#include <QFont>
#include <QtGlobal>

#include "reports/composition.h"

class QPainter;
class QPointF;
class QTextDocument;

namespace reports {

// The line table laid out at a given width, in layout units (see layout_units.h): column
// widths sized to their content, the height of the heading and of every row. Rows are painted
// one by one, so a page costs only its own rows.
//
// Widths: every column is at least as wide as the longest word of its heading (a heading never
// breaks inside a word) and, for a column kept whole (figures, document numbers), as its widest
// entry; the rest of the width goes to the columns whose text would otherwise wrap. When even
// those least widths exceed the page, the table's font is made smaller until they fit.
class LineTableLayout {
 public:
  LineTableLayout(LineTable table, qreal width);
  ~LineTableLayout();
  LineTableLayout(const LineTableLayout&) = delete;
  LineTableLayout& operator=(const LineTableLayout&) = delete;

  bool hasHeading() const { return table_.hasHeading; }
  qreal headingHeight() const { return headingHeight_; }
  int rowCount() const { return static_cast<int>(table_.rows.size()); }
  qreal rowHeight(int row) const { return rowHeights_[static_cast<std::size_t>(row)]; }
  const std::vector<qreal>& columnWidths() const { return widths_; }
  qreal fontPoints() const;

  // Paints at `top` (left edge 0), with borders; the painter works in layout units.
  void paintHeading(QPainter& painter, qreal top) const;
  void paintRow(QPainter& painter, int row, qreal top) const;

 private:
  void measure(qreal width);
  qreal cellHeight(int row, std::size_t cell, qreal innerWidth) const;
  qreal spanWidth(std::size_t column, int span) const;
  void paintText(QPainter& painter, const QString& text, const QFont& font, Qt::Alignment align,
                 qreal left, qreal top, qreal width) const;

  LineTable table_;
  QFont body_;
  QFont heading_;
  qreal padding_ = 0;
  std::vector<qreal> widths_;
  // The one-line width of every plain cell at the table's first font, in row order.
  std::vector<std::vector<float>> advances_;
  qreal shrink_ = 1;  // the table's font against its first size
  std::vector<qreal> rowHeights_;
  qreal headingHeight_ = 0;
  // Rich cells (pictures, bold text), laid out once: row -> cell -> document (or null).
  std::vector<std::vector<std::unique_ptr<QTextDocument>>> rich_;
};

}  // namespace reports
