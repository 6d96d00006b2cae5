#include "invoicing/mobile_voucher.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/line_entry.h"
#include "resources/resources.h"
#include "sales/sale_window_parts.h"
#include "sales/voucher_store.h"
#include "shell/amount_in_words.h"
#include "store/lookups.h"
#include "store/tables.h"
#include "store/text.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/name_list.h"

namespace invoicing {

namespace {

std::optional<store::dpt> depotNamed(const QComboBox* list) {
  if (list->currentIndex() < 0) return std::nullopt;
  return ui::data().open<store::dpt>().locate(
      store::where(&store::dpt::lib_dpt, store::Compare::EqualTrimmed, list->currentText()));
}

}  // namespace

MobileVoucherWindow::MobileVoucherWindow(const QString& name, const QString& caption,
                                         bool withRepresentative, QWidget* parent)
    : ui::Window(name, caption, parent), withRepresentative_(withRepresentative) {
  chain_ = new ui::FieldChain(this);
  setEntryChain(chain_);
  setBackground(resources::picture(QStringLiteral("plan.bmp")));
  build();
  annuler();
}

void MobileVoucherWindow::build() {
  auto* layout = new QVBoxLayout(this);
  auto* header = new QGridLayout;
  if (withRepresentative_) {
    representative_ = ui::listBox(this, "nom_rpr");
    header->addWidget(new QLabel(QStringLiteral("Représentant"), this), 0, 0);
    header->addWidget(representative_, 0, 1);
  }
  depot_ = ui::listBox(this, "lib_dpt");
  header->addWidget(
      new QLabel(withRepresentative_ ? QStringLiteral("Dépôt") : QStringLiteral("Camion"), this), 1,
      0);
  header->addWidget(depot_, 1, 1);
  layout->addLayout(header);

  documents::LinePolicies p = sales::voucherLinePolicies(QStringLiteral("factboncam"));
  // No client is named: the earlier price is that of the vouchers without one.
  p.hint = [](const store::pce& part) -> std::optional<store::Decimal> {
    auto& db = ui::data();
    return sales::earlierUnnamedVoucherPrice(db.open<store::bon>(), db.open<store::detbon>(),
                                             part.cd_pce);
  };
  p.check = [this](const documents::LineCheck& c) { return sales::depotHolds(chosenDepot(), c); };
  lines_ = new documents::LineEntry(std::move(p), *chain_, this);
  lines_->onLinesChanged = [this] { linesChanged(); };
  lines_->onFinished = [this] {
    if (lines_->lines().empty()) return;
    valider_->setEnabled(true);
    valider_->setFocus();
  };
  layout->addWidget(lines_);

  total_ = sales::addVoucherTotal(this, layout);

  auto* buttons = new QHBoxLayout;
  c1_ = ui::namedButton(this, "c1", QStringLiteral("Autre Bon"));
  valider_ = ui::namedButton(this, "c2", QStringLiteral("Valider"));
  c4_ = ui::namedButton(this, "c4", QStringLiteral("Annuler"));
  for (QPushButton* b : {c1_, valider_, c4_}) buttons->addWidget(b);
  layout->addLayout(buttons);
  setClearing(c1_);
  setClearing(c4_);

  onClick(c1_, [this] { autreBon(); });
  onClick(valider_, [this] { valider(); });
  onClick(c4_, [this] { annuler(); });
  if (representative_) {
    connect(representative_, &QComboBox::activated, this,
            [this] { runStep([this] { representativeLeft(); }); });
    chain_->onLeave(representative_, [this] { representativeLeft(); });
  }
  connect(depot_, &QComboBox::activated, this, [this] { runStep([this] { depotLeft(); }); });
  chain_->onLeave(depot_, [this] { depotLeft(); });
}

void MobileVoucherWindow::start() {
  shell::clearChaine();
  c1_->setFocus();
}

void MobileVoucherWindow::linesChanged() {
  total_->setText(store::numberText(lines_->lines().total(), 2));
  // No voucher without a line: removing the last one withdraws "Valider".
  if (lines_->lines().empty()) valider_->setEnabled(false);
}

void MobileVoucherWindow::annuler() {
  setEntryInProgress(false);
  chain_->quietly([this] {
    for (QComboBox* list : {representative_, depot_}) {
      if (!list) continue;
      list->clear();
      list->setEnabled(false);
    }
    total_->clear();
    valider_->setEnabled(false);
    lines_->reset();
    c1_->setEnabled(true);
    c4_->setEnabled(true);
  });
}

void MobileVoucherWindow::autreBon() {
  annuler();
  setEntryInProgress(true);
  ui::fillNames(depot_, &store::dpt::lib_dpt);
  QComboBox* first = depot_;
  if (representative_) {
    ui::fillNames(representative_, &store::rpr::nom_rpr);
    first = representative_;
  }
  first->setEnabled(true);
  first->setFocus();
}

void MobileVoucherWindow::representativeLeft() {
  if (!representative_->isEnabled()) return;
  // A representative is required: without one the depot cannot be accepted.
  const bool named =
      representative_->currentIndex() >= 0 && !representative_->currentText().trimmed().isEmpty();
  depot_->setEnabled(named);
  if (named) depot_->setFocus();
}

void MobileVoucherWindow::depotLeft() {
  if (!depot_->isEnabled()) return;
  const auto depot = depotNamed(depot_);
  if (withRepresentative_) {
    if (depot && sales::isTruck(*depot)) {
      showRefusal(sales::aTruck());
      chain_->holdFocus();
      depot_->setFocus();
      return;
    }
    if (!depot) return;
  } else if (!depot || !sales::isTruck(*depot)) {
    showRefusal(sales::notATruck());
    chain_->holdFocus();
    depot_->setFocus();
    return;
  }
  depot_->setEnabled(false);
  if (representative_) representative_->setEnabled(false);
  lines_->open();
  linesChanged();
}

qint64 MobileVoucherWindow::chosenDepot() const {
  return store::idByName(ui::data().open<store::dpt>(), &store::dpt::lib_dpt, &store::dpt::id_dpt,
                         depot_->currentText());
}

void MobileVoucherWindow::valider() {
  sales::VoucherEntry e;
  e.kind = withRepresentative_ ? sales::VoucherKind::Representative : sales::VoucherKind::Truck;
  e.depotName = depot_->currentText();
  sales::VoucherPrint print;
  print.depotName = e.depotName;
  if (representative_) {
    e.representativeName = representative_->currentText();
    print.representativeName = e.representativeName;
  }
  if (!sales::storeAndPrintVoucher(*this, e, lines_->lines(), print)) return;
  annuler();
  c1_->setFocus();
}

}  // namespace invoicing
