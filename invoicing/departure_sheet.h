#pragma once

#include <vector>

#include <QString>

#include "store/decimal.h"
#include "store/table.h"
#include "store/tables.h"

// The departure sheet of a truck: the lots it holds, with their parts.
namespace invoicing {

// One row of the sheet: a lot and its part.
struct DepartureLine {
  QString cd_pce;
  qint64 id_dpt = 0;
  store::Decimal pu;  // the lot's net unit purchase price
  qint64 qte = 0;
  QString lib_pce;
  QString lib_mrq;
  QString lib_tpe;
  QString lib_cat;
  QString cons_pce;
};

// The lots of the depot holding more than 0, in `stk` order, each with the first part of its
// code (trimmed, case ignored); a lot whose code no part bears is left out. One pass over the
// depot's lots, one over `pce` stopping once every code is found.
std::vector<DepartureLine> departureLines(const store::Table<store::stk>& lots,
                                          const store::Table<store::pce>& parts, qint64 depot);

}  // namespace invoicing
