/*
 * Joins catalogue entries with the part, photo and stock tables in memory. The codes of the
 * entries become a set of keys, the tables are reduced to lookups under those keys, and the pages
 * are then filled by position. The functions after photoPages give a caller its entry list and the
 * price rule to pass in.
 */
#include "reference/photo_pages.h"

#include <QHash>
#include <QSet>

#include "store/stock.h"

namespace reference {

namespace {

// The wanted set, the table rows and the final lookups must all use this one key form; a row keyed
// otherwise would silently miss its entry.
QString keyOf(QStringView code) { return store::partKey(code, store::CodeMatch::CaseCounts); }

}  // namespace

std::vector<PhotoPage> photoPages(store::Database& db, const std::vector<CatalogueEntry>& entries,
                                  const SlotPrice& price, const QString& missingPicture) {
  QSet<QString> wanted;
  for (const auto& e : entries) wanted.insert(keyOf(e.cd_pce));

  const auto lots = store::lotsByPart(db.open<store::stk>(), store::CodeMatch::CaseCounts, wanted);
  QHash<QString, QString> photos;
  db.open<store::tof>().forEach({}, [&](qint64, const store::tof& t) {
    const QString key = keyOf(t.cd_pce);
    // The first row of a part decides, even with a blank path: the slot then keeps the fallback
    // picture.
    if (wanted.contains(key) && !photos.contains(key)) photos.insert(key, t.tof.trimmed());
    return true;
  });
  QHash<QString, store::pce> parts;
  db.open<store::pce>().forEach({}, [&](qint64, const store::pce& p) {
    const QString key = keyOf(p.cd_pce);
    if (wanted.contains(key) && !parts.contains(key)) parts.insert(key, p);
    return true;
  });

  // Rounds up: 11 entries give (11 + 4) / 5 = 3 pages, and no entries give 4 / 5 = 0 pages.
  std::vector<PhotoPage> pages((entries.size() + kSlotsPerPage - 1) / kSlotsPerPage);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    pages[p].pag = static_cast<int>(p) + 1;
    for (auto& slot : pages[p].places) slot.image = missingPicture;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entry index 7 lands on page index 7 / 5 = 1 at place 7 % 5 = 2, the third slot of the second
    // page.
    PhotoSlot& slot = pages[i / kSlotsPerPage].places[i % kSlotsPerPage];
    const QString key = keyOf(entries[i].cd_pce);
    // Taken from the entry, so a code that matches no part still prints, with blank texts.
    slot.cd_pce = entries[i].cd_pce;
    if (const auto part = parts.constFind(key); part != parts.constEnd()) {
      slot.lib_pce = part->lib_pce.trimmed();
      slot.lib_mrq = part->lib_mrq.trimmed();
      slot.lib_tpe = part->lib_tpe.trimmed();
      slot.lib_cat = part->lib_cat.trimmed();
    }
    if (const auto photo = photos.constFind(key); photo != photos.constEnd() && !photo->isEmpty()) {
      slot.image = *photo;
    }
    if (const auto lot = lots.constFind(key); lot != lots.constEnd()) {
      slot.qte = lot->stock;
      slot.pu = price(*lot->newest);
    }
  }
  return pages;
}

std::vector<CatalogueEntry> partsNamed(store::Database& db, const QString& name) {
  const QString wanted = name.trimmed();
  std::vector<CatalogueEntry> entries;
  db.open<store::pce>().forEach({}, [&](qint64, const store::pce& p) {
    // Only the comparison is trimmed; the entry carries the code and name as stored.
    if (p.lib_pce.trimmed() == wanted) entries.push_back({p.cd_pce, p.lib_pce});
    return true;
  });
  return entries;
}

std::optional<store::pce> partWithReference(store::Database& db, const QString& typed) {
  return db.open<store::pce>().locate(
      store::where(&store::pce::cd_pce, store::Compare::EqualTrimmed, typed));
}

store::Decimal proposedPriceRule(const store::stk& priceLot) {
  return store::salePriceOf(priceLot);
}

store::Decimal purchasePriceRule(const store::stk& priceLot) { return priceLot.pu; }

store::Decimal taxedPurchasePriceRule(const store::stk& priceLot) {
  // With pu = 12.50: 12.50 × 20 = 250, divided by 100 is 2.50, and the sum is 15.00.
  return priceLot.pu + (priceLot.pu * store::Decimal(20)).divided(store::Decimal(100), 6);
}

}  // namespace reference
