/*
 * Loads one stored purchase with its supplier, cheque and lines into a `StoredPurchase`, then
 * derives from that copy the amounts, the head and the lots the windows work with. `loadPurchase`
 * does the reading in one pass per table. The members of `StoredPurchase` and `purchaseLots` only
 * compute on what it filled in, so they show the purchase as it was when loaded. `partsMoved` is
 * where that copy meets the stock lots again, to tell whether the goods are still there.
 */
#include "purchasing/stored_purchase.h"

#include <QHash>
#include <QSet>

#include "store/code_key.h"
#include "store/document_links.h"
#include "store/kept_rows.h"
#include "store/payment_posting.h"
#include "store/text.h"
#include "store/words.h"

namespace purchasing {

// Zero without a cheque, so `rest` and `head` can use the amount without testing for one.
store::Decimal StoredPurchase::chequeAmount() const {
  return cheque ? cheque->mont_chfrn : store::Decimal(0);
}

// With a total of 1000, an advance of 300 and a cheque of 200, 500 is left to pay.
store::Decimal StoredPurchase::rest() const {
  return store::restOf(header.mont_acht, header.av_acht, chequeAmount());
}

std::vector<qint64> purchaseNumbers(store::Database& db) {
  return db.open<store::acht>().column(&store::acht::num_acht);
}

documents::StoredHead StoredPurchase::head() const {
  documents::StoredHead h;
  h.date = header.date_acht;
  h.party = supplierName;
  h.total = header.mont_acht;
  h.advance = header.av_acht;
  h.cheque = chequeAmount();
  // A purchase without a cheque keeps the number and debit date `StoredHead` starts with.
  if (cheque) {
    h.chequeNumber = cheque->num_chfrn;
    h.debitDate = cheque->dtdb_chfrn;
  }
  h.rest = rest();
  return h;
}

std::vector<StoredLine> StoredPurchase::listedLines() const {
  std::vector<StoredLine> listed;
  for (const auto& l : lines) {
    if (l.inParts) listed.push_back(l);
  }
  return listed;
}

std::optional<StoredPurchase> loadPurchase(store::Database& db, qint64 number) {
  // The header, the lines and the parts reached through their kept maps: a few records read
  // whatever the size of the tables.
  const auto purchases = db.open<store::acht>();
  std::optional<store::acht> header;
  store::forEachKept(purchases, &store::acht::num_acht, store::RowKey::Whole,
                     {store::wholeKey(number)}, [&](qint64, const char* record) {
                       store::acht h = purchases.decoded(record);
                       // A cancelled row is passed over and the search goes on, so it does not
                       // hide a live row with the same number. The first live row ends it.
                       if (store::same(h.ann, store::kYes)) return true;
                       header = std::move(h);
                       return false;
                     });
  if (!header) return std::nullopt;
  StoredPurchase p;
  p.header = *header;
  if (const auto supplier =
          db.open<store::frn>().locate(store::where(&store::frn::id_frn, header->id_frn))) {
    p.supplierName = supplier->nom_frn;
  }
  // Both conditions are needed: the link text ties the cheque to the purchase number, the supplier
  // to its owner. Returning false stops at the first match.
  db.open<store::chfrn>().forEach(store::where(&store::chfrn::obs, store::chequeLink(number)) &&
                                      store::where(&store::chfrn::id_frn, header->id_frn),
                                  [&](qint64 index, const store::chfrn& c) {
                                    p.cheque = c;
                                    p.chequeIndex = index;
                                    return false;
                                  });
  QSet<QString> wanted;  // the codes of the lines
  const auto lines = db.open<store::detacht>();
  store::forEachKept(lines, &store::detacht::num_acht, store::RowKey::Whole,
                     {store::wholeKey(number)}, [&](qint64, const char* record) {
                       const store::detacht line = lines.decoded(record);
                       wanted.insert(store::trimmedRight(line.cd_pce).toString());
                       // The line starts as not in the parts; the loop at the end corrects this
                       // once the parts have been read.
                       p.lines.push_back({line, QString(), false});
                       return true;
                     });
  // The parts of the lines, by their code as the lines hold it (the map's key ignores case
  // and blanks: the first part of each exact code is taken).
  std::vector<QByteArray> keys;
  for (const QString& code : wanted) {
    // A code that gives no key is not looked up, so its lines stay with `inParts` false.
    if (const auto key = store::codeKey(code)) keys.push_back(*key);
  }
  QHash<QString, QString> names;
  const auto parts = db.open<store::pce>();
  store::forEachKept(parts, &store::pce::cd_pce, store::RowKey::Code, keys,
                     [&](qint64, const char* record) {
                       const store::pce part = parts.decoded(record);
                       const QString code = store::trimmedRight(part.cd_pce).toString();
                       // A key can also bring parts whose code differs in case: for a line "AB1" a
                       // part "ab1" is read but dropped here. The second test keeps the first name
                       // when a code occurs twice.
                       if (wanted.contains(code) && !names.contains(code)) {
                         names.insert(code, part.lib_pce);
                       }
                       return true;
                     });
  for (auto& l : p.lines) {
    const auto it = names.constFind(store::trimmedRight(l.line.cd_pce).toString());
    if (it == names.constEnd()) continue;
    l.inParts = true;
    l.partName = *it;
  }
  return p;
}

std::vector<store::LotTakeOut> purchaseLots(const StoredPurchase& purchase) {
  std::vector<store::LotTakeOut> lots;
  for (const auto& l : purchase.lines) {
    // The discount is part of the lot's identity: a line at 200 gross with 10 % off entered the
    // lot priced 200 − 200 × 10 / 100 = 180. Two lines of one part at one net price give two
    // entries here, not one.
    lots.push_back({l.line.cd_pce, store::netUnitPrice(l.line.pu, l.line.rem),
                    purchase.header.id_dpt, l.line.qte});
  }
  return lots;
}

bool partsMoved(const store::Table<store::stk>& lots, const StoredPurchase& purchase) {
  return store::lotShortfall(lots, purchaseLots(purchase)).has_value();
}

}  // namespace purchasing
