#pragma once

#include "reference/master_frame.h"
#include "reference/suppliers.h"
#include "store/database.h"
#include "store/tables.h"

// "Fournisseurs": the suppliers, known by the identifier the user types. The row named
// "NOUVEAU" with a blank identifier belongs to the purchase window and is never shown here.
namespace reference {

class FrnWindow : public MasterFrame {
 public:
  explicit FrnWindow(QWidget* parent = nullptr);
};

}  // namespace reference
