/*
 * Supplies line entry with a price and a stock test that read the lots when called, and turns
 * entered lines into storage and print records.
 */
#include "sales/sale_lines.h"

#include "sales/sale_store.h"
#include "store/stock.h"
#include "ui/environment.h"

namespace sales {

documents::LinePolicies saleLinePolicies(const QString& lineTable,
                                         std::function<qint64()> sellingDepot) {
  documents::LinePolicies p;
  p.table = lineTable;
  p.merge = documents::LineMerge::ReplaceSamePrice;
  p.price = documents::PriceSource::Proposed;
  p.proposedPrice = [](const store::pce& part) {
    // A part without a proposed price is offered at 0.
    return store::proposedSalePrice(ui::data().open<store::stk>(), part.cd_pce).value_or(0);
  };
  p.check = [depot = std::move(sellingDepot)](const documents::LineCheck& c) -> store::Verdict {
    // Only the quantity is under test here, hence the discount of 0.
    if (auto refused = lineBoundsTest(c.quantity, store::Decimal(0))) return refused;
    // The depot is asked for at every test, so a changed selection counts at once. With 3 here and
    // 4 on other lines, 7 are needed.
    return depotStockTest(ui::data().open<store::stk>(), c.part.cd_pce, depot(),
                          c.quantity + c.onOtherLines);
  };
  p.maxQuantity = kMaxLineQuantity;
  return p;
}

std::vector<VoucherLine> voucherLines(const std::vector<documents::DocumentLine>& lines) {
  std::vector<VoucherLine> out;
  for (const auto& l : lines) out.push_back({l.cd_pce, l.qte, l.pu, l.rem});
  return out;
}

std::vector<PrintedLine> printedLines(const std::vector<documents::DocumentLine>& lines) {
  std::vector<PrintedLine> out;
  for (const auto& l : lines) out.push_back({l.cd_pce, l.lib_pce.left(20), l.qte, l.pu, l.rem, l.tot});
  return out;
}

}  // namespace sales
