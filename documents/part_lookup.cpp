/*
 * Finds parts by code or barcode and words their descriptions. Both code lookups turn the text
 * into a key and walk the kept rows bearing it: the single one stops at its first row, the batch
 * one gathers all its codes in one walk for later calls of find(). The barcode is compared by a
 * table search instead.
 */
#include "documents/part_lookup.h"

#include <QSet>

#include "store/code_key.h"
#include "store/kept_rows.h"
#include "store/stored_field.h"
#include "store/text.h"

namespace documents {

std::optional<store::pce> partByCode(const store::Table<store::pce>& parts, const QString& typed) {
  if (typed.trimmed().isEmpty()) return std::nullopt;
  const auto key = store::codeKey(typed);
  if (!key) return std::nullopt;
  std::optional<store::pce> found;
  store::forEachKept(parts, &store::pce::cd_pce, store::RowKey::Code, {*key},
                     [&](qint64, const char* record) {
                       found = parts.decoded(record);
                       // False ends the walk, so when several parts bear the code the first one
                       // visited is returned.
                       return false;
                     });
  return found;
}

PartsByCode::PartsByCode(const store::Table<store::pce>& parts, const std::vector<QString>& codes) {
  QSet<QByteArray> wanted;
  for (const QString& code : codes) {
    // Codes that differ only in case or outer blanks, such as "ab1" and " AB1 ", share one key and
    // are looked up once.
    if (const auto key = store::codeKey(code); key && !key->isEmpty()) wanted.insert(*key);
  }
  if (wanted.isEmpty()) return;
  // The first part of each code, through the kept map of the parts by code, in one access.
  const auto [field, offset] = parts.storedField(&store::pce::cd_pce);
  QByteArray key;
  store::forEachKept(parts, &store::pce::cd_pce, store::RowKey::Code,
                     std::vector<QByteArray>(wanted.begin(), wanted.end()),
                     [&](qint64, const char* record) {
                       // The walk does not say which wanted key a row matched, so the key is
                       // rebuilt from the stored code.
                       store::storedCodeKey(record + offset, field.width, key);
                       // A later part with the same key is neither decoded nor allowed to replace
                       // the first.
                       if (!found_.contains(key)) found_.insert(key, parts.decoded(record));
                       return true;
                     });
}

const store::pce* PartsByCode::find(const QString& code) const {
  const auto key = store::codeKey(code);
  if (!key || key->isEmpty()) return nullptr;
  const auto it = found_.constFind(*key);
  // The pointer leads into `found_`, so it must not outlive this object.
  return it == found_.constEnd() ? nullptr : &*it;
}

std::optional<store::pce> partByBarcode(const store::Table<store::pce>& parts,
                                        const QString& typed) {
  const QString wanted = typed.trimmed();
  if (wanted.isEmpty()) return std::nullopt;
  return parts.locate(store::where(&store::pce::bar_pce, store::Compare::EqualTrimmed, wanted));
}

QString partDescription(const store::pce& p) {
  return p.lib_pce.trimmed() + QStringLiteral("  POUR : ") + p.lib_mrq.trimmed() +
         QStringLiteral("  SERIE :") + p.lib_tpe.trimmed() + QStringLiteral("  MODEL : ") +
         p.lib_cat.trimmed();
}

QString lineDescription(const store::pce& p) {
  return p.lib_pce.trimmed() + QStringLiteral("  POUR  ") + p.lib_cat.trimmed() +
         QStringLiteral("  ") + p.lib_mrq.trimmed() + QStringLiteral("  ") + p.lib_tpe.trimmed();
}

}  // namespace documents
