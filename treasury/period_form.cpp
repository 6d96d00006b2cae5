/*
 * Ties a start-date box and an end-date box into one checked period for a derived view. The
 * derived constructor must call addPeriod() before the other methods run, since from_ and to_ are
 * null until then and those methods dereference them. Leaving a box only guides the typing;
 * finish() reads both dates again, and print() gets those.
 */
#include "treasury/period_form.h"

#include <QLineEdit>

#include "store/clock.h"
#include "store/text.h"
#include "treasury/cash_book_views.h"
#include "ui/date_box.h"

namespace treasury {

PeriodForm::PeriodForm(const QString& name, const QString& caption, Buttons buttons,
                       QWidget* parent)
    : EntryForm(name, caption, std::move(buttons), parent) {}

void PeriodForm::addPeriod() {
  from_ = dateBox("date1");
  to_ = dateBox("date2");
  addRow(QStringLiteral("Date début"), from_);
  addRow(QStringLiteral("Date fin"), to_);
  onLeft(from_, [this] {
    if (!dateOf(from_).isValid()) {
      if (!ui::dateIn(from_).blank) warn(kBadDate);
      return;
    }
    to_->setText(store::dateText(store::today()));
    open(to_);
  });
  onLeft(to_, [this] {
    const QDate to = dateOf(to_);
    if (!to.isValid()) {
      if (!ui::dateIn(to_).blank) warn(kBadDate);
      return;
    }
    // Equal dates pass as a one-day period; only an end strictly before the start is reset,
    // without reaching periodReady().
    if (to < dateOf(from_)) {
      warn(kBadPeriod);
      to_->setText(store::dateText(store::today()));
      return;
    }
    periodReady();
  });
}

void PeriodForm::clearPeriod() {
  from_->clear();
  to_->clear();
}

store::Verdict PeriodForm::finish() {
  const QDate from = dateOf(from_);
  const QDate to = dateOf(to_);
  if (auto refused = periodTest(from, to)) return refused;
  print(from, to);
  return std::nullopt;
}

}  // namespace treasury
