#pragma once

#include <vector>

#include <QDir>
#include <QImage>

#include "reference/photo_pages.h"
#include "reports/output.h"
#include "tests/reference/master_test.h"

// A window test with parts, lots and photos in the data folder, and its prints kept.
namespace reference_tests {

using reference::CatalogueEntry;
using store::Decimal;

inline Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

inline const QDate kOld(2026, 1, 10);
inline const QDate kNew(2026, 2, 20);

class PhotoPages : public reference_tests::MasterTest {
 protected:
  PhotoPages() { reports::setOutput(&output_); }
  ~PhotoPages() override { reports::setOutput(nullptr); }

  void part(const QString& code, const QString& name = QStringLiteral("FILTRE")) {
    data_.append("pce", store::pce{code, name, " RENAULT ", "R4", "GTL", "ESSENCE", "", 0, 0});
  }
  void lot(const char* code, qint64 depot, qint64 qte, const char* pu, const char* pv, QDate date) {
    data_.append("stk", store::stk{code, depot, qte, d(pu), d(pv), date});
  }
  // A small picture file in the data folder.
  QString picture(const QString& name, Qt::GlobalColor colour = Qt::green) {
    const QString path = QDir(data_.path()).filePath(name);
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
    return path;
  }
  std::vector<CatalogueEntry> entries(int n) {
    std::vector<CatalogueEntry> e;
    for (int i = 1; i <= n; ++i)
      e.push_back({QStringLiteral("P%1").arg(i), QStringLiteral("FILTRE")});
    return e;
  }
  // The page numbers printed, read from the kept prints.
  QStringList printedPages() {
    QStringList pages;
    for (const auto& p : output_.prints()) {
      const qsizetype at = p.html.indexOf(QStringLiteral("Feuille "));
      pages << p.html.mid(at + 8, p.html.indexOf(u'<', at) - at - 8);
    }
    return pages;
  }
  reports::PdfOutput output_;
};

}  // namespace reference_tests
