#pragma once

#include "reference/master_frame.h"
#include "reference/outcome.h"
#include "store/database.h"
#include "store/tables.h"

// "Représentants": the sales representatives, known by identity-card number.
namespace reference {

// Appends the person: number, surname and first name upper-cased, the rest as typed.
// Refuses a blank number and one in use (compared trimmed and upper-cased).
Verdict storeRpr(store::Database& db, const store::rpr& person);
// Gives every row whose trimmed number is `cin` trimmed the edited names, address, telephone
// and salary; the number itself never changes.
Verdict changeRpr(store::Database& db, const QString& cin, const store::rpr& edited);
// Deletes every row with the number; never refused, the pay rows stay.
Verdict deleteRpr(store::Database& db, const QString& cin);

class RprWindow : public MasterFrame {
 public:
  explicit RprWindow(QWidget* parent = nullptr);
};

}  // namespace reference
