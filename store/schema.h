#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "store/codec.h"
#include "store/error.h"
#include "store/field.h"

namespace store {

// One field of a row type: its definition and how its member is read and written.
template <class Row>
struct Column {
  FieldDef def;
  std::ptrdiff_t memberOffset = -1;  // finds the column from a member pointer in a filter
  std::function<void(const QString& table, const Row&, char* out)> encode;
  std::function<void(const QString& table, const char* in, Row&)> decode;
  std::function<Value(const Row&)> get;
  // Sets the member from a value of the field's kind (a number for a number field, ...).
  std::function<void(Row&, const Value&)> set;
};

// A table's field list bound to its row type: declared once, beside the row struct, and used
// to create the table, to check an existing file and to read and write rows.
template <class Row>
class Schema {
 public:
  Schema(std::initializer_list<Column<Row>> columns) : columns_(columns) {
    for (const auto& c : columns_) fields_.push_back(c.def);
  }
  Schema(std::vector<Column<Row>> columns, std::function<Row()> makeRow)
      : columns_(std::move(columns)), makeRow_(std::move(makeRow)) {
    for (const auto& c : columns_) fields_.push_back(c.def);
  }
  const Fields& fields() const { return fields_; }
  // A row with every field empty, ready to be read into.
  Row makeRow() const { return makeRow_ ? makeRow_() : Row{}; }
  const std::vector<Column<Row>>& columns() const { return columns_; }
  // Index of the column of a member, or -1.
  int indexOfOffset(std::ptrdiff_t offset) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (columns_[i].memberOffset == offset) return static_cast<int>(i);
    }
    return -1;
  }
  int indexOfName(const QString& name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (columns_[i].def.name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  std::vector<Column<Row>> columns_;
  std::function<Row()> makeRow_;
  Fields fields_;
};

// Where a member sits in its row, to tell columns apart by member pointer.
template <class Row, class M>
std::ptrdiff_t memberOffset(M Row::*member) {
  static const Row probe{};
  return reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe);
}

// The definition of a member's field in its table.
template <class Row, class M>
const FieldDef& fieldDef(M Row::*member) {
  const auto& schema = Row::schema();
  const int index = schema.indexOfOffset(memberOffset(member));
  return schema.columns()[static_cast<std::size_t>(index)].def;
}

// The width of a member's field in its table (the characters a text field holds): what a box
// that edits the field accepts.
template <class Row, class M>
int fieldWidth(M Row::*member) {
  return fieldDef(member).width;
}

// Column builders, one per member type. Numbers held as whole numbers (qint64, int) need a
// field without decimals.
template <class Row>
Column<Row> text(const char* name, QString Row::*m, int width) {
  FieldDef def{QString::fromLatin1(name), FieldKind::Text, width, 0};
  return {
      def,
      memberOffset(m),
      [def, m](const QString& t, const Row& r, char* out) { codec::encodeText(t, def, r.*m, out); },
      [def, m](const QString&, const char* in, Row& r) { r.*m = codec::decodeText(in, def.width); },
      [m](const Row& r) { return Value(r.*m); },
      [m](Row& r, const Value& v) { r.*m = std::get<QString>(v); }};
}

template <class Row>
Column<Row> number(const char* name, Decimal Row::*m, int width, int decimals = 0) {
  FieldDef def{QString::fromLatin1(name), FieldKind::Number, width, decimals};
  return {def,
          memberOffset(m),
          [def, m](const QString& t, const Row& r, char* out) {
            codec::encodeNumber(t, def, r.*m, out);
          },
          [def, m](const QString& t, const char* in, Row& r) {
            r.*m = codec::decodeNumber(t, def, in).rounded(def.decimals);
          },
          [m](const Row& r) { return Value(r.*m); },
          [m](Row& r, const Value& v) { r.*m = std::get<Decimal>(v); }};
}

template <class Row, class Int>
requires std::is_integral_v<Int> Column<Row> number(const char* name, Int Row::*m, int width) {
  FieldDef def{QString::fromLatin1(name), FieldKind::Number, width, 0};
  return {def,
          memberOffset(m),
          [def, m](const QString& t, const Row& r, char* out) {
            codec::encodeNumber(t, def, Decimal(static_cast<std::int64_t>(r.*m)), out);
          },
          [def, m](const QString& t, const char* in, Row& r) {
            r.*m = static_cast<Int>(codec::decodeNumber(t, def, in).toWhole());
          },
          [m](const Row& r) { return Value(Decimal(static_cast<std::int64_t>(r.*m))); },
          [m](Row& r, const Value& v) { r.*m = static_cast<Int>(std::get<Decimal>(v).toWhole()); }};
}

template <class Row>
Column<Row> date(const char* name, QDate Row::*m) {
  FieldDef def{QString::fromLatin1(name), FieldKind::Date, 8, 0};
  return {
      def,
      memberOffset(m),
      [def, m](const QString& t, const Row& r, char* out) { codec::encodeDate(t, def, r.*m, out); },
      [m](const QString&, const char* in, Row& r) { r.*m = codec::decodeDate(in); },
      [m](const Row& r) { return Value(r.*m); },
      [m](Row& r, const Value& v) { r.*m = std::get<QDate>(v); }};
}

template <class Row>
Column<Row> dateTime(const char* name, QDateTime Row::*m) {
  FieldDef def{QString::fromLatin1(name), FieldKind::DateTime, 8, 0};
  return {def,
          memberOffset(m),
          [m](const QString&, const Row& r, char* out) { codec::encodeDateTime(r.*m, out); },
          [m](const QString&, const char* in, Row& r) { r.*m = codec::decodeDateTime(in); },
          [m](const Row& r) { return Value(r.*m); },
          [m](Row& r, const Value& v) { r.*m = std::get<QDateTime>(v); }};
}

// A row of any table, for the few places that work on a table whose row type they do not know
// (the data reset, file checks). Values are in field order.
class Record {
 public:
  Record() = default;
  explicit Record(std::shared_ptr<const Fields> fields);

  const Fields& fields() const { return *fields_; }
  const std::vector<Value>& values() const { return values_; }
  std::vector<Value>& values() { return values_; }
  // Throws StoreError for a field the table does not have.
  const Value& value(const QString& field) const;
  void set(const QString& field, Value value);

  QString text(const QString& field) const { return std::get<QString>(value(field)); }
  Decimal number(const QString& field) const { return std::get<Decimal>(value(field)); }
  QDate dateValue(const QString& field) const { return std::get<QDate>(value(field)); }

  // The schema that reads and writes records of a given field list.
  static std::shared_ptr<const Schema<Record>> schemaFor(const Fields& fields);

 private:
  std::size_t indexOf(const QString& field) const;
  std::shared_ptr<const Fields> fields_ = std::make_shared<const Fields>();
  std::vector<Value> values_;
};

}  // namespace store
