#pragma once

#include <vector>

#include <QDate>

#include "reports/report.h"
#include "treasury/cash_book_views.h"

// What the cash book and expense prints receive, as shown texts.
namespace treasury {

// `date`, `num`, `op`, `lib`, `mont`, `lib_cpt`, `vnt_cpt` of each row.
reports::Rows cashBookRows(const std::vector<CashBookLine>& lines);
// `rdate1` and `rdate2`, the period's bounds.
reports::Values periodValues(const QDate& from, const QDate& to);

}  // namespace treasury
