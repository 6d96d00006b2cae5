/*
 * Keeps the lines of one document in an in-memory table and merges an entry into the line that
 * already has its code, price and discount. Each line's total is rounded as the line is written,
 * and total() adds up those stored amounts, so the sum agrees with the lines on screen. An entry
 * is checked before the table is touched, and an empty verdict means it was taken.
 */
#include "purchasing/document_lines.h"

#include "store/stock.h"
#include "store/text.h"

namespace purchasing {

store::Decimal shownLineValue(qint64 quantity, const store::Decimal& price,
                              const store::Decimal& discount) {
  return store::lineValue(quantity, price, discount).rounded(2);
}

const store::Schema<factacht>& factacht::schema() {
  static const store::Schema<factacht> s{
      store::text("cd_pce", &factacht::cd_pce, 20), store::text("lib_pce", &factacht::lib_pce, 60),
      store::number("qte", &factacht::qte, 4),      store::number("pu", &factacht::pu, 12, 2),
      store::number("rem", &factacht::rem, 5, 2),   store::number("tot", &factacht::tot, 14, 2),
  };
  return s;
}

DocumentLines::DocumentLines(const QString& name)
    : table_(store::Table<factacht>::inMemory(name)) {}

store::Verdict DocumentLines::add(const QString& code, const QString& name, qint64 quantity,
                                          const store::Decimal& price,
                                          const store::Decimal& discount, qint64 maxQuantity) {
  const auto index = table_.locateIndex(store::matching<factacht>([&](const factacht& l) {
    return store::sameIgnoringCase(l.cd_pce, code) && l.pu == price && l.rem == discount;
  }));
  const qint64 held = index ? table_.at(*index).qte : 0;
  // The limit counts the merged line, not the entry alone: with 9990 held and a limit of 9999,
  // adding 9 passes and adding 10 is refused.
  if (quantity <= 0 || held + quantity > maxQuantity) {
    return store::warning(
        QStringLiteral("Une ligne ne peut contenir plus de %1 pièces.").arg(maxQuantity));
  }
  // A match keeps its stored code and name; the name passed in serves a new line only, which
  // starts at quantity 0.
  factacht line = index ? table_.at(*index) : factacht{code, name, 0, price, discount, {}};
  line.qte = held + quantity;
  // Computed from the merged quantity, not added to the old total, so a line is rounded once.
  line.tot = shownLineValue(line.qte, price, discount);
  if (index) {
    table_.replace(*index, line);
  } else {
    table_.append(line);
  }
  return std::nullopt;
}

qint64 DocumentLines::removePart(const QString& code) {
  return table_.deleteWhere(store::matching<factacht>(
      [&](const factacht& l) { return store::sameIgnoringCase(l.cd_pce, code); }));
}

void DocumentLines::clear() { table_.clear(); }

std::vector<factacht> DocumentLines::rows() const { return table_.select(); }

bool DocumentLines::empty() const { return table_.size() == 0; }

store::Decimal DocumentLines::total() const { return table_.sum(&factacht::tot); }

}  // namespace purchasing
