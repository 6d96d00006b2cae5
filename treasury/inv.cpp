/*
 * Prints a balance sheet together with the list of accounts. start() computes the figures and
 * keeps them in figures_, and each press of the button formats those same figures again. The
 * accounts, by contrast, are read from the database at each print, so start() has to run before
 * print() for the figures to mean anything.
 */
#include "treasury/inv.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "reports/report.h"
#include "store/tables.h"
#include "ui/controls.h"
#include "ui/environment.h"

namespace treasury {

InvWindow::InvWindow(QWidget* parent)
    : ui::Window(QStringLiteral("inv"), QStringLiteral("Bilan"), parent) {
  auto* layout = new QVBoxLayout(this);
  auto* apercu = ui::namedButton(this, "apercu", QStringLiteral("Aperçu"));
  layout->addWidget(apercu);
  onClick(apercu, [this] { print(); });
}

// The one place where figures_ is set: a posting made later shows in the figures after another
// start(), not after another print.
void InvWindow::start() { figures_ = balanceSheet(ui::data()); }

void InvWindow::print() {
  const BalanceSheet& b = figures_;
  // Each key is the name under which the report receives a figure. "rr" has no counterpart in
  // figures_ and is passed as a zero amount.
  reports::Values values{{QStringLiteral("rstk"), reports::amountText(b.rstk)},
                         {QStringLiteral("rreg"), reports::amountText(b.rreg)},
                         {QStringLiteral("rreg1"), reports::amountText(b.rreg1)},
                         {QStringLiteral("rcrdcln"), reports::amountText(b.rcrdcln)},
                         {QStringLiteral("rchcln"), reports::amountText(b.rchcln)},
                         {QStringLiteral("rimmo"), reports::amountText(b.rimmo)},
                         {QStringLiteral("rcrdfrn"), reports::amountText(b.rcrdfrn)},
                         {QStringLiteral("rchfrn"), reports::amountText(b.rchfrn)},
                         {QStringLiteral("rcrdbnq"), reports::amountText(b.rcrdbnq)},
                         {QStringLiteral("rbal"), reports::amountText(b.rbal)},
                         {QStringLiteral("rr"), reports::amountText(store::Decimal())}};
  reports::Rows accounts;
  // The empty filter sets no condition, so accounts of each kind are listed.
  ui::data().open<store::cpt>().forEach({}, [&](qint64, const store::cpt& c) {
    accounts.push_back({{QStringLiteral("id_cpt"), QString::number(c.id_cpt)},
                        {QStringLiteral("lib_cpt"), c.lib_cpt.trimmed()},
                        {QStringLiteral("vnt_cpt"), c.vnt_cpt.trimmed()}});
    return true;
  });
  reports::print(QStringLiteral("BILAN"), accounts, values, this);
}

}  // namespace treasury
