/*
 * Splits a composed print into pages and paints them one at a time. With a line table, the
 * constructor lays out the parts around it and the table itself, then paginate records which rows
 * each page holds; paintPage walks down the page adding up the same heights. Without a table, a
 * single text document does its own paging and paintPage shows one slice of it. The two paths
 * share the page number at the foot, and paintAll repeats paintPage for a whole device.
 */
#include "reports/paged_document.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include "reports/composition.h"
#include "reports/layout_units.h"
#include "reports/line_table.h"
#include "reports/report.h"

namespace reports {

QPaintDevice& layoutDevice() {
  // Text documents keep a pointer to this device, so it is static and outlives them. A single
  // pixel is enough, as only its resolution is used: 1200 / 0.0254 gives 47244 dots per metre.
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(kLayoutDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
  }();
  return device;
}

namespace {

constexpr qreal kPaperWidthMm = 210;
constexpr qreal kPaperHeightMm = 297;
constexpr qreal kMarginMm = 15;
constexpr qreal kTextPoints = 10;
constexpr qreal kFooterPoints = 8;

// The space between the identity, the table and what follows it.
constexpr qreal gap() { return points(6); }

QFont footerFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(static_cast<int>(std::lround(points(kFooterPoints))));
  return font;
}

// Two lines high while the number takes the bottom one, which leaves a blank line between the
// content and the number.
qreal footerHeight() { return 2 * QFontMetricsF(footerFont()).height(); }

// The height left for the document on a page, above the page number.
qreal contentHeight() { return PagedDocument::bodySize().height() - footerHeight(); }

}  // namespace

QSizeF PagedDocument::paperSize() {
  return {millimetres(kPaperWidthMm), millimetres(kPaperHeightMm)};
}

QSizeF PagedDocument::bodySize() {
  return {millimetres(kPaperWidthMm - 2 * kMarginMm), millimetres(kPaperHeightMm - 2 * kMarginMm)};
}

qreal PagedDocument::margin() { return millimetres(kMarginMm); }

PagedDocument::PagedDocument(const QString& html) {
  Composition parts = compose(html);
  if (!parts.table) {
    flow_ = part(parts.style, parts.flow);
    if (!flow_) flow_ = part({}, QStringLiteral(" "));
    // The page height must equal the slice that paintPage cuts out, or text would be split or
    // skipped at the page edges.
    flow_->setPageSize(QSizeF(bodySize().width(), contentHeight()));
    return;
  }
  everyPage_ = part(parts.style, parts.everyPage);
  firstPage_ = part(parts.style, parts.firstPage);
  end_ = part(parts.style, parts.end);
  table_ = std::make_unique<LineTableLayout>(std::move(*parts.table), bodySize().width());
  // Reads the heights of the parts and of the table, so it must come last.
  paginate();
}

PagedDocument::~PagedDocument() = default;

// Gives null for blank HTML; heightOf counts that as 0 and draw skips it, so callers needn't test
// for an absent part.
std::unique_ptr<QTextDocument> PagedDocument::part(const QString& style,
                                                   const QString& html) const {
  if (html.trimmed().isEmpty()) return nullptr;
  auto doc = std::make_unique<QTextDocument>();
  doc->documentLayout()->setPaintDevice(&layoutDevice());
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(kTextPoints);
  doc->setDefaultFont(font);
  doc->setDocumentMargin(0);
  doc->setHtml(QStringLiteral("<html><head>%1</head><body>%2</body></html>").arg(style, html));
  doc->setTextWidth(bodySize().width());
  return doc;
}

qreal PagedDocument::heightOf(const std::unique_ptr<QTextDocument>& doc) {
  return doc ? doc->size().height() : 0;
}

void PagedDocument::draw(QPainter& painter, const std::unique_ptr<QTextDocument>& doc, qreal top) {
  if (!doc) return;
  painter.save();
  painter.translate(0, top);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);
  doc->documentLayout()->draw(&painter, context);
  painter.restore();
}

// Fills pages from top to bottom using heights alone. With room for 1000, 200 taken by identity
// and heading, and rows of 300, rows 0 and 1 end at 800; row 2 would reach 1100, so it opens the
// next page. The sums here and in paintPage must stay the same, or rows would run into the page
// number.
void PagedDocument::paginate() {
  const qreal room = contentHeight();
  const qreal identity = heightOf(everyPage_);
  const auto top = [&](bool first) {
    const qreal height = identity + (first ? heightOf(firstPage_) : 0);
    return height > 0 ? height + gap() : 0;
  };
  const bool heading = table_->hasHeading();
  const qreal headingHeight = heading ? table_->headingHeight() : 0;

  Page page{0, 0, heading, false};
  qreal y = top(true) + headingHeight;
  const int rows = table_->rowCount();
  for (int r = 0; r < rows; ++r) {
    const qreal height = table_->rowHeight(r);
    // A row taller than a whole page still gets a page of its own.
    if (y + height > room && r > page.firstRow) {
      page.endRow = r;
      pages_.push_back(page);
      page = Page{r, r, heading, false};
      y = top(false) + headingHeight;
    }
    y += height;
  }
  page.endRow = rows;
  if (end_ && y + gap() + heightOf(end_) > room) {
    pages_.push_back(page);
    // An empty row range and no heading: this page carries just the identity and the closing part.
    page = Page{rows, rows, false, false};
  }
  page.withEnd = end_ != nullptr;
  // Runs even for a table without rows, so there is at least one page.
  pages_.push_back(page);
}

int PagedDocument::pageCount() const {
  return flow_ ? std::max(1, flow_->pageCount()) : static_cast<int>(pages_.size());
}

void PagedDocument::paintPage(QPainter& painter, int page) const {
  const qreal room = contentHeight();
  painter.save();
  if (flow_) {
    painter.save();
    const QRectF clip(0, page * room, bodySize().width(), room);
    painter.translate(0, -clip.top());
    // Set after the translation, so the clip is in the document's own coordinates. It hides the
    // neighbouring pages' text, and the restore below lifts it before the page number is drawn.
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    flow_->documentLayout()->draw(&painter, context);
    painter.restore();
  } else {
    const Page& p = pages_[static_cast<std::size_t>(page)];
    qreal y = 0;
    draw(painter, everyPage_, y);
    y += heightOf(everyPage_);
    if (page == 0) {
      draw(painter, firstPage_, y);
      y += heightOf(firstPage_);
    }
    if (y > 0) y += gap();
    if (p.withHeading) {
      table_->paintHeading(painter, y);
      y += table_->headingHeight();
    }
    for (int r = p.firstRow; r < p.endRow; ++r) {
      table_->paintRow(painter, r, y);
      y += table_->rowHeight(r);
    }
    if (p.withEnd) {
      // On a page without table parts, the gap under the identity has already been added.
      if (p.withHeading || p.endRow > p.firstRow) y += gap();
      draw(painter, end_, y);
    }
  }
  painter.setFont(footerFont());
  painter.setPen(Qt::black);
  painter.drawText(QRectF(0, room, bodySize().width(), footerHeight()),
                   Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("Page %1 / %2").arg(page + 1).arg(pageCount()));
  painter.restore();
}

}  // namespace reports

namespace reports {

void PagedDocument::paintAll(QPagedPaintDevice& device) const {
  QPainter painter;
  if (!painter.begin(&device)) throw ReportError("the print cannot start on this device");
  // A device of 600 dpi gives a scale of 0.5; one set to the layout's resolution gives 1.
  const qreal scaleX = device.logicalDpiX() / kLayoutDpi;
  const qreal scaleY = device.logicalDpiY() / kLayoutDpi;
  const int pages = pageCount();
  for (int page = 0; page < pages; ++page) {
    // Beginning to paint already opens the first page, so a new one is asked for only from the
    // second on.
    if (page > 0) device.newPage();
    painter.save();
    painter.scale(scaleX, scaleY);
    paintPage(painter, page);
    painter.restore();
  }
}

}  // namespace reports
