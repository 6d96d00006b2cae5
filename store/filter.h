#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "store/schema.h"

namespace store {

enum class Compare {
  Equal,              // texts by same(): trailing blanks ignored, case counts
  EqualIgnoringCase,  // texts trimmed at both ends and upper-cased on both sides
  EqualTrimmed,       // texts trimmed at both ends on both sides, case counting
  NotEqual,
  Less,
  LessOrEqual,
  Greater,
  GreaterOrEqual,
};

// Which rows an operation takes: every condition must hold, and the predicate too when there
// is one. Conditions on fields are checked on the stored bytes, decoding only those fields; a
// predicate sees the whole decoded row. The empty filter takes every row.
template <class Row>
class Filter {
 public:
  struct Condition {
    std::ptrdiff_t memberOffset = -1;  // typed rows
    QString fieldName;                 // generic rows
    Compare compare = Compare::Equal;
    Value operand;
    // Set for whereOneOf: the whole numbers the field may hold, ascending; `compare` and
    // `operand` are then unused.
    std::shared_ptr<const std::vector<std::int64_t>> oneOf;
  };

  Filter() = default;
  explicit Filter(Condition condition) { conditions_.push_back(std::move(condition)); }
  explicit Filter(std::function<bool(const Row&)> predicate) : predicate_(std::move(predicate)) {}

  const std::vector<Condition>& conditions() const { return conditions_; }
  const std::function<bool(const Row&)>& predicate() const { return predicate_; }

  friend Filter operator&&(Filter a, const Filter& b) {
    for (const auto& c : b.conditions_) a.conditions_.push_back(c);
    if (b.predicate_) {
      if (a.predicate_) {
        a.predicate_ = [p = a.predicate_, q = b.predicate_](const Row& r) { return p(r) && q(r); };
      } else {
        a.predicate_ = b.predicate_;
      }
    }
    return a;
  }

 private:
  std::vector<Condition> conditions_;
  std::function<bool(const Row&)> predicate_;
};

namespace detail {
inline Value operandValue(const QString& v) { return v; }
inline Value operandValue(const char* v) { return QString::fromUtf8(v); }
inline Value operandValue(const Decimal& v) { return v; }
template <std::integral Int>
Value operandValue(Int v) {
  return Decimal(v);
}
inline Value operandValue(const QDate& v) { return v; }
inline Value operandValue(const QDateTime& v) { return v; }
}  // namespace detail

// The rows whose member compares to the value: where(&reg::op, "ENTREE"),
// where(&stk::qte, Compare::Greater, 0).
template <class Row, class M, class V>
Filter<Row> where(M Row::*member, Compare compare, const V& value) {
  typename Filter<Row>::Condition c;
  c.memberOffset = memberOffset(member);
  c.compare = compare;
  c.operand = detail::operandValue(value);
  return Filter<Row>(std::move(c));
}

template <class Row, class M, class V>
Filter<Row> where(M Row::*member, const V& value) {
  return where(member, Compare::Equal, value);
}

// The rows whose number member holds one of the whole numbers: whereOneOf(&acht::num_acht,
// {12, 40}) picks a few rows out of a large table on their stored bytes.
template <class Row, class M>
Filter<Row> whereOneOf(M Row::*member, std::vector<std::int64_t> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  typename Filter<Row>::Condition c;
  c.memberOffset = memberOffset(member);
  c.oneOf = std::make_shared<const std::vector<std::int64_t>>(std::move(values));
  return Filter<Row>(std::move(c));
}

// The rows of a generic table whose named field compares to the value.
template <class V>
Filter<Record> whereField(const QString& field, Compare compare, const V& value) {
  Filter<Record>::Condition c;
  c.fieldName = field;
  c.compare = compare;
  c.operand = detail::operandValue(value);
  return Filter<Record>(std::move(c));
}

// The rows for which the predicate holds (sees the whole decoded row).
template <class Row>
Filter<Row> matching(std::function<bool(const Row&)> predicate) {
  return Filter<Row>(std::move(predicate));
}

}  // namespace store
