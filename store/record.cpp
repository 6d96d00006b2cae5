/*
 * Lets a table be read and written without a row struct: a record keeps its values in a vector
 * parallel to the field list, and the schema built here reaches each one by position. Records made
 * by one schema share a single copy of that list.
 */
#include "store/schema.h"

namespace store {

Record::Record(std::shared_ptr<const Fields> fields) : fields_(std::move(fields)) {
  values_.reserve(fields_->size());
  for (const auto& f : *fields_) values_.push_back(codec::emptyValue(f));
}

std::size_t Record::indexOf(const QString& field) const {
  for (std::size_t i = 0; i < fields_->size(); ++i) {
    if ((*fields_)[i].name.compare(field, Qt::CaseInsensitive) == 0) return i;
  }
  throw ProgramFault(QStringLiteral("Champ « %1 » inconnu.").arg(field));
}

const Value& Record::value(const QString& field) const { return values_[indexOf(field)]; }

void Record::set(const QString& field, Value value) { values_[indexOf(field)] = std::move(value); }

std::shared_ptr<const Schema<Record>> Record::schemaFor(const Fields& fields) {
  auto shared = std::make_shared<const Fields>(fields);
  std::vector<Column<Record>> columns;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldDef def = fields[i];
    Column<Record> c;
    c.def = def;
    // Real members sit at 0 or above and -1 means no column, so these count down from -2 (field 3
    // gets -5) and no member pointer can match them.
    c.memberOffset = -2 - static_cast<std::ptrdiff_t>(i);
    c.encode = [def, i](const QString& t, const Record& r, char* out) {
      codec::encode(t, def, r.values().at(i), out);
    };
    c.decode = [def, i](const QString& t, const char* in, Record& r) {
      r.values().at(i) = codec::decode(t, def, in);
    };
    c.get = [i](const Record& r) { return r.values().at(i); };
    columns.push_back(std::move(c));
  }
  // A default-built Record holds no values and at() would throw on it, so rows come from this
  // factory, already sized.
  return std::make_shared<const Schema<Record>>(std::move(columns),
                                                [shared] { return Record(shared); });
}

}  // namespace store
