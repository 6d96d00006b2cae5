#pragma once

#include <QAbstractItemView>
#include <QImage>
#include <QLineEdit>

#include "reports/output.h"
#include "store/decimal.h"
#include "store/tables.h"
#include "tests/purchasing/purchase_fixture.h"
#include "tests/support/widget_driver.h"

// Stored purchases, sales and lots for the windows that read purchases back. The suppliers,
// depots and parts are those of PurchaseTest (F1 ALPHA, F2 BETA, F3 BETA; FLT-1, PLQ-2, BGE-3).
namespace purchasing_tests {

class PapersTest : public PurchaseTest {
 protected:
  struct Purchase {
    qint64 number = 0;
    const char* supplier = "F1";
    QDate date = kToday;
    store::Decimal total;
    qint64 deliveryNote = 0;
    qint64 documentNumber = 4521;
    QDate documentDate = QDate(2026, 3, 2);
    const char* picture = "";
    bool cancelled = false;
  };

  void purchase(const Purchase& p) {
    store::acht row;
    row.num_acht = p.number;
    row.date_acht = p.date;
    row.id_frn = QString::fromUtf8(p.supplier);
    row.id_dpt = 1;
    row.mont_acht = p.total;
    row.numf = p.documentNumber;
    row.datef = p.documentDate;
    row.bl = p.deliveryNote;
    row.tof = QString::fromUtf8(p.picture);
    if (p.cancelled) {
      row.ann = QStringLiteral("OUI");
      row.date_ann = kToday;
    }
    data_.append(QStringLiteral("acht"), row);
  }
  void purchaseLine(qint64 number, const char* code, qint64 quantity, const char* price,
                    const char* discount = "0") {
    data_.append(QStringLiteral("detacht"),
                 store::detacht{number, QString::fromUtf8(code), quantity, decimal(price),
                                decimal(discount)});
  }
  void saleLine(qint64 number, const char* code, qint64 quantity) {
    store::detvnt row;
    row.num_vnt = number;
    row.cd_pce = QString::fromUtf8(code);
    row.qte = quantity;
    row.pu = 10;
    data_.append(QStringLiteral("detvnt"), row);
  }
  void lot(const char* code, qint64 depot, qint64 quantity) {
    store::stk row;
    row.cd_pce = QString::fromUtf8(code);
    row.id_dpt = depot;
    row.qte = quantity;
    row.pu = 10;
    row.pv = 10;
    row.date = kToday;
    data_.append(QStringLiteral("stk"), row);
  }

  static store::Decimal decimal(const char* text) {
    return *store::Decimal::parse(QString::fromLatin1(text));
  }
};

// One of the purchase papers' windows, offscreen, its prints kept.
template <class W>
class PapersWindowTest : public PapersTest {
 protected:
  PapersWindowTest() { reports::setOutput(&output_); }
  ~PapersWindowTest() override { reports::setOutput(nullptr); }

  void open() {
    window_ = std::make_unique<W>();
    testing_support::showActive(window_.get());
    prompts_.forget();
  }
  QWidget* w() { return window_.get(); }
  void typeAndLeave(const char* name, const QString& text) {
    testing_support::type(w(), name, text);
    testing_support::leave(w(), name);
  }
  bool enabled(const char* name) { return testing_support::control(w(), name)->isEnabled(); }
  QString text(const char* name) { return testing_support::control<QLineEdit>(w(), name)->text(); }
  // The first column of every grid row.
  std::vector<qint64> listed(const char* grid = "grille") {
    auto* model = testing_support::control<QAbstractItemView>(w(), grid)->model();
    std::vector<qint64> numbers;
    for (int r = 0; r < model->rowCount(); ++r) {
      numbers.push_back(model->index(r, 0).data().toLongLong());
    }
    return numbers;
  }
  QStringList headings(const char* grid = "grille") {
    auto* model = testing_support::control<QAbstractItemView>(w(), grid)->model();
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c) {
      out << model->headerData(c, Qt::Horizontal).toString();
    }
    return out;
  }
  // A picture file in the data folder.
  QString pictureFile(const char* name) {
    const QString path = data_.path() + QLatin1Char('/') + QString::fromLatin1(name);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    EXPECT_TRUE(image.save(path));
    return path;
  }

  reports::PdfOutput output_;
  std::unique_ptr<W> window_;
};

}  // namespace purchasing_tests
