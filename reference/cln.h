#pragma once

#include "reference/clients.h"
#include "reference/master_frame.h"
#include "store/database.h"
#include "store/tables.h"

// "Clients": the registered clients, known by the identifier the user types.
namespace reference {

class ClnWindow : public MasterFrame {
 public:
  explicit ClnWindow(QWidget* parent = nullptr);
};

}  // namespace reference
