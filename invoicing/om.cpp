/*
 * Prints the departure sheet of a truck in three steps: choose the truck, choose the employee,
 * print. Each accepted step enables the next, and withdraw() closes the later ones again after a
 * refusal or a print. rid_dpt_ carries the identifier of the depot chosen from the first step to
 * the last, where it is checked again before the stock is read.
 */
#include "invoicing/om.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "invoicing/departure_print.h"
#include "sales/voucher_store.h"
#include "store/filter.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/name_list.h"

namespace invoicing {

namespace {

std::optional<store::dpt> depotNamed(const QString& name) {
  return ui::data().open<store::dpt>().locate(store::where(&store::dpt::lib_dpt, name));
}

}  // namespace

OmWindow::OmWindow(QWidget* parent)
    : ui::Window(QStringLiteral("om"), QStringLiteral("Départ_Camion"), parent) {
  chain_ = new ui::FieldChain(this);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  depot_ = ui::listBox(this, "lib_dpt");
  employee_ = ui::listBox(this, "nom_emp");
  print_ = ui::namedButton(this, "imprimer", QStringLiteral("Imprimer"));
  grid->addWidget(new QLabel(QStringLiteral("Camion"), this), 0, 0);
  grid->addWidget(depot_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Résponsable"), this), 1, 0);
  grid->addWidget(employee_, 1, 1);
  layout->addLayout(grid);
  layout->addWidget(print_);

  onChoice(depot_, [this] { depotChosen(); });
  // Leaving the list after a pick would otherwise repeat the step and send the focus to the
  // employee again. With entry 2 accepted, leaving on entry 2 does nothing, while leaving on entry
  // 4 checks that depot.
  chain_->onLeave(depot_, [this] {
    if (depot_->currentIndex() != chosenIndex_) depotChosen();
  });
  onChoice(employee_, [this] { employeeChosen(); });
  chain_->onLeave(employee_, [this] { employeeChosen(); });
  onClick(print_, [this] { imprimer(); });
  withdraw();
}

void OmWindow::start() {
  chain_->quietly([&] {
    ui::fillNames(depot_, &store::dpt::lib_dpt);
    ui::fillNames(employee_, &store::emp::nom_emp);
    depot_->setFocus();
  });
}

// Clears the employee as well as disabling the list, so the next sheet needs a fresh choice.
// chosenIndex_ is left to the callers.
void OmWindow::withdraw() {
  chain_->quietly([this] {
    employee_->setCurrentIndex(-1);
    employee_->setEnabled(false);
    print_->setEnabled(false);
  });
}

void OmWindow::depotChosen() {
  if (depot_->currentIndex() < 0) return;
  const auto depot = depotNamed(depot_->currentText());
  // Kept even for a depot that is then refused; 0 stands for a name not found.
  rid_dpt_ = depot ? depot->id_dpt : 0;
  if (!depot || !sales::isTruck(*depot)) {
    // Only a truck's sheet can be printed: a refused depot withdraws the next steps.
    chosenIndex_ = -1;
    withdraw();
    showRefusal({QStringLiteral("Attention"), QStringLiteral("C'est pas un camion")});
    chain_->holdFocus();
    depot_->setFocus();
    return;
  }
  // Recorded only on acceptance, so that the leave handler can tell a new selection from the one
  // already handled.
  chosenIndex_ = depot_->currentIndex();
  employee_->setEnabled(true);
  employee_->setFocus();
}

void OmWindow::employeeChosen() {
  // The list is disabled until a truck is accepted, so a call before that, or one without a
  // selection, cannot enable printing.
  if (!employee_->isEnabled() || employee_->currentIndex() < 0) return;
  print_->setEnabled(true);
  print_->setFocus();
}

void OmWindow::imprimer() {
  const auto depot = depotNamed(depot_->currentText());
  // The depot is looked up again because the table or the selection may have changed since it was
  // accepted. If truck 7 was accepted and the name now leads to depot 9, nothing is printed even
  // if 9 is a truck.
  if (!depot || !sales::isTruck(*depot) || depot->id_dpt != rid_dpt_) {
    withdraw();
    showRefusal({QStringLiteral("Attention"), QStringLiteral("C'est pas un camion")});
    return;
  }
  auto& db = ui::data();
  const auto lines = departureLines(db.open<store::stk>(), db.open<store::pce>(), rid_dpt_);
  printDepartureSheet(
      lines, departureValues(rid_dpt_, depot_->currentText(), employee_->currentText()), this);
  withdraw();
  chosenIndex_ = -1;  // choosing a truck again starts another sheet
  depot_->setFocus();
}

}  // namespace invoicing
