#pragma once

#include "reference/accounts.h"
#include "reference/master_frame.h"
#include "store/database.h"
#include "store/tables.h"

// "Comptes": the cash ("NUMERAIRE") and bank ("BANQUE") accounts.
namespace reference {

class CptWindow : public MasterFrame {
 public:
  explicit CptWindow(QWidget* parent = nullptr);
};

}  // namespace reference
