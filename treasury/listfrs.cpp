/*
 * Shows the expense total once a period is accepted, then prints that period's rows with their
 * total. Both steps read through expensesOf(), so they select by the same inclusive dates.
 */
#include "treasury/listfrs.h"

#include <QLineEdit>

#include "reports/report.h"
#include "treasury/expense_store.h"
#include "treasury/view_rows.h"
#include "ui/boxes.h"
#include "ui/environment.h"

namespace treasury {

ListfrsWindow::ListfrsWindow(QWidget* parent)
    : PeriodForm(QStringLiteral("listfrs"), QStringLiteral("Liste_Frais"),
                 {QStringLiteral("nouveau"), QStringLiteral("Nouveau"), QStringLiteral("apercu"),
                  QStringLiteral("Aperçu")},
                 parent) {
  addPeriod();
  total_ = shownBox("bal");
  addRow(QStringLiteral("TOTAL"), total_, QStringLiteral("DHS"));
  annuler();
}

void ListfrsWindow::clearEntry() {
  clearPeriod();
  total_->clear();
}

QWidget* ListfrsWindow::firstBox() const { return from_; }

void ListfrsWindow::periodReady() {
  ui::setNumber(total_, expensesOf(ui::data(), dateOf(from_), dateOf(to_)).total, 2);
  ready();
}

void ListfrsWindow::print(const QDate& from, const QDate& to) {
  // Read again instead of reusing the total on screen: an expense stored since then is included,
  // and the box is refreshed to match the paper. A period without expenses still goes to the
  // report, with no rows.
  const ExpensePeriod period = expensesOf(ui::data(), from, to);
  ui::setNumber(total_, period.total, 2);
  reports::Rows rows;
  for (const store::frs& f : period.rows) {
    rows.push_back({{QStringLiteral("num"), QString::number(f.num)},
                    {QStringLiteral("date"), reports::dateText(f.date)},
                    {QStringLiteral("lib_frs"), f.lib_frs.trimmed()},
                    {QStringLiteral("mont"), reports::amountText(f.mont)}});
  }
  reports::Values values = periodValues(from, to);
  // Taken from the same result as the printed rows, not from the rounded text of the box.
  values[QStringLiteral("rbal")] = reports::amountText(period.total);
  reports::print(QStringLiteral("listfrs"), rows, values, this);
}

}  // namespace treasury
