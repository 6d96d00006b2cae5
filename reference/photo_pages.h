#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/tables.h"

// Photo pages: catalogue entries printed five to a page, each with the part's texts, photo,
// price and total stock. The catalogue windows fill the entries each in their own way and
// give their own price rule.
namespace reference {

// One entry of a catalogue: the part's reference and its name as the entry list shows it.
struct CatalogueEntry {
  QString cd_pce;
  QString lib_pce;
};

inline constexpr int kSlotsPerPage = 5;

// One slot of a page. A blank slot has blank texts, no picture, price 0 and stock 0.
struct PhotoSlot {
  QString cd_pce;
  QString lib_pce, lib_mrq, lib_tpe, lib_cat;  // trimmed texts of the part
  QString image;                               // the part's first photo path, or the fallback
  store::Decimal pu;
  qint64 qte = 0;  // total stock over every depot
};

struct PhotoPage {
  int pag = 0;  // 1 for the first page of a print
  std::array<PhotoSlot, kSlotsPerPage> places;
};

// The price of a slot from its part's price lot (the newest lot: latest date, empty lots
// included, first in table order among equal dates). Not called for a part without lots,
// whose price is 0.
using SlotPrice = std::function<store::Decimal(const store::stk& priceLot)>;

// The pages of the entries, in entry order: one per started group of five, numbered from 1.
// Codes are matched trimmed, case counting. Reads `pce`, `stk` and `tof` once each, whatever
// the number of entries. `missingPicture` is the path a slot without photo gets (blank slots
// included); empty by default.
std::vector<PhotoPage> photoPages(store::Database& db, const std::vector<CatalogueEntry>& entries,
                                  const SlotPrice& price, const QString& missingPicture = {});

// Every part whose name, trimmed, equals the chosen name, trimmed (case counts), in the table
// order of `pce`: the entries of a catalogue by part name.
std::vector<CatalogueEntry> partsNamed(store::Database& db, const QString& name);

// The first part whose reference, trimmed, equals the typed text, trimmed (case counts).
std::optional<store::pce> partWithReference(store::Database& db, const QString& typed);

// The price rules of the catalogues: the proposed sale price; the net purchase price as
// stored; the net purchase price plus 20 %, pu + (pu × 20) / 100, exact.
store::Decimal proposedPriceRule(const store::stk& priceLot);
store::Decimal purchasePriceRule(const store::stk& priceLot);
store::Decimal taxedPurchasePriceRule(const store::stk& priceLot);

}  // namespace reference
