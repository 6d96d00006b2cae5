/*
 * Takes rendered HTML to a printer or a PDF, always through PagedDocument and with one page setup.
 * The printer output shows a preview first and opens the printer dialog only if the preview was
 * left without printing. The PDF output merely stores what it is given, and writePdf turns such
 * HTML into a file.
 */
#include "reports/output.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "reports/layout_units.h"
#include "reports/paged_document.h"
#include "reports/preview.h"

namespace reports {

namespace {

QPageLayout a4Layout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                     QPageLayout::Millimeter);
}

class PrinterOutput : public Output {
 public:
  void deliver(const QString& layout, const QString& html, QWidget* parent) override {
    const PagedDocument document(html);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    printer.setDocName(layout);
    {
      // The preview refers to the document and the printer, so both are declared before it and
      // outlive it. The block destroys it before the next dialog opens.
      PreviewDialog preview(document, printer, parent);
      preview.setWindowState(Qt::WindowMaximized);
      // Printed from the preview's own button (through its printer dialog): done.
      if (preview.exec() == QDialog::Accepted) return;
    }
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted) document.paintAll(printer);
  }
};

}  // namespace

void setUpPrinter(QPrinter& printer) {
  printer.setPageLayout(a4Layout());
  printer.setResolution(static_cast<int>(kLayoutDpi));
}

void paintPages(const QString& html, QPagedPaintDevice& device) {
  PagedDocument(html).paintAll(device);
}

void writePdf(const QString& html, const QString& path) {
  QPdfWriter writer(path);
  if (!writer.setPageLayout(a4Layout())) throw ReportError("cannot set the A4 page");
  writer.setResolution(static_cast<int>(kLayoutDpi));
  writer.setCreator(QStringLiteral("GESTION ORBILAN"));
  paintPages(html, writer);
}

Output& printerOutput() {
  // One shared instance, created at the first call; callers must not delete it.
  static PrinterOutput output;
  return output;
}

void PdfOutput::deliver(const QString& layout, const QString& html, QWidget*) {
  prints_.push_back({layout, html});
}

}  // namespace reports
