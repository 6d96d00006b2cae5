/*
 * Runs two kinds of entry window, one crediting a month's salary and one deducting an absence from
 * it. Each constructor links its boxes so that a completed one opens the next, and begin() loads
 * the person list from which finish() later takes the choice. The tests made on leaving a box only
 * report early: the store functions decide when finish() calls them, on the values the boxes hold
 * then.
 */
#include "treasury/presence_window.h"

#include <QComboBox>
#include <QLineEdit>

#include "store/clock.h"
#include "ui/date_box.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/validators.h"

namespace treasury {

namespace {

const char* const kDots = " ........";

QLineEdit* yearBox(QLineEdit* box) {
  box->setValidator(ui::quantityValidator(box, 4));
  box->setText(currentYear());
  return box;
}

}  // namespace

QComboBox* monthList(QComboBox* list) {
  list->addItems(monthNames());
  // Adding items to an empty combo box selects the first one; -1 undoes that, so no month is
  // preselected. The current text is then empty and monthNumber() gives 0.
  list->setCurrentIndex(-1);
  return list;
}

QString currentYear() { return QString::number(store::today().year()); }

// personBox_ is declared before people_ in the class, so it is built first and can be handed to
// the list. Swapping the two members would pass an uninitialised pointer.
PresenceWindow::PresenceWindow(Staff staff, QWidget* parent)
    : EntryForm(staff == Staff::Employee ? QStringLiteral("premp") : QStringLiteral("prrpr"),
                staff == Staff::Employee ? QStringLiteral("Présence_Employés")
                                         : QStringLiteral("Présence_Représentants"),
                storing(), parent),
      staff_(staff),
      personBox_(list(staff == Staff::Employee ? "nom_emp" : "nom_rpr")),
      people_(personBox_) {
  month_ = monthList(list("mois"));
  year_ = yearBox(textBox("an", 4));
  addRow(staff == Staff::Employee ? QStringLiteral("EMPLOYE") : QStringLiteral("REPRESENTANT"),
         personBox_);
  addRow(QStringLiteral("Mois") + kDots, month_);
  addRow(QStringLiteral("An") + kDots, year_);
  onChosen(personBox_, [this] { open(month_); });
  onChosen(month_, [this] { open(year_); });
  onLeft(year_, [this] {
    // Only employees are held to months already due; for a representative, leaving the year goes
    // straight to ready().
    if (staff_ == Staff::Employee &&
        !monthDue(monthNumber(month_->currentText()), amountOf(year_).toWhole())) {
      warn(kMonthNotDue);
      return;
    }
    ready();
  });
  annuler();
}

// The year box is left as it stands, unlike the person and the month.
void PresenceWindow::clearEntry() {
  people_.clear();
  month_->setCurrentIndex(-1);
}

QWidget* PresenceWindow::firstBox() const { return personBox_; }

void PresenceWindow::begin() {
  EntryForm::begin();
  chain()->quietly([this] { people_.fill(staffRows(ui::data(), staff_)); });
}

// With no person chosen an empty cin is passed on, which leaves the decision to storePresence().
store::Verdict PresenceWindow::finish() {
  const auto person = people_.chosen();
  auto verdict = storePresence(ui::data(), staff_, person ? person->cin : QString(),
                               month_->currentText(), amountOf(year_).toWhole());
  // A month validated already: the entry starts afresh.
  if (verdict && verdict->text == kPresenceTaken) verdict->clearsEntry = true;
  return verdict;
}

AbsempWindow::AbsempWindow(QWidget* parent)
    : EntryForm(QStringLiteral("absemp"), QStringLiteral("Absence_Employés"), storing(), parent),
      personBox_(list("nom_emp")),
      people_(personBox_) {
  month_ = monthList(list("mois"));
  year_ = yearBox(textBox("an", 4));
  kind_ = list("absence");
  kind_->addItems({kHalfDay, kWholeDay});
  kind_->setCurrentIndex(-1);
  day_ = dateBox("date");
  remark_ = textBox("obs", 100);
  addRow(QStringLiteral("Employé") + kDots, personBox_);
  addRow(QStringLiteral("Mois") + kDots, month_);
  addRow(QStringLiteral("An") + kDots, year_);
  addRow(QStringLiteral("Absence") + kDots, kind_);
  addRow(QStringLiteral("Date"), day_);
  addRow(QStringLiteral("Obs") + kDots, remark_);
  onChosen(personBox_, [this] { open(month_); });
  onChosen(month_, [this] { open(year_); });
  onLeft(year_, [this] {
    const auto person = people_.chosen();
    // An absence is deducted from a credited month, so the chain does not reach the kind of
    // absence until that month has its "ENTREE".
    if (!person ||
        !monthTaken(ui::data(), person->cin, month_->currentText(), amountOf(year_).toWhole())) {
      refuse({kAttention, kMonthNotTaken});
      return;
    }
    open(kind_);
  });
  onChosen(kind_, [this] { open(day_); });
  onLeft(day_, [this] { dayLeft(); });
  onLeft(remark_, [this] { ready(); });
  annuler();
}

void AbsempWindow::dayLeft() {
  // A typed day that is no date (31/02) is refused as such, before it is compared with the month.
  if (ui::dateIn(day_).bad()) {
    warn(kBadDate);
    return;
  }
  const QDate day = dateOf(day_);
  // With MARS and 2024 chosen, 15/04/2024 is refused because month 4 differs from 3, and
  // 15/03/2023 because the year differs. A day that is still not a valid date here gets the same
  // message.
  if (!day.isValid() || day.month() != monthNumber(month_->currentText()) ||
      day.year() != amountOf(year_).toWhole()) {
    refuse({kAttention, kDayOutsideMonth});
    return;
  }
  const auto person = people_.chosen();
  if (person && absenceEntered(ui::data(), person->cin, day)) {
    refuse({kAttention, kDayTaken});
    return;
  }
  open(remark_);
}

void AbsempWindow::clearEntry() {
  people_.clear();
  month_->setCurrentIndex(-1);
  kind_->setCurrentIndex(-1);
  day_->clear();
  remark_->clear();
}

QWidget* AbsempWindow::firstBox() const { return personBox_; }

void AbsempWindow::begin() {
  EntryForm::begin();
  chain()->quietly([this] { people_.fill(staffRows(ui::data(), Staff::Employee)); });
}

store::Verdict AbsempWindow::finish() {
  const auto person = people_.chosen();
  // The braces fill Absence in field order. Month and kind are both strings, so swapping them
  // would still compile and store the wrong values.
  return storeAbsence(
      ui::data(), {person ? person->cin : QString(), month_->currentText(),
                   amountOf(year_).toWhole(), kind_->currentText(), dateOf(day_), remark_->text()});
}

}  // namespace treasury
