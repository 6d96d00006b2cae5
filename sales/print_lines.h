#pragma once

#include <vector>

#include <QString>

#include "reports/report.h"
#include "store/decimal.h"

// The detail rows of the sale and voucher prints: the window's line table, in entry order.
namespace sales {

struct PrintedLine {
  QString code;
  QString name;  // the part's name, first 20 characters
  qint64 quantity = 0;
  store::Decimal price;
  store::Decimal discount;
  store::Decimal value;  // the line value, rounded to 2 decimals
};

// `cd_pce`, `lib_pce`, `qte`, `pu`, `rem`, `tot`, one row per line.
reports::Rows printedRows(const std::vector<PrintedLine>& lines);

}  // namespace sales
