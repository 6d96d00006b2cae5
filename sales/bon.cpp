#include "sales/bon.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "documents/document_frame.h"
#include "resources/resources.h"
#include "sales/sale_lines.h"
#include "sales/voucher_print.h"
#include "store/lookups.h"
#include "ui/controls.h"
#include "ui/environment.h"
#include "ui/field_chain.h"

namespace sales {

BonWindow::BonWindow(QWidget* parent)
    : ui::Window(QStringLiteral("bon"), QStringLiteral("Bon_Crédit"), parent) {
  setBackground(resources::picture(QStringLiteral("plan.bmp")));
  chain_ = new ui::FieldChain(this);
  build();
  annuler();
}

void BonWindow::build() {
  auto* layout = new QVBoxLayout(this);
  autre_ = ui::namedButton(this, "autre", QStringLiteral("Autre Bon"));
  annuler_ = ui::namedButton(this, "annuler", QStringLiteral("Annuler"));
  valider_ = ui::namedButton(this, "valider", QStringLiteral("Valider"));
  client_ = ui::listBox(this, "nom_cln");
  orderNumber_ = ui::textBox(this, "bc", 20);

  auto* header = new QGridLayout;
  header->addWidget(new QLabel(QStringLiteral("Client ........"), this), 0, 0);
  header->addWidget(client_, 0, 1);
  header->addWidget(new QLabel(QStringLiteral("B.C N° ........"), this), 1, 0);
  header->addWidget(orderNumber_, 1, 1);
  layout->addLayout(header);

  documents::DocumentSetup setup;
  setup.lines = saleLinePolicies(QStringLiteral("factbon"),
                                 [] { return currentSellerDepot(ui::data()); });
  setup.lines.hint = [this](const store::pce& part) -> std::optional<store::Decimal> {
    auto& db = ui::data();
    return earlierVoucherPrice(db.open<store::bon>(), db.open<store::detbon>(), part.cd_pce,
                               chosenClientId());
  };
  setup.totalBox = QStringLiteral("mont_bon");
  setup.settlement = false;
  frame_ = new documents::DocumentFrame(
      std::move(setup), *chain_, [this](bool ready) { valider_->setEnabled(ready); }, this);
  layout->addWidget(frame_);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(autre_);
  buttons->addWidget(valider_);
  buttons->addWidget(annuler_);
  layout->addLayout(buttons);

  onClick(autre_, [this] { autreBon(); });
  onClick(annuler_, [this] { annuler(); });
  onClick(valider_, [this] { valider(); });
  onChoice(client_, [this] { clientChosen(); });
  chain_->onLeave(orderNumber_, [this] { orderNumberLeft(); });
}

void BonWindow::start() { autre_->setFocus(); }

void BonWindow::annuler() {
  chain_->quietly([this] {
    frame_->reset();
    client_->clear();
    orderNumber_->clear();
    client_->setEnabled(false);
    orderNumber_->setEnabled(false);
  });
}

void BonWindow::autreBon() {
  annuler();
  ui::data().open<store::cln>().forEach({}, [&](qint64, const store::cln& c) {
    client_->addItem(c.nom_cln.trimmed());
    return true;
  });
  client_->setCurrentIndex(-1);
  client_->setEnabled(true);
  client_->setFocus();
}

void BonWindow::clientChosen() {
  if (client_->currentIndex() < 0) return;
  orderNumber_->setEnabled(true);
  orderNumber_->setFocus();
}

void BonWindow::orderNumberLeft() {
  if (orderNumber_->text().trimmed().isEmpty() || client_->currentIndex() < 0) return;
  client_->setEnabled(false);
  orderNumber_->setEnabled(false);
  frame_->open();
  if (auto* byCode = frame_->findChild<QRadioButton*>(QStringLiteral("choix1"))) byCode->setFocus();
}

// The first client of the chosen name; blank when none bears it any more.
QString BonWindow::chosenClientId() const {
  return store::idByName(ui::data().open<store::cln>(), &store::cln::nom_cln,
                         &store::cln::id_cln, client_->currentText());
}

void BonWindow::valider() {
  VoucherEntry e;
  e.kind = VoucherKind::Client;
  e.clientName = client_->currentText();
  e.orderNumber = orderNumber_->text();
  const auto rows = frame_->lines().rows();
  e.lines = voucherLines(rows);
  const VoucherOutcome outcome = storeVoucher(ui::data(), e);
  if (outcome.refusal) {
    showRefusal(*outcome.refusal);
    return;
  }
  printVoucher(ui::data(), VoucherPrint{outcome.header, printedLines(rows), e.clientName, {}, {}},
               this);
  annuler();
}

}  // namespace sales
