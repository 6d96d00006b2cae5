#pragma once

#include <functional>
#include <vector>

#include "documents/document_lines.h"
#include "documents/line_entry.h"
#include "sales/print_lines.h"
#include "sales/voucher_store.h"

// What the sale and voucher windows share of their line entry: its policies, and their lines
// handed to the storing and printing functions.
namespace sales {

// One line per part and price (a second entry replaces it), the proposed sale price read-only,
// quantities of 1 to 9999, and the stock check against the selling depot, asked again at each
// quantity, counting the part's other lines of the document. A window changes what differs.
documents::LinePolicies saleLinePolicies(const QString& lineTable,
                                         std::function<qint64()> sellingDepot);

std::vector<VoucherLine> voucherLines(const std::vector<documents::DocumentLine>& lines);
std::vector<PrintedLine> printedLines(const std::vector<documents::DocumentLine>& lines);

}  // namespace sales
