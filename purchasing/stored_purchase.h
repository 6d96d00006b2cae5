#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "documents/stored_head.h"
#include "store/database.h"
#include "store/decimal.h"
#include "store/stock.h"
#include "store/tables.h"

// A stored purchase as the cancellation and the return windows load it, and the test of
// whether the parts it brought in have left their lots since.
namespace purchasing {

inline const QString kInformation = QStringLiteral("Information");

// One line of the purchase with its part's name (empty when the part left the master).
struct StoredLine {
  store::detacht line;
  QString partName;
  bool inParts = false;  // whether `pce` still has the part
};

struct StoredPurchase {
  store::acht header;
  QString supplierName;  // of the first supplier bearing the purchase's `id_frn`
  // The purchase's own cheque: the first with the link text and the purchase's supplier.
  std::optional<store::chfrn> cheque;
  qint64 chequeIndex = -1;        // its position in `chfrn`
  std::vector<StoredLine> lines;  // every line, in table order

  store::Decimal chequeAmount() const;
  // What was left to pay: total − (advance + cheque).
  store::Decimal rest() const;
  // The head as the windows that cancel or change a purchase show it.
  documents::StoredHead head() const;
  // The lines whose part is still in the master, as the windows list them.
  std::vector<StoredLine> listedLines() const;
};

// Every purchase number in table order, cancelled ones included: the list of the windows that
// cancel or change a purchase.
std::vector<qint64> purchaseNumbers(store::Database& db);

// The purchase numbered `number` when it exists and is not cancelled. Reads the purchase, its
// lines and the parts once each. Run inside Database::read or write for one consistent view.
std::optional<StoredPurchase> loadPurchase(store::Database& db, qint64 number);

// The lot each line entered: (code, gross − gross × discount / 100, the purchase's depot).
std::vector<store::LotTakeOut> purchaseLots(const StoredPurchase& purchase);

// Whether the purchase's parts have left their lots: a line's lot is gone, or a lot holds less
// than the sum of the purchase's lines that entered it (whatever the lot's date). Reads the
// lots once.
bool partsMoved(const store::Table<store::stk>& lots, const StoredPurchase& purchase);

}  // namespace purchasing
