#pragma once

#include "treasury/entry_form.h"

class QLineEdit;

namespace treasury {

// The period chain of the cash book and expense views: leaving "Date début" with a date sets
// "Date fin" to today and opens it; leaving "Date fin" with a date not before the start runs
// periodReady(), a date before it shows "Période non valide" and sets it back to today.
// "Aperçu" works on the bounds shown when it is pressed, and refuses an empty or inverted
// period with "Période non valide".
class PeriodForm : public EntryForm {
 public:
  PeriodForm(const QString& name, const QString& caption, Buttons buttons, QWidget* parent);

 protected:
  // Adds the two date boxes `date1` and `date2` to the entry grid, here.
  void addPeriod();
  // The period was accepted: enable "Aperçu" (and show what the window shows for it).
  virtual void periodReady() { ready(); }
  // Prints the period; called only with a valid one.
  virtual void print(const QDate& from, const QDate& to) = 0;

  store::Verdict finish() override;
  void clearPeriod();

  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
};

}  // namespace treasury
