/*
 * Builds the window that turns one day's pending counter vouchers into a sale. The base class
 * ValidationWindow drives it through the overrides here, which open, clear and describe the day
 * box. Leaving that box reads the date, collects the day's vouchers and hands them to load(); once
 * they are accepted, the day is locked.
 */
#include "invoicing/factjour.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "store/text.h"
#include "ui/controls.h"
#include "ui/date_box.h"
#include "ui/environment.h"
#include "ui/field_chain.h"

namespace invoicing {

FactjourWindow::FactjourWindow(QWidget* parent)
    : ValidationWindow(QStringLiteral("factjour"), QStringLiteral("Facture_Jour"), true, parent) {
  day_ = ui::textBox(this, "journee", 10);
  ui::makeDateBox(day_);
  top()->addWidget(new QLabel(QStringLiteral("Journée du.................................."), this),
                   0, 0);
  top()->addWidget(day_, 0, 1);
  chain_->onLeave(day_, [this] { dayLeft(); });
  // clearChoice() dereferences day_, so nothing that may reach it can run before the box is made
  // above.
  annuler();
}

void FactjourWindow::start() { autre_->setFocus(); }

void FactjourWindow::startChoice() {
  day_->setEnabled(true);
  day_->setFocus();
}

void FactjourWindow::clearChoice() {
  day_->clear();
  day_->setEnabled(false);
}

QString FactjourWindow::question() const {
  return QStringLiteral("Voulez-Vous vraiment exploiter cette journée...?");
}

QString FactjourWindow::cashLabel(qint64) const { return dayTakingsLabel(); }

void FactjourWindow::dayLeft() {
  if (!day_->isEnabled()) return;
  const auto day = ui::dateIn(day_).date;
  std::vector<store::bon> vouchers;
  if (day) {
    vouchers = dayCounterVouchers(ui::data().open<store::bon>(), *day);
  }
  // Without a readable date the list passed is empty. When load() returns false the day box stays
  // enabled, so another day can be typed.
  if (!load(std::move(vouchers))) return;
  // The focus moves first, because Qt picks the next widget itself when the focused one is
  // disabled.
  fin_->setFocus();
  day_->setEnabled(false);
}

}  // namespace invoicing
