#include "store/table_core.h"

#include <cstring>

#include "store/codec.h"
#include "store/database.h"
#include "store/text.h"

namespace store::detail {

OpenFile::OpenFile(std::shared_ptr<DatabaseState> s, QString n, std::unique_ptr<DbfFile> f, bool ex)
    : state(std::move(s)), name(std::move(n)), file(std::move(f)), exclusive(ex) {}

OpenFile::~OpenFile() { state->released(name, std::move(file)); }

namespace {

// Offsets start at 1 because byte 0 holds the deletion mark: widths 20, 10 and 10 give 1, 21 and
// 31.
std::vector<int> offsetsOf(const Fields& fields) {
  std::vector<int> offsets;
  int at = 1;
  for (const auto& f : fields) {
    offsets.push_back(at);
    at += f.width;
  }
  return offsets;
}

}  // namespace

// The other initializers read through the parameter, so it is moved into file_ last, as the member
// order in the class ensures.
TableCore::TableCore(std::shared_ptr<OpenFile> file)
    : name_(file->name),
      fields_(file->file->fields()),
      offsets_(offsetsOf(fields_)),
      recordLength_(file->file->recordLength()),
      file_(std::move(file)) {}

TableCore::TableCore(QString name, Fields fields)
    : name_(std::move(name)), fields_(std::move(fields)), offsets_(offsetsOf(fields_)) {
  // The length already counts the mark byte, so widths 20, 10 and 10 make 41.
  for (const auto& f : fields_) recordLength_ += f.width;
  memory_ = std::make_unique<MemoryStorage>(recordLength_);
}

TableCore::Access::Access(TableCore& core, bool writing) {
  if (core.memory_) {
    storage_ = core.memory_.get();
    return;
  }
  OpenFile& file = *core.file_;
  if (!file.file) {
    throw ProgramFault(QStringLiteral("La table « %1 » a été fermée.").arg(core.name_));
  }
  state_ = file.state.get();
  if (writing && !state_->writing()) {
    throw ProgramFault(
        QStringLiteral("Écriture dans la table « %1 » hors d'un bloc d'écriture.").arg(core.name_));
  }
  state_->lockShared();
  try {
    state_->makeFresh(file);
    if (writing) state_->touched(file);
  } catch (...) {
    state_->unlockShared();
    throw;
  }
  storage_ = file.file.get();
}

TableCore::Access::~Access() {
  if (state_) state_->unlockShared();
}

BoundCondition TableCore::bind(int column, Compare compare, const Value& operand) const {
  BoundCondition c;
  c.field = fields_[column];
  c.offset = offsets_[column];
  c.compare = compare;
  const bool textField = c.field.kind == FieldKind::Text;
  const bool ok =
      (textField && std::holds_alternative<QString>(operand)) ||
      (c.field.kind == FieldKind::Number && std::holds_alternative<Decimal>(operand)) ||
      (c.field.kind == FieldKind::Date && std::holds_alternative<QDate>(operand)) ||
      (c.field.kind == FieldKind::DateTime && std::holds_alternative<QDateTime>(operand));
  const bool trimming = compare == Compare::EqualIgnoringCase || compare == Compare::EqualTrimmed;
  if (!ok || (trimming && !textField)) {
    throw ProgramFault(QStringLiteral("Condition d'un autre genre que le champ « %1 » de la table "
                                      "« %2 ».")
                           .arg(c.field.name, name_));
  }
  if (textField) {
    QString text = std::get<QString>(operand);
    if (compare == Compare::EqualIgnoringCase) text = trimmedUpper(text);
    if (compare == Compare::EqualTrimmed) text = text.trimmed();
    c.operand = text;
    const QStringView trimmed = trimmedRight(text);
    c.textFits = fitsCp1252(trimmed);
    if (c.textFits) c.textBytes = toCp1252(trimmed);
    if (compare == Compare::EqualIgnoringCase) {
      for (char& b : c.textBytes) b = upperCp1252(b);
    }
  } else {
    c.operand = operand;
  }
  if (c.field.kind == FieldKind::Number) {
    const Decimal& value = std::get<Decimal>(operand);
    if (value.scale() <= c.field.decimals) {
      try {
        c.units = value.rounded(c.field.decimals).mantissa();
        c.hasUnits = true;
      } catch (const StoreError&) {
        // Too many digits at the field's decimals: left to the general comparison.
      }
    }
  }
  return c;
}

BoundCondition TableCore::bindOneOf(int column, const std::vector<std::int64_t>& values) const {
  BoundCondition c;
  c.field = fields_[column];
  c.offset = offsets_[column];
  if (c.field.kind != FieldKind::Number) {
    throw ProgramFault(QStringLiteral("Condition d'un autre genre que le champ « %1 » de la table "
                                      "« %2 ».")
                           .arg(c.field.name, name_));
  }
  std::vector<std::int64_t> units;
  for (const std::int64_t v : values) {
    try {
      units.push_back(Decimal(v).rounded(c.field.decimals).mantissa());
    } catch (const StoreError&) {
      c.oneOfOthers.push_back(Decimal(v));
    }
  }
  std::sort(units.begin(), units.end());
  c.oneOf = std::make_shared<const std::vector<std::int64_t>>(std::move(units));
  return c;
}

bool matches(const QString& table, const BoundCondition& c, const char* record) {
  const char* bytes = record + c.offset;
  if (c.oneOf) {
    const Decimal value = codec::decodeNumber(table, c.field, bytes);
    for (const std::int64_t units : *c.oneOf) {
      if (value == Decimal::fromUnits(units, c.field.decimals)) return true;
    }
    for (const Decimal& other : c.oneOfOthers) {
      if (value == other) return true;
    }
    return false;
  }
  switch (c.field.kind) {
    case FieldKind::Text: {
      if (c.compare == Compare::Equal || c.compare == Compare::NotEqual) {
        return storedTextEquals(c, bytes) == (c.compare == Compare::Equal);
      }
      const QString value = codec::decodeText(bytes, c.field.width);
      if (c.compare == Compare::EqualIgnoringCase) return storedTextEqualsIgnoringCase(c, bytes);
      if (c.compare == Compare::EqualTrimmed)
        return value.trimmed() == std::get<QString>(c.operand);
      return compareValues(c.compare, value, trimmedRight(std::get<QString>(c.operand)).toString());
    }
    case FieldKind::Number:
      return compareValues(c.compare, codec::decodeNumber(table, c.field, bytes),
                           std::get<Decimal>(c.operand));
    case FieldKind::Date:
      return compareValues(c.compare, codec::decodeDate(bytes), std::get<QDate>(c.operand));
    case FieldKind::DateTime:
      return compareValues(c.compare, codec::decodeDateTime(bytes), std::get<QDateTime>(c.operand));
  }
  return false;
}

}  // namespace store::detail
