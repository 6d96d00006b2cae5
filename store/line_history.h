#pragma once

#include <set>

#include <QString>

#include "store/decimal.h"
#include "store/filter.h"
#include "store/table.h"

namespace store {

// The unit price a part had on earlier documents of one party: among the documents that
// `mine` takes, the highest-numbered one holding the part, and its last such line in table
// order. Part codes are compared trimmed, case ignored. 0 when no such line. Reads each table
// once.
template <class Header, class Line>
Decimal lastLinePrice(const Table<Header>& headers, const Filter<Header>& mine,
                      qint64 Header::*number, const Table<Line>& lines, qint64 Line::*lineNumber,
                      QString Line::*code, Decimal Line::*price, const QString& part) {
  std::set<qint64> numbers;
  headers.forEach(mine, [&](qint64, const Header& h) {
    numbers.insert(h.*number);
    return true;
  });
  Decimal found(0);
  if (numbers.empty()) return found;
  std::optional<qint64> best;
  lines.forEach(where(code, Compare::EqualIgnoringCase, part), [&](qint64, const Line& l) {
    if (numbers.count(l.*lineNumber) && (!best || l.*lineNumber >= *best)) {
      best = l.*lineNumber;
      found = l.*price;
    }
    return true;
  });
  return found;
}

}  // namespace store
