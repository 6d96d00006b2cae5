#pragma once

#include "reference/depots.h"
#include "reference/master_frame.h"
#include "store/database.h"
#include "store/tables.h"

// "Dépôts": the shop's stores ("FIXE") and trucks ("MOBILE").
namespace reference {

class DptWindow : public MasterFrame {
 public:
  explicit DptWindow(QWidget* parent = nullptr);
};

}  // namespace reference
