#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "reference/master_frame.h"
#include "store/schema.h"
#include "store/text.h"
#include "ui/environment.h"

// A master-data member bound to its row type: the entry boxes bear the names of the row's
// fields, so the row's schema turns a row into the entry and back, and the member names its
// key and name fields once for its list and its load.
namespace reference {

// The entry of a row: every field as a box holds it (texts as stored, numbers in their stored
// form, dates dd/mm/yyyy).
template <class Row>
Entry entryOf(const Row& row) {
  Entry e;
  for (const auto& column : Row::schema().columns()) {
    const store::Value value = column.get(row);
    if (const auto* text = std::get_if<QString>(&value)) {
      e.insert(column.def.name, *text);
    } else if (const auto* number = std::get_if<store::Decimal>(&value)) {
      e.insert(column.def.name, number->toString(column.def.decimals));
    } else if (const auto* day = std::get_if<QDate>(&value)) {
      e.insert(column.def.name, store::dateText(*day));
    }
  }
  return e;
}

// The row of an entry: every box bearing a field's name gives that field (a number that does
// not read as one gives 0); the other fields stay empty.
template <class Row>
Row rowOf(const Entry& e) {
  Row row = Row::schema().makeRow();
  for (const auto& column : Row::schema().columns()) {
    const auto it = e.find(column.def.name);
    if (it == e.end()) continue;
    switch (column.def.kind) {
      case store::FieldKind::Text:
        column.set(row, *it);
        break;
      case store::FieldKind::Number:
        column.set(row, store::Decimal::parse(*it).value_or(store::Decimal()));
        break;
      case store::FieldKind::Date:
        column.set(row, store::parseDateText(it->trimmed()).value_or(QDate()));
        break;
      case store::FieldKind::DateTime:
        break;
    }
  }
  return row;
}

template <class Key>
QString keyText(const Key& key) {
  if constexpr (std::is_same_v<Key, QString>) {
    return key;
  } else {
    return QString::number(key);
  }
}

template <class Key>
Key keyOf(const ListRow& row) {
  if constexpr (std::is_same_v<Key, QString>) {
    return row.key;
  } else {
    return static_cast<Key>(row.key.toLongLong());
  }
}

// The list: every row of the table (those `keep` takes) with its key and name, in table order.
template <class Row, class Key>
std::function<std::vector<ListRow>()> listOf(Key Row::*key, QString Row::*name,
                                             std::function<bool(const Row&)> keep = {}) {
  return [key, name, keep] {
    std::vector<ListRow> rows;
    ui::data().open<Row>().forEach({}, [&](qint64 i, const Row& r) {
      if (!keep || keep(r)) rows.push_back({keyText(r.*key), r.*name, i});
      return true;
    });
    return rows;
  };
}

// The load: the first row bearing the clicked row's key exactly (trailing blanks ignored, case
// counting), or nothing when none is left.
template <class Row, class Key>
std::function<std::optional<Entry>(const ListRow&)> loadByKey(Key Row::*key) {
  return [key](const ListRow& row) -> std::optional<Entry> {
    const auto found = ui::data().open<Row>().locate(store::where(key, keyOf<Key>(row)));
    if (!found) return std::nullopt;
    return entryOf(*found);
  };
}

}  // namespace reference
