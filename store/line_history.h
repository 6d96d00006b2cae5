#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>

#include "store/code_key.h"
#include "store/codec.h"
#include "store/decimal.h"
#include "store/filter.h"
#include "store/table.h"

namespace store {

namespace detail {

// The lines of a table by part code, kept with the open table between blocks (see
// Table::folded): for each code in its stored form (see storedCodeKey), the document number and
// the price, in units of the price field's decimals, of each of its lines in table order.
struct LinesByCode : Storage::Derived {
  QHash<QByteArray, std::vector<std::pair<std::int64_t, std::int64_t>>> byCode;
  bool regular = true;  // every number and price so far in the stored form; else not kept
};

}  // namespace detail

// The unit price a part had on earlier documents of one party: among the documents that
// `mine` takes, the highest-numbered one holding the part, and its last such line in table
// order. Part codes are compared trimmed, case ignored. 0 when no such line.
//
// The part's lines come from a map of the lines by code kept with the open line table: the
// lines appended since, by this copy or another, are added to it, and a rewrite in place or a
// compaction builds it afresh. Where a number or a price is stored in another form, the lines
// are scanned instead, on their stored code, decoding only the number and the price. Then only
// the headers of those numbers are decoded.
template <class Header, class Line>
Decimal lastLinePrice(const Table<Header>& headers, const Filter<Header>& mine,
                      qint64 Header::*number, const Table<Line>& lines, qint64 Line::*lineNumber,
                      QString Line::*code, Decimal Line::*price, const QString& part) {
  const std::optional<QByteArray> wanted = codeKey(part);
  if (!wanted) return Decimal(0);
  const auto [numberField, numberAt] = lines.storedField(lineNumber);
  const auto [codeField, codeAt] = lines.storedField(code);
  const auto [priceField, priceAt] = lines.storedField(price);
  std::map<qint64, Decimal> priceByNumber;  // the last line of each document holding the part
  {
    QByteArray key;
    const auto kept = lines.template folded<detail::LinesByCode>(
        "lines by code " + std::to_string(codeAt) + " " + std::to_string(numberAt) + " " +
            std::to_string(priceAt),
        [&](detail::LinesByCode& f, const char* record) {
          if (!f.regular) return;
          std::int64_t n = 0;
          std::int64_t p = 0;
          if (numberField.decimals != 0 ||
              !codec::storedUnits(record + numberAt, numberField.width, 0, n) ||
              !codec::storedUnits(record + priceAt, priceField.width, priceField.decimals, p)) {
            f.regular = false;
            f.byCode.clear();
            return;
          }
          storedCodeKey(record + codeAt, codeField.width, key);
          f.byCode[key].emplace_back(n, p);
        });
    if (kept.regular) {
      const auto it = kept.byCode.constFind(*wanted);
      if (it != kept.byCode.constEnd()) {
        for (const auto& [n, p] : *it) priceByNumber[n] = Decimal::fromUnits(p, priceField.decimals);
      }
    } else {
      lines.forEachOnly(where(code, Compare::EqualIgnoringCase, part),
                        {memberOffset(lineNumber), memberOffset(price)},
                        [&](qint64, const Line& l) {
                          priceByNumber[l.*lineNumber] = l.*price;
                          return true;
                        });
    }
  }
  if (priceByNumber.empty()) return Decimal(0);
  std::vector<std::int64_t> numbers;
  for (const auto& [n, p] : priceByNumber) numbers.push_back(n);
  std::optional<qint64> best;
  headers.forEach(whereOneOf(number, std::move(numbers)) && mine, [&](qint64, const Header& h) {
    if (!best || h.*number > *best) best = h.*number;
    return true;
  });
  return best ? priceByNumber[*best] : Decimal(0);
}

}  // namespace store
