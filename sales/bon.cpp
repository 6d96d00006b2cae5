#include "sales/bon.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/line_entry.h"
#include "resources/resources.h"
#include "sales/sale_store.h"
#include "sales/sale_window_parts.h"
#include "shell/amount_in_words.h"
#include "store/lookups.h"
#include "store/tables.h"
#include "store/text.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/name_list.h"

namespace sales {

BonWindow::BonWindow(QWidget* parent)
    : ui::Window(QStringLiteral("bon"), QStringLiteral("Bon_Crédit"), parent) {
  chain_ = new ui::FieldChain(this);
  setEntryChain(chain_);
  setBackground(resources::picture(QStringLiteral("plan.bmp")));
  build();
  annuler();
}

void BonWindow::build() {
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
  p.hint = [this](const store::pce& part) -> std::optional<store::Decimal> {
    auto& db = ui::data();
    const QString client = store::idByName(db.open<store::cln>(), &store::cln::nom_cln,
                                           &store::cln::id_cln, client_->currentText());
    return earlierVoucherPrice(db.open<store::bon>(), db.open<store::detbon>(), part.cd_pce,
                               client);
  };
  p.check = [](const documents::LineCheck& c) { return depotHolds(currentSellerDepot(), c); };
  lines_ = new documents::LineEntry(std::move(p), *chain_, this);
  lines_->onLinesChanged = [this] { showTotal(); };
  lines_->onFinished = [this] {
    valider_->setEnabled(true);
    valider_->setFocus();
  };
  layout->addWidget(lines_);

  total_ = addVoucherTotal(this, layout);

  auto* buttons = new QHBoxLayout;
  c1_ = ui::namedButton(this, "c1", QStringLiteral("Autre Bon"));
  buttons->addWidget(c1_);
  valider_ = ui::namedButton(this, "c2", QStringLiteral("Valider"));
  buttons->addWidget(valider_);
  c4_ = ui::namedButton(this, "c4", QStringLiteral("Annuler"));
  buttons->addWidget(c4_);
  layout->addLayout(buttons);
  setClearing(c1_);
  setClearing(c4_);

  onClick(c1_, [this] { autreBon(); });
  onClick(valider_, [this] { valider(); });
  onClick(c4_, [this] { annuler(); });
  connect(client_, &QComboBox::activated, this, [this] { runStep([this] { clientChosen(); }); });
  chain_->onLeave(orderNumber_, [this] { orderNumberLeft(); });
}

void BonWindow::start() {
  shell::clearChaine();
  c1_->setFocus();
}

void BonWindow::showTotal() { total_->setText(store::numberText(lines_->lines().total(), 2)); }

void BonWindow::annuler() {
  setEntryInProgress(false);
  chain_->quietly([this] {
    client_->clear();
    orderNumber_->clear();
    total_->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{client_, orderNumber_, valider_})
      w->setEnabled(false);
    lines_->reset();
    c1_->setEnabled(true);
    c4_->setEnabled(true);
  });
}

void BonWindow::autreBon() {
  annuler();
  setEntryInProgress(true);
  ui::fillNames(client_, &store::cln::nom_cln);
  client_->setEnabled(true);
  client_->setFocus();
}

void BonWindow::clientChosen() {
  if (client_->currentIndex() < 0) return;
  orderNumber_->setEnabled(true);
  orderNumber_->setFocus();
}

void BonWindow::orderNumberLeft() {
  if (orderNumber_->text().trimmed().isEmpty()) return;  // the line entry stays closed
  client_->setEnabled(false);
  orderNumber_->setEnabled(false);
  lines_->open();
  showTotal();
}

void BonWindow::valider() {
  VoucherEntry e;
  e.kind = VoucherKind::Client;
  e.clientName = client_->currentText();
  e.orderNumber = orderNumber_->text();
  VoucherPrint print;
  print.clientName = e.clientName;
  if (!storeAndPrintVoucher(*this, e, lines_->lines(), print)) return;
  annuler();
  c1_->setFocus();
}

}  // namespace sales
