#pragma once

#include <vector>

#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/tables.h"

// The stock extracts printed by the stock lists. They are built in memory from the tables as
// they are now and write nothing.
namespace purchasing {

// One lot of the stock lists with its part's texts (and its depot's name in the all-depots
// list). Lots holding 0 or less, and lots whose part (or, for every depot, depot) does not
// exist, are left out.
struct StockLine {
  QString cd_pce;
  qint64 id_dpt = 0;
  store::Decimal pu;
  qint64 qte = 0;
  QString lib_pce, lib_mrq, lib_tpe, lib_cat, cons_pce;
  QString lib_dpt;  // the all-depots list only
};

// The lots of one depot holding more than 0, in ascending part code, lots of one part in
// table order.
std::vector<StockLine> depotStock(store::Database& db, qint64 depot);

// The lots of every existing depot holding more than 0: depots in their table order, then
// ascending part code, lots of one part in table order.
std::vector<StockLine> allDepotsStock(store::Database& db);

// The parts whose total stock (every lot of every depot, 0 and below included) is below their
// minimum `min_pce`, in ascending `cd_pce`, every field as stored and `qte` the total. Lots
// are matched to parts by code, trailing blanks aside, case counting.
std::vector<store::pce> partsBelowMinimum(store::Database& db);

}  // namespace purchasing
