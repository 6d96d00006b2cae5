/*
 * Adds rows for purchases, their lines, sale lines and lots on top of the shop that PurchaseShop
 * sets up. Each helper appends straight to its table, without the checks or totals of the
 * purchasing code, so a test can store inconsistent data such as an unknown supplier or a total
 * that differs from the lines.
 */
#pragma once

#include "store/decimal.h"
#include "store/tables.h"
#include "store/words.h"
#include "tests/purchasing/purchase_fixture.h"

// Stored purchases, sales and lots for the windows that read purchases back. The suppliers,
// depots and parts are those of PurchaseTest (F1 ALPHA, F2 BETA, F3 BETA; FLT-1, PLQ-2, BGE-3).
namespace purchasing_tests {

template <class Base>
class PapersShop : public PurchaseShop<Base> {
 protected:
  // Tests name only the fields that matter to them. Designated initializers must follow the
  // declaration order, so moving a field breaks the callers.
  struct Purchase {
    qint64 number = 0;
    const char* supplier = "F1";
    QDate date = kToday;
    store::Decimal total;
    // 1 marks a delivery note whose invoice is awaited, 0 a purchase with its invoice.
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
      row.ann = store::kYes;
      row.date_ann = kToday;
    }
    // The base depends on a template parameter, so data_ is found only through this->.
    this->data_.append(QStringLiteral("acht"), row);
  }
  void purchaseLine(qint64 number, const char* code, qint64 quantity, const char* price,
                    const char* discount = "0") {
    this->data_.append(QStringLiteral("detacht"),
                       store::detacht{number, QString::fromUtf8(code), quantity, decimal(price),
                                      decimal(discount)});
  }
  void saleLine(qint64 number, const char* code, qint64 quantity) {
    store::detvnt row;
    row.num_vnt = number;
    row.cd_pce = QString::fromUtf8(code);
    row.qte = quantity;
    row.pu = 10;
    this->data_.append(QStringLiteral("detvnt"), row);
  }
  void lot(const char* code, qint64 depot, qint64 quantity) {
    store::stk row;
    row.cd_pce = QString::fromUtf8(code);
    row.id_dpt = depot;
    row.qte = quantity;
    row.pu = 10;
    row.pv = 10;
    row.date = kToday;
    this->data_.append(QStringLiteral("stk"), row);
  }

  // The text must be a valid amount, as the parse result is dereferenced directly.
  static store::Decimal decimal(const char* text) {
    return *store::Decimal::parse(QString::fromLatin1(text));
  }
};

using PapersTest = PapersShop<testing_support::WindowTest>;
using PapersRulesTest = PapersShop<testing_support::StoreTest>;

}  // namespace purchasing_tests
