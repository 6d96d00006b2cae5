#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "store/decimal.h"
#include "store/refusal.h"
#include "store/schema.h"
#include "store/table.h"

// The lines of a document being entered, held in a scratch table private to the window: one
// row per part code, unit price and discount. The purchase, sale and voucher windows share it.
namespace purchasing {

// The value of a line as the windows show and sum it: the line-value rule rounded half away
// from zero to 2 decimals.
store::Decimal shownLineValue(qint64 quantity, const store::Decimal& price,
                              const store::Decimal& discount);

// One line of the scratch table.
struct factacht {
  QString cd_pce;
  QString lib_pce;
  qint64 qte = 0;
  store::Decimal pu;   // the unit price (gross on a purchase)
  store::Decimal rem;  // discount percent
  store::Decimal tot;  // shownLineValue of the line

  static const store::Schema<factacht>& schema();
};

class DocumentLines {
 public:
  // A scratch table of that name, in memory, empty.
  explicit DocumentLines(const QString& name);

  // Adds a quantity of a part at a price and discount: to the line of the same code (trimmed,
  // case ignored), price and discount, or as a new line after the others. Refused, changing
  // nothing, when the line would hold more than `maxQuantity`.
  store::Verdict add(const QString& code, const QString& name, qint64 quantity,
                             const store::Decimal& price, const store::Decimal& discount,
                             qint64 maxQuantity = 9999);
  // Removes every line of the part, at whatever price; returns how many went.
  qint64 removePart(const QString& code);
  void clear();

  std::vector<factacht> rows() const;
  bool empty() const;
  // Sum of the line totals.
  store::Decimal total() const;

 private:
  store::Table<factacht> table_;
};

}  // namespace purchasing
