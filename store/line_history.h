#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <QString>

#include "store/code_key.h"
#include "store/decimal.h"
#include "store/filter.h"
#include "store/kept_rows.h"
#include "store/table.h"

namespace store {

// The unit price a part had on earlier documents of one party: among the documents that
// `mine` takes, the highest-numbered one holding the part, and its last such line in table
// order. Part codes are compared trimmed, case ignored. 0 when no such line.
//
// Only the part's lines are read, through the kept map of the lines by code, then only the
// headers of their numbers, through the kept map of the headers by number: a look-up reads a
// few records whatever the size of the tables.
template <class Header, class Line>
Decimal lastLinePrice(const Table<Header>& headers, const Filter<Header>& mine,
                      qint64 Header::*number, const Table<Line>& lines, qint64 Line::*lineNumber,
                      QString Line::*code, Decimal Line::*price, const QString& part) {
  const auto key = codeKey(part);
  if (!key) return Decimal(0);
  std::map<qint64, Decimal> priceByNumber;  // the last line of each document holding the part
  const StoredField lineNumberOf(lines, lineNumber);
  const StoredField priceOf(lines, price);
  forEachKept(lines, code, RowKey::Code, {*key}, [&](qint64, const char* record) {
    priceByNumber[lineNumberOf.whole(record)] = priceOf.value(record);
    return true;
  });
  if (priceByNumber.empty()) return Decimal(0);
  std::vector<QByteArray> numbers;
  for (const auto& [n, p] : priceByNumber) numbers.push_back(wholeKey(n));
  std::optional<qint64> best;
  const StoredField numberOf(headers, number);
  forEachKept(headers, number, RowKey::Whole, numbers, [&](qint64, const char* record) {
    if (!headers.meets(mine, record)) return true;
    const qint64 n = numberOf.whole(record);
    if (priceByNumber.contains(n) && (!best || n > *best)) best = n;
    return true;
  });
  return best ? priceByNumber[*best] : Decimal(0);
}

}  // namespace store
