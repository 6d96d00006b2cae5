#pragma once

#include <vector>

#include "purchasing/stock_lists.h"
#include "reports/report.h"

namespace purchasing {

// The rows the stock-list layouts receive: `cd_pce`, `id_dpt`, `pu`, `qte`, `lib_pce`,
// `lib_mrq`, `lib_tpe`, `lib_cat`, `cons_pce` and `lib_dpt`, texts trimmed.
reports::Rows stockRows(const std::vector<StockLine>& lines);

// The rows of the parts below their minimum: every field of the part, `qte` its total stock.
reports::Rows reserveRows(const std::vector<store::pce>& parts);

}  // namespace purchasing
