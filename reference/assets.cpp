/*
 * Stores, rewrites and deletes fixed assets, which are addressed by their row position. A position
 * can go stale between loading and saving, so changeAsset and deleteAsset both look the row up
 * again through assetAt, inside the same write as their change, and refuse when it no longer
 * matches the loaded one.
 */
#include "reference/assets.h"

#include "reference/table_help.h"
#include "store/text.h"

namespace reference {

namespace {

// Only the designation and the value decide; no other column is looked at.
bool sameAsset(const store::immo& a, const store::immo& b) {
  return store::same(a.lib, b.lib) && a.val == b.val;
}

}  // namespace

const QString kAssetNotFound = QStringLiteral("Objet Introuvable");

void storeAsset(store::Database& db, const store::immo& asset) {
  db.write([&] { db.open<store::immo>().append(asset); });
}

std::optional<store::immo> assetAt(store::Database& db, qint64 index, const store::immo& loaded) {
  const auto table = db.open<store::immo>();
  if (index < 0 || index >= table.size()) return std::nullopt;
  const store::immo row = table.at(index);
  if (!sameAsset(row, loaded)) return std::nullopt;
  return row;
}

Verdict changeAsset(store::Database& db, qint64 index, const store::immo& loaded,
                    const store::immo& edited) {
  return db.write([&]() -> Verdict {
    if (!assetAt(db, index, loaded))
      return keyRefusal(QStringLiteral("Information"), kAssetNotFound);
    db.open<store::immo>().replace(index, edited);
    return std::nullopt;
  });
}

Verdict deleteAsset(store::Database& db, qint64 index, const store::immo& loaded) {
  return db.write([&]() -> Verdict {
    if (!assetAt(db, index, loaded))
      return keyRefusal(QStringLiteral("Information"), kAssetNotFound);
    // The deletion visits the rows in table order: the index-th one alone goes, never another
    // asset of the same designation.
    qint64 seen = 0;
    // The predicate counts its own calls, so it must be asked once per row: for index 2 it answers
    // false, false, true, then false.
    db.open<store::immo>().deleteWhere(
        store::matching<store::immo>([&](const store::immo&) { return seen++ == index; }));
    return std::nullopt;
  });
}

}  // namespace reference
