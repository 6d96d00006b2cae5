/*
 * Turns report HTML into pages on a printer, in the preview or in a PDF. All of these go through
 * paintPages, which lays the text out for the device, paints one slice of the long document per
 * page and adds the footer. PrinterOutput shows dialogs and blocks until they are closed, whereas
 * PdfOutput only records what it is given.
 */
#include "reports/output.h"

#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>

namespace reports {

namespace {

QPageLayout a4Layout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                     QPageLayout::Millimeter);
}

QFont reportFont(qreal points) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // Lets Qt choose another sans-serif face where the named one is not installed.
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  return font;
}

class PrinterOutput : public Output {
 public:
  void deliver(const QString& layout, const QString& html, QWidget* parent) override {
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    printer.setDocName(layout);
    {
      // Maximised at the page's width, so the page reads without zooming.
      QPrintPreviewDialog preview(&printer, parent);
      preview.setWindowTitle(QStringLiteral("Aperçu avant impression"));
      preview.setWindowState(Qt::WindowMaximized);
      // The dialog has no accessor for its page widget, so it is looked up among the children; if
      // none is found, the default zoom stays.
      if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) pages->fitToWidth();
      // May fire several times while the preview is open. Capturing the HTML by reference holds
      // because exec() returns before deliver does.
      QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                       [&html](QPrinter* device) { paintPages(html, *device); });
      // Printed from the preview's own button (through its printer dialog): done.
      if (preview.exec() == QDialog::Accepted) return;
    }
    // The preview is already destroyed here, but the printer keeps the settings changed in it.
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted) paintPages(html, printer);
  }
};

}  // namespace

void setUpPrinter(QPrinter& printer) { printer.setPageLayout(a4Layout()); }

void paintPages(const QString& html, QPagedPaintDevice& device) {
  // Only the size is used: the painter's origin already lies at the corner of the printable area.
  const QRectF paper = device.pageLayout().paintRectPixels(device.logicalDpiY());
  const QFont footerFont = reportFont(8);
  // Two line heights with the text at the bottom leave about one blank line above the footer.
  const qreal footerHeight = 2 * QFontMetricsF(footerFont, &device).height();
  const QSizeF body(paper.width(), paper.height() - footerHeight);

  // Laid out in the device's own units, so point sizes come out right at any resolution.
  QTextDocument doc;
  doc.documentLayout()->setPaintDevice(&device);
  doc.setDefaultFont(reportFont(10));
  doc.setHtml(html);
  QTextFrameFormat frame = doc.rootFrame()->frameFormat();
  // Cleared after setHtml, which resets the document; the margins come from the page layout alone.
  frame.setMargin(0);
  doc.rootFrame()->setFrameFormat(frame);
  doc.setPageSize(body);

  const int pages = doc.pageCount();
  QPainter painter;
  if (!painter.begin(&device)) throw ReportError("the print cannot start on this device");
  for (int page = 0; page < pages; ++page) {
    if (page > 0) device.newPage();
    painter.save();
    // With a body height of 1000, page index 2 shows y 2000 to 3000, moved up by 2000. The clip is
    // set after the translation, so it is in document coordinates.
    const QRectF clip(0, page * body.height(), body.width(), body.height());
    painter.translate(0, -clip.top());
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    // The default would be the application's palette, whose text may be light under a dark theme.
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();

    // restore() has undone the translation and the clip, so the footer is placed in page
    // coordinates, below the body.
    painter.setFont(footerFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, body.height(), body.width(), footerHeight),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("Page %1 / %2").arg(page + 1).arg(pages));
  }
}

void writePdf(const QString& html, const QString& path) {
  QPdfWriter writer(path);
  if (!writer.setPageLayout(a4Layout())) throw ReportError("cannot set the A4 page");
  writer.setCreator(QStringLiteral("GESTION ORBILAN"));
  paintPages(html, writer);
}

Output& printerOutput() {
  static PrinterOutput output;
  return output;
}

void PdfOutput::deliver(const QString& layout, const QString& html, QWidget*) {
  prints_.push_back({layout, html});
}

}  // namespace reports
