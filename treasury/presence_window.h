#pragma once

#include "treasury/entry_form.h"
#include "treasury/party_list.h"
#include "treasury/pay_store.h"

class QComboBox;
class QLineEdit;

namespace treasury {

// A month's salary credited to a person, once per month and year, built twice:
// "Présence_Employés" (`premp`, a month not yet due refused) and "Présence_Représentants"
// (`prrpr`). storePresence() stores it.
class PresenceWindow : public EntryForm {
 public:
  PresenceWindow(Staff staff, QWidget* parent);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  void begin() override;
  store::Verdict finish() override;

 private:
  Staff staff_;
  QComboBox* personBox_;
  PickList<Person> people_;
  QComboBox* month_;
  QLineEdit* year_;
};

class PrempWindow : public PresenceWindow {
 public:
  explicit PrempWindow(QWidget* parent = nullptr) : PresenceWindow(Staff::Employee, parent) {}
};
class PrrprWindow : public PresenceWindow {
 public:
  explicit PrrprWindow(QWidget* parent = nullptr) : PresenceWindow(Staff::Representative, parent) {}
};

// "Absence_Employés" (`absemp`): a day or half day deducted from a validated month, stored by
// storeAbsence().
class AbsempWindow : public EntryForm {
 public:
  explicit AbsempWindow(QWidget* parent = nullptr);

 protected:
  void clearEntry() override;
  QWidget* firstBox() const override;
  void begin() override;
  store::Verdict finish() override;

 private:
  void dayLeft();

  QComboBox* personBox_;
  PickList<Person> people_;
  QComboBox* month_;
  QLineEdit* year_;
  QComboBox* kind_;
  QLineEdit* day_;
  QLineEdit* remark_;
};

// The month list and the year box every staff window shares: the twelve names, the current
// year.
QComboBox* monthList(QComboBox* list);
QString currentYear();

}  // namespace treasury
