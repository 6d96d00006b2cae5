#pragma once

#include <optional>

#include "reference/assets.h"
#include "reference/master_frame.h"
#include "reports/report.h"
#include "store/database.h"
#include "store/tables.h"

class QPushButton;

// "Immobilisation": the shop's fixed assets, each a designation and a value. Designations
// need not be unique, so an asset is known by its place in the table, checked against the
// designation and value it was loaded with.
namespace reference {

// Every asset in table order as the layout "immo" receives it: `lib` and `val` (an amount).
reports::Rows assetRows(store::Database& db);

class ImmoWindow : public MasterFrame {
 public:
  explicit ImmoWindow(QWidget* parent = nullptr);

 private:
  QPushButton* apercu_;
};

}  // namespace reference
