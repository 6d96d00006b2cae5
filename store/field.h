#pragma once

#include <variant>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "store/decimal.h"

namespace store {

// The kinds of a table field, with their dBASE type letters.
enum class FieldKind : char {
  Text = 'C',      // Windows-1252 text, blank-padded to its width
  Number = 'N',    // right-aligned ASCII digits with a fixed number of decimals
  Date = 'D',      // YYYYMMDD, blanks for the empty date
  DateTime = 'T',  // two little-endian int32: Julian day and milliseconds since midnight
};

struct FieldDef {
  QString name;  // lower case, at most 10 characters
  FieldKind kind = FieldKind::Text;
  int width = 1;
  int decimals = 0;

  friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

using Fields = std::vector<FieldDef>;

// One field value of a generic row. Texts come back without their padding blanks.
using Value = std::variant<QString, Decimal, QDate, QDateTime>;

// Throws StoreError when a field list cannot make a table (bad name, width or decimals).
void checkFields(const QString& table, const Fields& fields);

}  // namespace store
