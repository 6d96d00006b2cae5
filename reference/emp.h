#pragma once

#include "reference/master_frame.h"
#include "reference/outcome.h"
#include "store/database.h"
#include "store/tables.h"

// "Employés": the employees, known by identity-card number.
namespace reference {

// Appends the person: number, surname and first name upper-cased, the rest as typed.
// Refuses a blank number and one in use (compared trimmed and upper-cased).
Verdict storeEmp(store::Database& db, const store::emp& person);
// Gives every row whose trimmed number is `cin` trimmed the edited names, address, telephone
// and salary; the number itself never changes.
Verdict changeEmp(store::Database& db, const QString& cin, const store::emp& edited);
// Deletes every row with the number; never refused, the pay rows stay.
Verdict deleteEmp(store::Database& db, const QString& cin);

class EmpWindow : public MasterFrame {
 public:
  explicit EmpWindow(QWidget* parent = nullptr);
};

}  // namespace reference
