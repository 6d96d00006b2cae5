/*
 * Hands the pending truck vouchers to the shared validation window at start and labels the cash
 * row from the trucks of the loaded vouchers.
 */
#include "invoicing/valcam.h"

#include <QPushButton>

#include "sales/voucher_store.h"
#include "ui/environment.h"

namespace invoicing {

ValcamWindow::ValcamWindow(QWidget* parent)
    : ValidationWindow(QStringLiteral("valcam"), QStringLiteral("Valider vente camion"), false,
                       parent) {
  annuler();
}

void ValcamWindow::start() {
  // With no voucher, load() returns false and the focus stays put.
  if (load(truckVouchers(ui::data().open<store::bon>()))) fin_->setFocus();
}

QString ValcamWindow::question() const {
  return QStringLiteral("Voulez-Vous vraiment exploiter vente camion...?");
}

QString ValcamWindow::cashLabel(qint64) const {
  return truckTakingsLabel(ui::data().open<store::dpt>(), vouchers());
}

}  // namespace invoicing
