#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "reference/outcome.h"
#include "store/database.h"
#include "store/tables.h"

// The fixed assets: their storing functions and the tests their window runs along its chain.
namespace reference {

void storeAsset(store::Database& db, const store::immo& asset);
// The asset at `index` when it still bears the loaded designation and value.
std::optional<store::immo> assetAt(store::Database& db, qint64 index, const store::immo& loaded);
// Rewrites, or deletes, that asset alone; refused when it is no longer there.
Verdict changeAsset(store::Database& db, qint64 index, const store::immo& loaded,
                    const store::immo& edited);
Verdict deleteAsset(store::Database& db, qint64 index, const store::immo& loaded);

// What the window tests as each box is left.
extern const QString kAssetNotFound;

}  // namespace reference
