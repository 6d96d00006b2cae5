#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "store/decimal.h"
#include "store/refusal.h"
#include "store/schema.h"
#include "store/table.h"

// The lines of a document being entered, held in a scratch table private to the window (named
// as the window's line table: "factacht", "factvnt", "factbon", ...). The purchase, sale,
// voucher, return and transfer windows share it.
namespace documents {

// The bounds of a line of a stored document, the widths of its `qte` (4 digits) and `rem` (5
// positions, 2 decimals): a quantity of at most kMaxLineQuantity and a discount of 0 to 99.99
// percent. The stock carry-forward, whose discount only derives a net price and is never
// stored, accepts a discount of 100 (a net price of 0): see carryForwardDiscountInBounds.
inline constexpr qint64 kMaxLineQuantity = 9999;
bool lineDiscountInBounds(const store::Decimal& discount);

// The value of a line as the windows show and sum it: the line-value rule rounded half away
// from zero to 2 decimals.
store::Decimal shownLineValue(qint64 quantity, const store::Decimal& price,
                              const store::Decimal& discount);

// One row of a line table.
struct DocumentLine {
  QString cd_pce;
  QString lib_pce;
  qint64 qte = 0;
  store::Decimal pu;   // unit price: gross on a purchase, proposed on a sale, the lot's on a move
  store::Decimal rem;  // discount percent
  store::Decimal tot;  // shownLineValue of the line

  static const store::Schema<DocumentLine>& schema();
};

// Which line an added entry goes to, and what it does there. Codes are compared trimmed and
// without regard to case.
enum class LineMerge {
  // The line of the same code, price and discount takes the quantity added (purchases).
  AddToSamePriceAndDiscount,
  // The line of the same code and price takes the quantity added (transfers, unavailable stock).
  AddToSamePrice,
  // The line of the same code and price takes the new quantity and discount (sales, vouchers).
  ReplaceSamePrice,
};

// What a line keeps of the part's name: the line tables of the document windows hold its
// first 20 characters (store::lineName); a purchase order's lines keep it whole.
enum class LineNames { Cut, Whole };

class DocumentLines {
 public:
  // A scratch table of that name, in memory, empty.
  explicit DocumentLines(const QString& name,
                         LineMerge merge = LineMerge::AddToSamePriceAndDiscount,
                         LineNames names = LineNames::Cut);

  // Adds a quantity of a part at a price and discount, by the merge rule, or as a new line
  // after the others, its name kept as LineNames says. Refused, changing nothing, when the line
  // would hold more than `maxQuantity` or the quantity is below `minQuantity` (a move may add a
  // line of 0).
  store::Verdict add(const QString& code, const QString& name, qint64 quantity,
                     const store::Decimal& price, const store::Decimal& discount,
                     qint64 maxQuantity = 9999, qint64 minQuantity = 1);
  // The quantity of the part the document already holds apart from what an entry at this
  // price and discount would replace: what a per-line stock check counts besides the entry.
  qint64 quantityOnOtherLines(const QString& code, const store::Decimal& price,
                              const store::Decimal& discount) const;
  // The quantity of the line an entry at this price and discount adds to (0 when there is none,
  // or when the entry would replace it).
  qint64 quantityOnSameLine(const QString& code, const store::Decimal& price,
                            const store::Decimal& discount) const;
  // Removes every line of the part, at whatever price; returns how many went.
  qint64 removePart(const QString& code);
  void clear();

  std::vector<DocumentLine> rows() const;
  bool empty() const;
  // Sum of the line totals.
  store::Decimal total() const;

 private:
  std::optional<qint64> mergingLine(const QString& code, const store::Decimal& price,
                                    const store::Decimal& discount) const;

  store::Table<DocumentLine> table_;
  LineMerge merge_;
  LineNames names_;
};

}  // namespace documents
