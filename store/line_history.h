#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include "store/code_key.h"
#include "store/codec.h"
#include "store/decimal.h"
#include "store/filter.h"
#include "store/table.h"

namespace store {

namespace detail {

// The lines of a table by part code, kept with the open table between blocks (see
// Table::folded): the document number and the price, in units of the price field's decimals,
// of every line in table order, each linked to the code's line before it; and for each code in
// its stored form (see storedCodeKey), its last line. Both containers are shared when copied.
struct LinesByCode : Storage::Derived {
  struct Line {
    std::int64_t number = 0;
    std::int64_t price = 0;
    qsizetype before = 0;  // the code's line before this one: its place + 1, 0 when none
  };
  QList<Line> lines;
  QHash<QByteArray, qsizetype> lastOfCode;  // the place + 1 of the code's last line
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
            f.lines.clear();
            f.lastOfCode.clear();
            return;
          }
          storedCodeKey(record + codeAt, codeField.width, key);
          qsizetype& last = f.lastOfCode[key];
          f.lines.append({n, p, last});
          last = f.lines.size();
        });
    if (kept.regular) {
      // From the code's last line back: the first line met of a document is its last one.
      for (qsizetype at = kept.lastOfCode.value(*wanted); at > 0;) {
        const auto& line = kept.lines.at(at - 1);
        priceByNumber.try_emplace(line.number, Decimal::fromUnits(line.price, priceField.decimals));
        at = line.before;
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
