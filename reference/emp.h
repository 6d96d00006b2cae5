#pragma once

#include "reference/master_frame.h"
#include "reference/people.h"
#include "store/database.h"
#include "store/tables.h"

// "Employés": the employees, known by identity-card number.
namespace reference {

class EmpWindow : public MasterFrame {
 public:
  explicit EmpWindow(QWidget* parent = nullptr);
};

}  // namespace reference
