#pragma once

#include <vector>

#include <QDate>
#include <QDir>
#include <QFile>
#include <map>

#include "store/tables.h"
#include "tests/sales/sale_fixture.h"

// Vouchers waiting to be turned into sales, over the sale shop.
namespace invoicing_tests {

using sales_tests::amount;
using sales_tests::kToday;

struct Line {
  const char* code;
  qint64 qte;
  const char* pu;
  const char* rem;
};

// Base: the sale shop over a rules or a window test.
template <class Base>
class VoucherShop : public Base {
 protected:
  using Base::Base;

  // A voucher header; `mont_bon` as given, which the sales made from it never trust.
  void voucher(qint64 number, qint64 kind, QDate date, const char* client = "", const char* bc = "",
               qint64 fact = 0, qint64 exp = 0, const char* total = "0") {
    store::bon b;
    b.num_bon = number;
    b.date_bon = date;
    b.tpe_cln = kind;
    b.id_cln = QString::fromUtf8(client);
    b.id_dpt = 1;
    b.bc = QString::fromUtf8(bc);
    b.mont_bon = amount(total);
    b.fact = fact;
    b.exp = exp;
    this->data_.append(QStringLiteral("bon"), b);
  }
  // A truck or representative voucher: kind 3 on the truck `depot`, kind 4 of the
  // representative `cin` sold from the store.
  void mobileVoucher(qint64 number, qint64 kind, qint64 depot, const char* cin, QDate date,
                     qint64 exp = 0) {
    store::bon b;
    b.num_bon = number;
    b.date_bon = date;
    b.tpe_cln = kind;
    b.id_dpt = depot;
    b.cin_rpr = QString::fromUtf8(cin);
    b.exp = exp;
    this->data_.append(QStringLiteral("bon"), b);
  }
  void truck(qint64 id, const char* name) {
    store::dpt row;
    row.id_dpt = id;
    row.lib_dpt = QString::fromUtf8(name);
    row.tpe_dpt = QStringLiteral("MOBILE");
    this->data_.append(QStringLiteral("dpt"), row);
  }
  void lines(qint64 number, std::vector<Line> lines) {
    for (const auto& l : lines) {
      store::detbon d;
      d.num_bon = number;
      d.cd_pce = QString::fromUtf8(l.code);
      d.lib_pce = QStringLiteral("NOM DU BON");
      d.qte = l.qte;
      d.pu = amount(l.pu);
      d.rem = amount(l.rem);
      this->data_.append(QStringLiteral("detbon"), d);
    }
  }
  // Another workstation takes the voucher into a sale while this one shows it.
  void takenMeanwhile(qint64 number) {
    this->data_.db().write([&] {
      this->data_.db().template open<store::bon>().replaceWhere(
          store::where(&store::bon::num_bon, number), [](store::bon& b) { b.exp = 1; });
    });
  }
  // Every file of the data folder, by name: what "nothing written" is checked against.
  std::map<QString, QByteArray> snapshot() {
    std::map<QString, QByteArray> files;
    const QDir dir(this->data_.path());
    for (const QString& name : dir.entryList(QDir::Files)) {
      QFile f(dir.filePath(name));
      if (f.open(QIODevice::ReadOnly)) files[name] = f.readAll();
    }
    return files;
  }
  std::vector<qint64> exploited() {
    std::vector<qint64> taken;
    for (const auto& b : this->template rows<store::bon>("bon"))
      if (b.exp == 1) taken.push_back(b.num_bon);
    return taken;
  }
};

}  // namespace invoicing_tests
