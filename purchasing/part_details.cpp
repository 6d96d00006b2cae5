/*
 * Folds the code into one key, then looks up the lots and the photo with it, so both are matched
 * on the same form of the code. Without a lot or a photo, the defaults of PartDetails stand.
 */
#include "purchasing/part_details.h"

#include "store/stock.h"

namespace purchasing {

PartDetails partDetails(store::Database& db, const QString& code) {
  const QString key = store::partKey(code, store::CodeMatch::IgnoringCase);
  PartDetails details;
  const auto lots = store::lotsByPart(db.open<store::stk>(), store::CodeMatch::IgnoringCase, {key});
  if (const auto found = lots.constFind(key); found != lots.constEnd()) {
    details.stock = found->stock;
    details.price = store::salePriceOf(*found->newest);
  }
  const auto photo = db.open<store::tof>().locate(
      store::where(&store::tof::cd_pce, store::Compare::EqualIgnoringCase, key));
  if (photo) details.photo = photo->tof.trimmed();
  return details;
}

}  // namespace purchasing
