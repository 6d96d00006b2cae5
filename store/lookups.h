#pragma once

#include <QStringList>

#include "store/table.h"
#include "store/text.h"

namespace store {

// A name chosen in a pick list (or typed) turned into its row's identifier: the first row in
// table order whose name, trimmed at both ends, equals the choice trimmed (case counts).
// A blank text or 0 when no row has that name.
template <class Row, class Id>
Id idByName(const Table<Row>& table, QString Row::*name, Id Row::*id, QStringView chosen) {
  const auto found = table.locate(where(name, Compare::EqualTrimmed, chosen.toString()));
  return found ? (*found).*id : Id{};
}

// One text member of every row, in table order, as stored: what a pick list offers.
template <class Row>
QStringList textsOf(const Table<Row>& table, QString Row::*member) {
  QStringList texts;
  table.forEach({}, [&](qint64, const Row& r) {
    texts << r.*member;
    return true;
  });
  return texts;
}

}  // namespace store
