// The stock list of a depot holding many lots, from its rows to the preview's first page and
// to the whole print; run by hand: print_preview_bench [LOTS...] (33000 when none is given).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include "purchasing/stock_rows.h"
#include "reports/output.h"
#include "reports/paged_document.h"
#include "reports/preview.h"
#include "reports/report.h"

namespace {

// Linux gives ru_maxrss in kilobytes, so dividing by 1024 yields megabytes. It is the highest mark
// of the whole process and never falls: with several sizes on the command line, a small run after
// a large one still shows the large one's peak.
double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Everything derives from n, so equal counts give equal rows. For n = 7: code P-000007, price
// 17.07, quantity 8, the brake pad name, DACIA, SERIE 7, MODELE 7, DIESEL.
std::vector<purchasing::StockLine> lots(int count) {
  static const char* brands[] = {"RENAULT", "PEUGEOT", "DACIA", "FIAT", "MERCEDES-BENZ"};
  static const char* fuels[] = {"ESSENCE", "DIESEL"};
  std::vector<purchasing::StockLine> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) {
    purchasing::StockLine l;
    l.cd_pce = QStringLiteral("P-%1").arg(n, 6, 10, QLatin1Char('0'));
    l.id_dpt = 1;
    // The cents are padded to two digits, so n = 5 gives 15.05 and not 15.5.
    l.pu = *store::Decimal::parse(
        QStringLiteral("%1.%2").arg(10 + n % 9000).arg(n % 100, 2, 10, QLatin1Char('0')));
    l.qte = 1 + n % 250;
    l.lib_pce =
        n % 7 == 0 ? QStringLiteral("PLAQUETTE DE FREIN AV") : QStringLiteral("FILTRE A HUILE");
    l.lib_mrq = QString::fromLatin1(brands[n % 5]);
    l.lib_tpe = QStringLiteral("SERIE %1").arg(n % 40);
    l.lib_cat = QStringLiteral("MODELE %1").arg(n % 300);
    l.cons_pce = QString::fromLatin1(fuels[n % 2]);
    lines.push_back(l);
  }
  return lines;
}

void run(int count) {
  const reports::Rows rows = purchasing::stockRows(lots(count));
  QElapsedTimer clock;
  // Started once the rows exist, so making them is not counted. The later readings add up from
  // here: layout is laidOut less rendered, while firstPage includes both.
  clock.start();
  const QString html =
      reports::render(QStringLiteral("stockD"), rows,
                      {{QStringLiteral("rid_dpt"), QStringLiteral("1")},
                       {QStringLiteral("rlib_dpt"), QStringLiteral("MAGASIN CENTRAL")}});
  const qint64 rendered = clock.elapsed();
  const reports::PagedDocument document(html);
  const qint64 laidOut = clock.elapsed();

  // The preview as the user gets it: shown, its first page painted.
  QPrinter printer(QPrinter::HighResolution);
  reports::setUpPrinter(printer);
  reports::PreviewDialog preview(document, printer);
  preview.resize(1024, 768);
  // Showing only schedules the painting; the loop below handles events until a page is really
  // painted, and firstPage is read after that.
  preview.show();
  while (preview.pages()->paintedPages() == 0) QApplication::processEvents();
  const qint64 firstPage = clock.elapsed();
  preview.hide();

  QTemporaryDir folder;
  QElapsedTimer whole;
  whole.start();
  {
    // The inner block destroys the writer before the elapsed time is read and before the folder is
    // removed.
    QPdfWriter writer(QDir(folder.path()).filePath(QStringLiteral("stock.pdf")));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer.setResolution(1200);
    document.paintAll(writer);
  }
  // The peak is read after the PDF is written, so it covers the print as well as the preview.
  std::printf(
      "stock preview %d: %lld ms, peak %.0f MB (render %lld ms, layout %lld ms, %d pages; "
      "whole print to PDF %lld ms)\n",
      count, static_cast<long long>(firstPage), peakMegabytes(), static_cast<long long>(rendered),
      static_cast<long long>(laidOut - rendered), document.pageCount(),
      static_cast<long long>(whole.elapsed()));
}

}  // namespace

int main(int argc, char** argv) {
  // QApplication picks its platform when constructed, so this must come first. A value already set
  // is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes.push_back(33000);
  for (int size : sizes) run(size);
  return 0;
}
