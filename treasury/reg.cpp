/*
 * Prints the cash book of all accounts for a period, relying on the base form for the date boxes
 * and their checks. start() reads the overall balance once, while each print() reads the period's
 * rows and totals anew. The totals reach the report as named text values, so these names must
 * match those the layout uses.
 */
#include "treasury/reg.h"

#include <QLineEdit>

#include "reports/report.h"
#include "treasury/cash_book_views.h"
#include "treasury/view_rows.h"
#include "ui/environment.h"

namespace treasury {

RegWindow::RegWindow(QWidget* parent)
    : PeriodForm(QStringLiteral("reg"), QStringLiteral("Livre de Caisse"),
                 {QStringLiteral("autre"), QStringLiteral("Autre période"),
                  QStringLiteral("apercu"), QStringLiteral("Aperçu")},
                 parent) {
  addPeriod();
  annuler();
}

void RegWindow::start() {
  runStep([this] { wholeBalance_ = cashBookBalance(ui::data()); });
}

void RegWindow::clearEntry() { clearPeriod(); }

QWidget* RegWindow::firstBox() const { return from_; }

void RegWindow::print(const QDate& from, const QDate& to) {
  const CashBookPeriod p = cashBookPeriod(ui::data(), from, to);
  // One count serves twice: it is printed as `nbr` and it picks the layout.
  const auto count = static_cast<qint64>(p.rows.size());
  reports::Values values = periodValues(from, to);
  values[QStringLiteral("repn")] = reports::amountText(p.repn);
  values[QStringLiteral("repb")] = reports::amountText(p.repb);
  values[QStringLiteral("entn")] = reports::amountText(p.entn);
  values[QStringLiteral("sortn")] = reports::amountText(p.sortn);
  values[QStringLiteral("entb")] = reports::amountText(p.entb);
  values[QStringLiteral("sortb")] = reports::amountText(p.sortb);
  values[QStringLiteral("nbr")] = QString::number(count);
  // Comes from start(), not from the period, so it does not depend on the dates printed.
  values[QStringLiteral("rbal")] = reports::amountText(wholeBalance_);
  reports::print(journalLayout(count), cashBookRows(p.rows), values, this);
}

}  // namespace treasury
