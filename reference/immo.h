#pragma once

#include <optional>

#include "reference/master_frame.h"
#include "reference/outcome.h"
#include "reports/report.h"
#include "store/database.h"
#include "store/tables.h"

class QPushButton;

// "Immobilisation": the shop's fixed assets, each a designation and a value. Designations
// need not be unique, so an asset is known by its place in the table, checked against the
// designation and value it was loaded with.
namespace reference {

void storeAsset(store::Database& db, const store::immo& asset);
// The asset at `index` when it still bears the loaded designation and value.
std::optional<store::immo> assetAt(store::Database& db, qint64 index, const store::immo& loaded);
// Rewrites, or deletes, that asset alone; refused when it is no longer there.
Verdict changeAsset(store::Database& db, qint64 index, const store::immo& loaded,
                    const store::immo& edited);
Verdict deleteAsset(store::Database& db, qint64 index, const store::immo& loaded);

// Every asset in table order as the layout "immo" receives it: `lib` and `val` (an amount).
reports::Rows assetRows(store::Database& db);

class ImmoWindow : public MasterFrame {
 public:
  explicit ImmoWindow(QWidget* parent = nullptr);

 private:
  QPushButton* apercu_;
};

}  // namespace reference
