#pragma once

#include <memory>
#include <vector>

#include <QSizeF>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace reports {

class LineTableLayout;

// A rendered print laid out on A4 pages (portrait, 15 mm margins), in layout units. Built
// once; each page is then painted on its own, costing only its own rows, so a preview can paint
// the pages it shows and a print of thousands of pages keeps only what it is painting.
//
// The page break falls between rows, never inside one; the table's heading and the document's
// identity head every page; what follows the table stays whole, on the last page of rows or,
// when it does not fit there, on a page of its own under the identity; and every page ends
// with "Page n / N".
class PagedDocument {
 public:
  explicit PagedDocument(const QString& html);
  ~PagedDocument();
  PagedDocument(const PagedDocument&) = delete;
  PagedDocument& operator=(const PagedDocument&) = delete;

  int pageCount() const;
  // The whole sheet and the printable body inside its margins, in layout units.
  static QSizeF paperSize();
  static QSizeF bodySize();
  static qreal margin();

  // Paints one page (0 = first) with the painter's origin at the top-left corner of the body
  // and its unit the layout unit.
  void paintPage(QPainter& painter, int page) const;
  // Paints every page on the device, scaled to its resolution. Throws ReportError when
  // painting cannot start on it (a PDF that cannot be created).
  void paintAll(QPagedPaintDevice& device) const;

 private:
  struct Page {
    int firstRow = 0;
    int endRow = 0;  // one past the last
    bool withHeading = false;
    bool withEnd = false;
  };
  void paginate();
  std::unique_ptr<QTextDocument> part(const QString& style, const QString& html) const;
  static qreal heightOf(const std::unique_ptr<QTextDocument>& doc);
  static void draw(QPainter& painter, const std::unique_ptr<QTextDocument>& doc, qreal top);

  std::unique_ptr<QTextDocument> everyPage_;
  std::unique_ptr<QTextDocument> firstPage_;
  std::unique_ptr<QTextDocument> end_;
  std::unique_ptr<LineTableLayout> table_;
  std::unique_ptr<QTextDocument> flow_;  // a layout without a line table, paged as it flows
  std::vector<Page> pages_;
};

}  // namespace reports
