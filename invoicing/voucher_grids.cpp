/*
 * Shows invoice lines and vouchers in read-only tables. The line table switches between two models
 * that differ only in their headings, one for the idle state and one for loaded lines. The voucher
 * table keeps a single model and passes the row double-clicked to the callback given at
 * construction.
 */
#include "invoicing/voucher_grids.h"

#include <QHeaderView>

#include "store/text.h"

namespace invoicing {

namespace {

using LineColumns = std::vector<ui::GridModel<InvoiceLine>::Column>;

constexpr auto kRight = Qt::AlignRight | Qt::AlignVCenter;

// Both models of LineGrid take their columns from here, so a changed column or format applies to
// the idle and the loaded state alike. The headings are converted from UTF-8 because some carry
// accents.
LineColumns lineColumns(const char* name, const char* quantity, const char* ref) {
  return {
      {QString::fromUtf8(name), [](const InvoiceLine& l) { return l.lib_pce; }},
      {QString::fromUtf8(quantity), [](const InvoiceLine& l) { return QString::number(l.qte); },
       kRight},
      {QStringLiteral("PU"), [](const InvoiceLine& l) { return store::numberText(l.pu, 2); },
       kRight},
      {QStringLiteral("Total"), [](const InvoiceLine& l) { return store::numberText(l.tot, 2); },
       kRight},
      {QString::fromUtf8(ref), [](const InvoiceLine& l) { return l.cd_pce.trimmed(); }},
  };
}

void readOnly(QTableView* grid) {
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->horizontalHeader()->setStretchLastSection(true);
}

}  // namespace

LineGrid::LineGrid(QWidget* parent) : QTableView(parent) {
  setObjectName(QStringLiteral("grille"));
  idle_ = new ui::GridModel<InvoiceLine>(lineColumns("Pièce", "Quantité", "Réf"), this);
  loaded_ = new ui::GridModel<InvoiceLine>(lineColumns("PIECE", "QUANTITE", "REF"), this);
  readOnly(this);
  // Keeps Tab and mouse clicks from moving the focus out of the entry boxes into the list.
  setFocusPolicy(Qt::NoFocus);
  setModel(idle_);
}

void LineGrid::showLines(const std::vector<InvoiceLine>& lines) {
  // The rows are set before the switch, so the view never shows the lines of an earlier load under
  // the new headings.
  loaded_->setRows(lines);
  setModel(loaded_);
}

void LineGrid::clearLines() {
  // Drops the old rows as well as hiding them; the idle model is never given any.
  loaded_->clear();
  setModel(idle_);
}

VoucherGrid::VoucherGrid(QWidget* parent, std::function<void(const store::bon&)> chosen)
    : QTableView(parent) {
  setObjectName(QStringLiteral("liste_bon"));
  model_ = new ui::GridModel<store::bon>(
      {{QStringLiteral("NUMERO"), [](const store::bon& b) { return QString::number(b.num_bon); },
        kRight},
       {QStringLiteral("Montant"),
        [](const store::bon& b) { return store::numberText(b.mont_bon, 2); }, kRight},
       {QStringLiteral("Date"), [](const store::bon& b) { return store::dateText(b.date_bon); }}},
      this);
  readOnly(this);
  setModel(model_);
  connect(this, &QTableView::doubleClicked, this, [this, chosen](const QModelIndex& index) {
    // The row number is used directly on the model, which holds as long as no sorting proxy stands
    // between it and the view.
    if (index.isValid()) chosen(model_->row(index.row()));
  });
}

void VoucherGrid::showVouchers(std::vector<store::bon> vouchers) {
  model_->setRows(std::move(vouchers));
}

void VoucherGrid::clearVouchers() { model_->clear(); }

int VoucherGrid::count() const { return model_->rowCount(); }

}  // namespace invoicing
