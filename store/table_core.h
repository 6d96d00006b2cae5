#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <QString>

#include "store/byte_stream.h"
#include "store/codec.h"
#include "store/field.h"
#include "store/filter.h"
#include "store/storage.h"
#include "store/text.h"

// What a Table handle stands on: the storage of one table and the data folder's locks. Not for
// use outside store/.
namespace store::detail {

class DatabaseState;

// One table file opened by one Database, shared by every handle on it.
struct OpenFile : std::enable_shared_from_this<OpenFile> {
  OpenFile(std::shared_ptr<DatabaseState> state, QString name, std::unique_ptr<DbfFile> file,
           bool exclusive);
  ~OpenFile();
  std::shared_ptr<DatabaseState> state;
  QString name;
  std::unique_ptr<DbfFile> file;  // null once closed
  bool exclusive = false;
  quint64 seenGeneration = 0;
};

// A condition of a filter, bound to a field of the table.
struct BoundCondition {
  FieldDef field;
  int offset = 0;  // of the field in the record
  Compare compare = Compare::Equal;
  Value operand;
  QByteArray textBytes;   // the operand in the code page, trailing blanks removed
  bool textFits = true;   // false: the operand cannot be stored, so no row equals it
  bool hasUnits = false;  // numbers: the operand fits the field's decimals exactly, as `units`
  std::int64_t units = 0;
  // whereOneOf: the numbers as units of the field's decimals, ascending, and those that have
  // no such form (too many digits), compared after decoding.
  std::shared_ptr<const std::vector<std::int64_t>> oneOf;
  std::vector<Decimal> oneOfOthers;
};

template <class T>
bool compareValues(Compare compare, const T& a, const T& b) {
  switch (compare) {
    case Compare::Equal:
    case Compare::EqualIgnoringCase:
    case Compare::EqualTrimmed:
      return a == b;
    case Compare::NotEqual:
      return !(a == b);
    case Compare::Less:
      return a < b;
    case Compare::LessOrEqual:
      return !(b < a);
    case Compare::Greater:
      return b < a;
    case Compare::GreaterOrEqual:
      return !(a < b);
  }
  return false;
}

// same() on the stored bytes of a text field: they are the operand followed by blanks only.
inline bool storedTextEquals(const BoundCondition& c, const char* bytes) {
  const int n = static_cast<int>(c.textBytes.size());
  // The first byte settles most rows without a call to memcmp.
  if (n > 0 && bytes[0] != c.textBytes[0]) return false;
  bool equal =
      c.textFits && n <= c.field.width && std::memcmp(bytes, c.textBytes.constData(), n) == 0;
  for (int i = n; equal && i < c.field.width; ++i) equal = bytes[i] == ' ' || bytes[i] == '\0';
  return equal;
}

// sameIgnoringCase() on the stored bytes of a text field: blanks skipped at both ends, each byte
// upper-cased within the code page, against the operand's bytes made so.
inline bool storedTextEqualsIgnoringCase(const BoundCondition& c, const char* bytes) {
  if (!c.textFits) return false;
  const int width = c.field.width;
  int i = 0;
  while (i < width && bytes[i] == ' ') ++i;
  const int n = static_cast<int>(c.textBytes.size());
  if (width - i < n) return false;
  const char* have = bytes + i;
  const char* want = c.textBytes.constData();
  int k = 0;
  // Codes are mostly stored upper-cased already: runs of eight equal bytes are passed at once,
  // and a byte is upper-cased only where it differs.
  for (; k + 8 <= n; k += 8) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, have + k, 8);
    std::memcpy(&b, want + k, 8);
    if (a != b) break;
  }
  for (; k < n; ++k) {
    if (have[k] != want[k] && upperCp1252(have[k]) != want[k]) return false;
  }
  for (int j = i + n; j < width; ++j) {
    if (bytes[j] != ' ' && bytes[j] != '\0') return false;
  }
  return true;
}

bool matches(const QString& table, const BoundCondition& condition, const char* record);

// The largest (or smallest) value of a number field over the whole table, kept between blocks.
struct ExtremeCache : Storage::Derived {
  bool any = false;
  bool regular = true;  // every value so far in the stored form
  std::int64_t best = 0;
  QByteArray bytes;  // the winner's stored bytes

  bool save(QByteArray& out) const override {
    putU64(out, any ? 1 : 0);
    putU64(out, regular ? 1 : 0);
    putU64(out, static_cast<quint64>(best));
    putChunk(out, bytes);
    return true;
  }
  bool restore(const KeptBytes& in, qint64) {
    if (!in.check(0, in.size)) return false;
    ByteReader reader(in.view());
    any = reader.number() != 0;
    regular = reader.number() != 0;
    best = static_cast<std::int64_t>(reader.number());
    bytes = reader.chunk();
    return reader.ok() && reader.atEnd();
  }
};

// matches(), deciding inline the cases a scan meets on nearly every row: text equality, and
// numbers in the stored form compared to an operand of no more decimals than the field.
[[gnu::always_inline]] inline bool matchesFast(const QString& table, const BoundCondition& c,
                                               const char* record) {
  const char* bytes = record + c.offset;
  if (c.oneOf) {
    std::int64_t units = 0;
    if (c.oneOfOthers.empty() &&
        codec::storedUnits(bytes, c.field.width, c.field.decimals, units)) {
      return std::binary_search(c.oneOf->begin(), c.oneOf->end(), units);
    }
    return matches(table, c, record);
  }
  if (c.field.kind == FieldKind::Text) {
    if (c.compare == Compare::Equal || c.compare == Compare::NotEqual) {
      return storedTextEquals(c, bytes) == (c.compare == Compare::Equal);
    }
    if (c.compare == Compare::EqualIgnoringCase) return storedTextEqualsIgnoringCase(c, bytes);
  }
  std::int64_t units = 0;
  if (c.hasUnits && codec::storedUnits(bytes, c.field.width, c.field.decimals, units)) {
    if (c.compare == Compare::Equal) return units == c.units;
    return compareValues(c.compare, units, c.units);
  }
  return matches(table, c, record);
}

class TableCore {
 public:
  // A file table of a Database.
  explicit TableCore(std::shared_ptr<OpenFile> file);
  // A private in-memory table.
  TableCore(QString name, Fields fields);

  const QString& name() const { return name_; }
  const Fields& fields() const { return fields_; }
  const std::vector<int>& offsets() const { return offsets_; }
  int recordLength() const { return recordLength_; }
  // False once its Database closed the file (an in-memory table is always open).
  bool isOpen() const { return memory_ || (file_ && file_->file); }

  // Every access runs inside one of these: a read holds the data folder's shared lock and sees
  // the table as it is now; a write must be inside Database::write().
  class Access {
   public:
    Access(TableCore& core, bool writing);
    ~Access();
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;
    Storage& storage() { return *storage_; }

   private:
    DatabaseState* state_ = nullptr;
    Storage* storage_ = nullptr;
  };

  BoundCondition bind(int column, Compare compare, const Value& operand) const;
  BoundCondition bindOneOf(int column, const std::vector<std::int64_t>& values) const;

 private:
  QString name_;
  Fields fields_;
  std::vector<int> offsets_;
  int recordLength_ = 1;
  std::shared_ptr<OpenFile> file_;
  std::unique_ptr<MemoryStorage> memory_;
};

}  // namespace store::detail
