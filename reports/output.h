#pragma once

#include <vector>

#include <QString>

#include "reports/report.h"

class QPagedPaintDevice;
class QPrinter;

namespace reports {

// The page every print uses: A4 portrait, 15 mm margins, at the layout's resolution.
void setUpPrinter(QPrinter& printer);

// Lays the HTML out on pages (see PagedDocument) and paints them on the device, with
// "Page n / N" centred at the foot of each. Throws ReportError when painting cannot start on
// the device (a PDF that cannot be created).
void paintPages(const QString& html, QPagedPaintDevice& device);

// Writes the HTML as an A4 PDF, the same layout as the preview and the printed page. Throws
// ReportError when the file cannot be created.
void writePdf(const QString& html, const QString& path);

// The default output: the preview window (maximised, at the page's width, on the top of the
// first page, the keys scrolling it at once), then, once it is closed without printing from
// its own button, the printer-choice dialog.
Output& printerOutput();

// The output of tests: keeps every print (layout and HTML) instead of showing it; a test
// writes one as a PDF with writePdf to read its text back.
class PdfOutput : public Output {
 public:
  struct Print {
    QString layout;
    QString html;
  };

  void deliver(const QString& layout, const QString& html, QWidget* parent) override;
  const std::vector<Print>& prints() const { return prints_; }

 private:
  std::vector<Print> prints_;
};

}  // namespace reports
