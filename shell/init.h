#pragma once

#include <optional>

#include <QString>

#include "store/database.h"
#include "ui/window.h"

namespace shell {

// Empties the tables of store::resetTables(), in that order: every row deleted and the table
// compacted. `usr` and the scratch tables are left alone.
//
// First every table of the list must exist and be had exclusively (no other running copy has
// it open); when one cannot, nothing is emptied and the message returned names that table
// and why. Nothing returned: the tables are empty (and were closed again). Runs in one
// Database::write; throws StoreError when a table cannot be rewritten.
std::optional<QString> resetData(store::Database& db);

// "Crédits clients": opening it empties the data folder (resetData); it has no control.
// It says something only when the reset could not be made.
class InitWindow : public ui::Window {
  Q_OBJECT

 public:
  explicit InitWindow(QWidget* parent = nullptr);

 protected:
  void start() override;
};

}  // namespace shell
