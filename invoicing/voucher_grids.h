#pragma once

#include <functional>
#include <vector>

#include <QTableView>

#include "invoicing/voucher_sale.h"
#include "store/tables.h"
#include "ui/grid_model.h"

// The grids of the windows that turn vouchers into sales.
namespace invoicing {

// The line list `grille`, read-only: headed "Pièce", "Quantité", "PU", "Total", "Réf" while
// empty before a load, then "PIECE", "QUANTITE", "PU", "Total", "REF". Amounts in the windows'
// one French form (store::numberText), as the boxes show them.
class LineGrid : public QTableView {
 public:
  explicit LineGrid(QWidget* parent);
  void showLines(const std::vector<InvoiceLine>& lines);
  // Empty; the idle headings.
  void clearLines();

 private:
  ui::GridModel<InvoiceLine>* idle_;
  ui::GridModel<InvoiceLine>* loaded_;
};

// The voucher list `liste_bon` ("NUMERO", "Montant" as the boxes show amounts, "Date"
// dd/mm/yyyy): a double-click on a row hands that voucher to `chosen`.
class VoucherGrid : public QTableView {
 public:
  VoucherGrid(QWidget* parent, std::function<void(const store::bon&)> chosen);
  void showVouchers(std::vector<store::bon> vouchers);
  void clearVouchers();
  int count() const;

 private:
  ui::GridModel<store::bon>* model_;
};

}  // namespace invoicing
