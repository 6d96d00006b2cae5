/*
 * Runs the entry of vouchers for parts that leave on a truck or with a representative, one flag
 * choosing between the two. The header is filled step by step: the representative if there is one,
 * then the depot, whose kind is checked before the lines open. From then on the header lists are
 * disabled, and the line checks and voucher() read the depot back from its list. The base class
 * calls the overrides to clear, start and collect the entry.
 */
#include "invoicing/mobile_voucher.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "resources/resources.h"
#include "sales/sale_window_parts.h"
#include "store/lookups.h"
#include "store/tables.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/name_list.h"

namespace invoicing {

namespace {

// Finds the depot selected in a list, comparing names with blanks trimmed; nothing when no entry
// is selected or no depot has the name.
std::optional<store::dpt> depotNamed(const QComboBox* list) {
  if (list->currentIndex() < 0) return std::nullopt;
  return ui::data().open<store::dpt>().locate(
      store::where(&store::dpt::lib_dpt, store::Compare::EqualTrimmed, list->currentText()));
}

}  // namespace

MobileVoucherWindow::MobileVoucherWindow(const QString& name, const QString& caption,
                                         bool withRepresentative, QWidget* parent)
    : sales::VoucherWindow(name, caption, parent), withRepresentative_(withRepresentative) {
  setBackground(resources::picture(QStringLiteral("plan.bmp")));
  auto* layout = new QVBoxLayout(this);
  auto* header = new QGridLayout;
  // In the truck window representative_ stays null, so each use of it elsewhere is guarded by a
  // test.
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
  // The depot is looked up at each check rather than when the policy is built, because none has
  // been chosen yet at that point.
  p.check = [this](const documents::LineCheck& c) { return sales::depotHolds(chosenDepot(), c); };
  layout->addWidget(makeLines(std::move(p), documents::TotalBox{}));
  layout->addLayout(makeButtons(QStringLiteral("Autre Bon")));

  if (representative_) {
    onPick(representative_, [this] { representativeLeft(); });
    chain().onLeave(representative_, [this] { representativeLeft(); });
  }
  onPick(depot_, [this] { depotLeft(); });
  chain().onLeave(depot_, [this] { depotLeft(); });
  // Comes last because clearHeader() works on the lists created above.
  annuler();
}

// No voucher without a line: removing the last one withdraws "Valider".
void MobileVoucherWindow::linesChanged() {
  if (lines()->lines().empty()) validerButton()->setEnabled(false);
}

void MobileVoucherWindow::clearHeader() {
  // The representative's list is null in the truck window and is skipped.
  for (QComboBox* list : {representative_, depot_}) {
    if (!list) continue;
    list->clear();
    list->setEnabled(false);
  }
}

// Both lists are filled, but only the first step is enabled. With a representative the depot stays
// closed until representativeLeft() opens it.
void MobileVoucherWindow::startHeader() {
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
  // Runs in both directions: going back to a blank representative closes the depot again.
  depot_->setEnabled(named);
  if (named) depot_->setFocus();
}

void MobileVoucherWindow::depotLeft() {
  // Picking a depot and leaving the list both lead here. Once a depot is accepted its list is
  // disabled, so the second call stops at this test instead of opening the lines twice.
  if (!depot_->isEnabled()) return;
  const auto depot = depotNamed(depot_);
  // The two windows want opposite depots. With a representative, a truck is refused with a message
  // and an unknown depot just ends the step; without one, both an unknown depot and one that is
  // not a truck are refused.
  if (withRepresentative_) {
    if (depot && sales::isTruck(*depot)) {
      showRefusal(sales::aTruck());
      chain().holdFocus();
      depot_->setFocus();
      return;
    }
    if (!depot) return;
  } else if (!depot || !sales::isTruck(*depot)) {
    showRefusal(sales::notATruck());
    chain().holdFocus();
    depot_->setFocus();
    return;
  }
  // Locking the header keeps the depot fixed while lines are entered, since chosenDepot() reads
  // the list at each check and a change would test later lines against another stock.
  depot_->setEnabled(false);
  if (representative_) representative_->setEnabled(false);
  openLines();
}

qint64 MobileVoucherWindow::chosenDepot() const {
  return store::idByName(ui::data().open<store::dpt>(), &store::dpt::lib_dpt, &store::dpt::id_dpt,
                         depot_->currentText());
}

// Passes the names as shown in the lists, not identifiers; the representative's name is left unset
// for a truck.
sales::VoucherEntry MobileVoucherWindow::voucher() const {
  sales::VoucherEntry e;
  e.kind = withRepresentative_ ? sales::VoucherKind::Representative : sales::VoucherKind::Truck;
  e.depotName = depot_->currentText();
  if (representative_) e.representativeName = representative_->currentText();
  return e;
}

}  // namespace invoicing
