/*
 * Holds the lines of one document in an in-memory table and decides where a new entry goes. add()
 * asks mergingLine() for the line an entry belongs to and quantityOnSameLine() for what that line
 * keeps, then replaces the line or appends a new one. The merge rule given to the constructor
 * steers both answers and quantityOnOtherLines(), so the quantities reported to a caller match
 * what add() will do. Line values are rounded when a line is written, and total() sums those
 * rounded values.
 */
#include "documents/document_lines.h"

#include <algorithm>

#include "store/stock.h"
#include "store/tables.h"
#include "store/text.h"

namespace documents {

bool lineDiscountInBounds(const store::Decimal& discount) {
  return discount >= 0 && discount < 100;
}

store::Decimal shownLineValue(qint64 quantity, const store::Decimal& price,
                              const store::Decimal& discount) {
  return store::lineValue(quantity, price, discount).rounded(2);
}

const store::Schema<DocumentLine>& DocumentLine::schema() {
  // Built on the first call and shared by every later one.
  static const store::Schema<DocumentLine> s{
      store::text("cd_pce", &DocumentLine::cd_pce, 20),
      store::text("lib_pce", &DocumentLine::lib_pce, 60),
      // As wide as the widest document's: a purchase order's quantity and unit price.
      store::number("qte", &DocumentLine::qte, 10),
      store::number("pu", &DocumentLine::pu, 14, 2),
      store::number("rem", &DocumentLine::rem, 5, 2),
      store::number("tot", &DocumentLine::tot, 14, 2),
  };
  return s;
}

DocumentLines::DocumentLines(const QString& name, LineMerge merge, LineNames names)
    : table_(store::Table<DocumentLine>::inMemory(name)), merge_(merge), names_(names) {}

std::optional<qint64> DocumentLines::mergingLine(const QString& code, const store::Decimal& price,
                                                 const store::Decimal& discount) const {
  // Under the two price-only rules a line matches even when its discount differs; add() then
  // writes the new discount over the old.
  const bool discountCounts = merge_ == LineMerge::AddToSamePriceAndDiscount;
  return table_.locateIndex(store::matching<DocumentLine>([&](const DocumentLine& l) {
    return store::sameIgnoringCase(l.cd_pce, code) && l.pu == price &&
           (!discountCounts || l.rem == discount);
  }));
}

store::Verdict DocumentLines::add(const QString& code, const QString& name, qint64 quantity,
                                  const store::Decimal& price, const store::Decimal& discount,
                                  qint64 maxQuantity, qint64 minQuantity) {
  const auto index = mergingLine(code, price, discount);
  // 0 under ReplaceSamePrice, which lets one formula serve adding and replacing: a line of 5
  // entered again with 3 becomes 8 when adding, 3 when replacing. The upper bound applies to that
  // result, so 9998 held plus 2 is refused at 9999.
  const qint64 held = quantityOnSameLine(code, price, discount);
  if (quantity < std::max<qint64>(minQuantity, 0) || held + quantity > maxQuantity) {
    return store::warning(
        QStringLiteral("Une ligne ne peut contenir plus de %1 pièces.").arg(maxQuantity));
  }
  const QString kept = names_ == LineNames::Cut ? store::lineName(name) : name;
  // An existing line keeps its own name; only a new line takes `kept`.
  DocumentLine line = index ? table_.at(*index) : DocumentLine{code, kept, 0, price, discount, {}};
  line.qte = held + quantity;
  line.rem = discount;
  // Computed from the whole quantity rather than added to the old value, so the new discount also
  // covers the pieces already on the line.
  line.tot = shownLineValue(line.qte, price, discount);
  if (index) {
    table_.replace(*index, line);
  } else {
    table_.append(line);
  }
  return std::nullopt;
}

qint64 DocumentLines::quantityOnOtherLines(const QString& code, const store::Decimal& price,
                                           const store::Decimal& discount) const {
  qint64 quantity = 0;
  table_.forEach({}, [&](qint64, const DocumentLine& l) {
    if (store::sameIgnoringCase(l.cd_pce, code)) quantity += l.qte;
    return true;
  });
  if (merge_ == LineMerge::ReplaceSamePrice) {
    // With 4 pieces at 10.00 and 6 at 12.00, an entry at 12.00 gets 10 - 6 = 4; the adding rules
    // leave it at 10.
    if (const auto index = mergingLine(code, price, discount)) quantity -= table_.at(*index).qte;
  }
  return quantity;
}

qint64 DocumentLines::quantityOnSameLine(const QString& code, const store::Decimal& price,
                                         const store::Decimal& discount) const {
  if (merge_ == LineMerge::ReplaceSamePrice) return 0;
  const auto index = mergingLine(code, price, discount);
  return index ? table_.at(*index).qte : 0;
}

qint64 DocumentLines::removePart(const QString& code) {
  return table_.deleteWhere(store::matching<DocumentLine>(
      [&](const DocumentLine& l) { return store::sameIgnoringCase(l.cd_pce, code); }));
}

void DocumentLines::clear() { table_.clear(); }

std::vector<DocumentLine> DocumentLines::rows() const { return table_.select(); }

bool DocumentLines::empty() const { return table_.size() == 0; }

store::Decimal DocumentLines::total() const { return table_.sum(&DocumentLine::tot); }

}  // namespace documents
