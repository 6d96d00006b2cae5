#pragma once

#include "reference/master_frame.h"
#include "reference/people.h"
#include "store/database.h"
#include "store/tables.h"

// "Représentants": the sales representatives, known by identity-card number.
namespace reference {

class RprWindow : public MasterFrame {
 public:
  explicit RprWindow(QWidget* parent = nullptr);
};

}  // namespace reference
