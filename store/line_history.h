#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <QString>

#include "store/code_key.h"
#include "store/decimal.h"
#include "store/filter.h"
#include "store/table.h"

namespace store {

// The unit price a part had on earlier documents of one party: among the documents that
// `mine` takes, the highest-numbered one holding the part, and its last such line in table
// order. Part codes are compared trimmed, case ignored. 0 when no such line.
//
// One pass over the lines compares each stored code on its bytes and decodes only the number
// and the price of the part's lines; then only the headers of those numbers are decoded. At a
// million lines the pass takes a few milliseconds, the first look-up of a session as the
// others, and nothing is kept between look-ups.
template <class Header, class Line>
Decimal lastLinePrice(const Table<Header>& headers, const Filter<Header>& mine,
                      qint64 Header::*number, const Table<Line>& lines, qint64 Line::*lineNumber,
                      QString Line::*code, Decimal Line::*price, const QString& part) {
  if (!codeKey(part)) return Decimal(0);
  std::map<qint64, Decimal> priceByNumber;  // the last line of each document holding the part
  lines.forEachOnly(where(code, Compare::EqualIgnoringCase, part),
                    {memberOffset(lineNumber), memberOffset(price)}, [&](qint64, const Line& l) {
                      priceByNumber[l.*lineNumber] = l.*price;
                      return true;
                    });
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
