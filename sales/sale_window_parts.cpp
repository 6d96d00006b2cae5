/*
 * Supplies the sale and voucher windows with ready-made line policies, the switch between the two
 * client boxes and the lines in printable form. voucherLinePolicies builds on sellerLinePolicies,
 * so a change to the latter reaches both. The stock check here reads the lots as a line is entered
 * and reserves nothing; storeSale tests the stock again when it writes.
 */
#include "sales/sale_window_parts.h"

#include <QLineEdit>

#include "sales/sale_rules.h"
#include "sales/sale_store.h"
#include "shell/current_user.h"
#include "store/stock.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/name_list.h"

namespace sales {

store::Decimal proposedPrice(const store::pce& part) {
  return store::proposedSalePrice(ui::data().open<store::stk>(), part.cd_pce)
      .value_or(store::Decimal(0));
}

store::Verdict depotHolds(qint64 depot, const documents::LineCheck& c) {
  const qint64 held = store::stockInDepot(ui::data().open<store::stk>(), c.part.cd_pce, depot);
  // Quantities of the part on the other lines count too: with 10 held, 5 on another line and 6
  // asked for here, 11 exceeds 10 and the line is refused.
  if (held < c.quantity + c.onOtherLines) return store::warning(kNoStock);
  return std::nullopt;
}

qint64 currentSellerDepot() { return sellerDepot(ui::data()); }

documents::LinePolicies sellerLinePolicies(const QString& table, documents::PriceSource price) {
  documents::LinePolicies p;
  p.table = table;
  p.merge = documents::LineMerge::ReplaceSamePrice;
  p.price = price;
  p.proposedPrice = proposedPrice;
  // The depot is looked up inside the lambda, at each check, and not captured once when the
  // policies are built.
  p.check = [](const documents::LineCheck& c) { return depotHolds(currentSellerDepot(), c); };
  p.maxQuantity = kMaxLineQuantity;
  p.quantityDigits = kQuantityDigits;
  return p;
}

documents::LinePolicies voucherLinePolicies(const QString& table) {
  documents::LinePolicies p = sellerLinePolicies(table, documents::PriceSource::Proposed);
  p.codeOpenAfterLine = true;
  p.texts.idleNameHeading = QStringLiteral("PIECE");
  p.texts.hintLabel = kEarlierPriceLabel;
  return p;
}

void showClientBox(const QComboBox* type, QComboBox* clients, QLineEdit* typedName) {
  if (type->currentText() == kWalkInClient) {
    clients->setEnabled(false);
    clients->hide();
    clients->clear();
    typedName->clear();
    typedName->show();
    typedName->setEnabled(true);
    // Focus comes last because Qt gives none to a disabled widget; the box must be enabled first.
    typedName->setFocus();
    return;
  }
  typedName->hide();
  typedName->setEnabled(false);
  typedName->clear();
  ui::fillNames(clients, &store::cln::nom_cln);
  clients->show();
  clients->setEnabled(true);
  clients->setFocus();
}

std::vector<PrintedLine> printedLines(const documents::DocumentLines& lines) {
  std::vector<PrintedLine> printed;
  for (const auto& l : lines.rows())
    printed.push_back({l.cd_pce, l.lib_pce, l.qte, l.pu, l.rem, l.tot});
  return printed;
}

}  // namespace sales
