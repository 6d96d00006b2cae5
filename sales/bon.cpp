/*
 * Supplies the client and order number header of a credit voucher around the line entry inherited
 * from VoucherWindow. The fields open in sequence: choosing a client opens the order number, and
 * leaving that box filled locks both and opens the lines. The locked boxes remain the only store
 * of the header, read again by the price hint and by voucher().
 */
#include "sales/bon.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "resources/resources.h"
#include "sales/sale_window_parts.h"
#include "store/lookups.h"
#include "store/tables.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/name_list.h"

namespace sales {

BonWindow::BonWindow(QWidget* parent)
    : VoucherWindow(QStringLiteral("bon"), QStringLiteral("Bon_Crédit"), parent) {
  setBackground(resources::picture(QStringLiteral("plan.bmp")));
  auto* layout = new QVBoxLayout(this);
  auto* header = new QGridLayout;
  client_ = ui::listBox(this, "nom_cln");
  orderNumber_ = ui::textBox(this, "bc", 20);
  header->addWidget(new QLabel(QStringLiteral("Client ........"), this), 0, 0);
  header->addWidget(client_, 0, 1);
  header->addWidget(new QLabel(QStringLiteral("B.C N° ........"), this), 1, 0);
  header->addWidget(orderNumber_, 1, 1);
  layout->addLayout(header);

  documents::LinePolicies p = voucherLinePolicies(QStringLiteral("factbon"));
  // Runs for a given part and looks the client up at that moment, by the name then in the list.
  // The client is therefore not captured when the window is built, when none is chosen yet.
  p.hint = [this](const store::pce& part) -> std::optional<store::Decimal> {
    auto& db = ui::data();
    const QString client = store::idByName(db.open<store::cln>(), &store::cln::nom_cln,
                                           &store::cln::id_cln, client_->currentText());
    return earlierVoucherPrice(db.open<store::bon>(), db.open<store::detbon>(), part.cd_pce,
                               client);
  };
  layout->addWidget(makeLines(std::move(p), documents::TotalBox{}));
  layout->addLayout(makeButtons(QStringLiteral("Autre Bon")));

  onPick(client_, [this] { clientChosen(); });
  chain().onLeave(orderNumber_, [this] { orderNumberLeft(); });
  annuler();
}

void BonWindow::clearHeader() {
  client_->clear();
  orderNumber_->clear();
  client_->setEnabled(false);
  orderNumber_->setEnabled(false);
}

void BonWindow::startHeader() {
  ui::fillNames(client_, &store::cln::nom_cln);
  client_->setEnabled(true);
  client_->setFocus();
}

void BonWindow::clientChosen() {
  // The index is -1 when nothing is selected, as after clearing the list; the order number then
  // stays closed.
  if (client_->currentIndex() < 0) return;
  orderNumber_->setEnabled(true);
  orderNumber_->setFocus();
}

void BonWindow::orderNumberLeft() {
  if (orderNumber_->text().trimmed().isEmpty()) return;  // the line entry stays closed
  // The client must not change once lines are entered, because the price hint depends on it.
  // Disabling the boxes keeps their texts, which voucher() still needs.
  client_->setEnabled(false);
  orderNumber_->setEnabled(false);
  openLines();
}

// Gathers only the header fields and the kind.
VoucherEntry BonWindow::voucher() const {
  VoucherEntry e;
  e.kind = VoucherKind::Client;
  e.clientName = client_->currentText();
  e.orderNumber = orderNumber_->text();
  return e;
}

}  // namespace sales
