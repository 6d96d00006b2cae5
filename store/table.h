#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <QByteArray>

#include "store/error.h"
#include "store/filter.h"
#include "store/schema.h"
#include "store/table_core.h"

namespace store {

// A table read and written as rows of one type, in table order (physical order, which a
// compaction keeps). Handles are cheap to copy and share one open table. File tables come
// from Database::open; Table<Row>::inMemory makes a private table with the same operations.
//
// Writes encode the whole row before touching anything: a value too wide for its field, or a
// text outside the code page, throws StoreError and nothing is written.
template <class Row>
class Table {
 public:
  Table() = default;
  Table(const Schema<Row>& schema, std::shared_ptr<detail::TableCore> core)
      : schema_(&schema), core_(std::move(core)) {}
  Table(std::shared_ptr<const Schema<Row>> owned, std::shared_ptr<detail::TableCore> core)
      : owned_(std::move(owned)), schema_(owned_.get()), core_(std::move(core)) {}

  // A scratch table or report extract: same operations, held in memory, seen by nobody else.
  static Table inMemory(const QString& name) requires requires { Row::schema(); }
  {
    checkFields(name, Row::schema().fields());
    return Table(Row::schema(), std::make_shared<detail::TableCore>(name, Row::schema().fields()));
  }

  // False after close() and once its Database closed every table.
  bool isOpen() const { return core_ != nullptr && core_->isOpen(); }
  void close() { core_.reset(); }
  const QString& name() const { return core().name(); }
  const Fields& fields() const { return core().fields(); }
  const Schema<Row>& schema() const { return *schema_; }

  qint64 size() const {
    detail::TableCore::Access a(core(), false);
    return a.storage().count();
  }

  // The row at a position in table order (0 is the first).
  Row at(qint64 index) const {
    QByteArray record(core().recordLength(), ' ');
    detail::TableCore::Access a(core(), false);
    checkIndex(a.storage(), index);
    a.storage().read(index, record.data());
    return decodeRow(record.constData());
  }

  // Calls visit(index, row) for each matching row in table order, until it returns false.
  void forEach(const Filter<Row>& filter,
               const std::function<bool(qint64 index, const Row& row)>& visit) const {
    const Bound bound = bind(filter);
    detail::TableCore::Access a(core(), false);
    eachRecord(a.storage(), [&](qint64 index, const char* record) {
      if (!matchesConditions(bound, record)) return true;
      const Row row = decodeRow(record);
      if (filter.predicate() && !filter.predicate()(row)) return true;
      return visit(index, row);
    });
  }

  // forEach for a scan that needs a few members only: the row handed to visit holds the
  // listed members (given as memberOffset(&Row::m)), the others stay at their defaults, so a
  // pass over a large table decodes only what it reads. The filter takes no predicate.
  void forEachOnly(const Filter<Row>& filter, const std::vector<std::ptrdiff_t>& members,
                   const std::function<bool(qint64 index, const Row& row)>& visit) const {
    if (filter.predicate()) throw StoreError(QStringLiteral("Filtre non pris en charge."));
    std::vector<int> columns;
    for (const std::ptrdiff_t member : members) columns.push_back(columnOf(member));
    const Bound bound = bind(filter);
    const auto& offsets = core().offsets();
    const auto& all = schema_->columns();
    Row row = schema_->makeRow();
    detail::TableCore::Access a(core(), false);
    eachRecord(a.storage(), [&](qint64 index, const char* record) {
      if (!matchesConditions(bound, record)) return true;
      for (const int c : columns) {
        const auto i = static_cast<std::size_t>(c);
        all[i].decode(core().name(), record + offsets[i], row);
      }
      return visit(index, row);
    });
  }

  std::vector<Row> select(const Filter<Row>& filter = {}) const {
    std::vector<Row> rows;
    forEach(filter, [&](qint64, const Row& row) {
      rows.push_back(row);
      return true;
    });
    return rows;
  }

  // Index of the first matching row in table order.
  std::optional<qint64> locateIndex(const Filter<Row>& filter) const {
    std::optional<qint64> found;
    forEach(filter, [&](qint64 index, const Row&) {
      found = index;
      return false;
    });
    return found;
  }

  std::optional<Row> locate(const Filter<Row>& filter) const {
    std::optional<Row> found;
    forEach(filter, [&](qint64, const Row& row) {
      found = row;
      return false;
    });
    return found;
  }

  qint64 count(const Filter<Row>& filter = {}) const {
    qint64 n = 0;
    scanMatching(filter, [&](qint64, const char*) { ++n; });
    return n;
  }

  // Sum of a number member over the matching rows (0 when none).
  template <class M>
  Decimal sum(M Row::*member, const Filter<Row>& filter = {}) const {
    Decimal total;
    const int column = columnOf(memberOffset(member));
    const FieldDef& field = core().fields()[column];
    const int offset = core().offsets()[column];
    // Values in the stored form are added as whole units of the field's decimals, and folded
    // into the total before the units could pass 18 digits.
    constexpr std::int64_t kLimit = 999'999'999'999'999'999;
    std::int64_t units = 0;
    bool anyUnits = false;
    scanMatching(filter, [&](qint64, const char* record) {
      std::int64_t value = 0;
      if (field.kind == FieldKind::Number &&
          codec::storedUnits(record + offset, field.width, field.decimals, value)) {
        if (units + value > kLimit || units + value < -kLimit) {
          total += Decimal::fromUnits(units, field.decimals);
          units = 0;
        }
        units += value;
        anyUnits = true;
        return;
      }
      total += codec::decodeNumber(name(), field, record + offset);
    });
    if (anyUnits) total += Decimal::fromUnits(units, field.decimals);
    return total;
  }

  // Smallest and largest value of a member over the matching rows; nothing when none match.
  template <class M>
  std::optional<M> min(M Row::*member, const Filter<Row>& filter = {}) const {
    return extreme(member, filter, false);
  }
  template <class M>
  std::optional<M> max(M Row::*member, const Filter<Row>& filter = {}) const {
    return extreme(member, filter, true);
  }

  // The member's value in every matching row, in table order, decoding only that field.
  template <class M>
  std::vector<M> column(M Row::*member, const Filter<Row>& filter = {}) const {
    std::vector<M> values;
    const int index = columnOf(memberOffset(member));
    const auto& col = schema_->columns()[index];
    const int offset = core().offsets()[index];
    Row scratch = schema_->makeRow();
    scanMatching(filter, [&](qint64, const char* record) {
      col.decode(name(), record + offset, scratch);
      values.push_back(scratch.*member);
    });
    return values;
  }

  void append(const Row& row) {
    const QByteArray record = encodeRow(row);
    detail::TableCore::Access a(core(), true);
    a.storage().append(record.constData());
  }

  void replace(qint64 index, const Row& row) {
    const QByteArray record = encodeRow(row);
    detail::TableCore::Access a(core(), true);
    checkIndex(a.storage(), index);
    a.storage().replace(index, record.constData());
  }

  // Changes every matching row with `change`; returns how many. Every changed row is encoded
  // before the first is written, so a refused value leaves the table as it was.
  qint64 replaceWhere(const Filter<Row>& filter, const std::function<void(Row&)>& change) {
    std::vector<std::pair<qint64, QByteArray>> changed;
    const Bound bound = bind(filter);
    detail::TableCore::Access a(core(), true);
    eachRecord(a.storage(), [&](qint64 index, const char* record) {
      if (!matchesConditions(bound, record)) return true;
      Row row = decodeRow(record);
      if (filter.predicate() && !filter.predicate()(row)) return true;
      change(row);
      changed.emplace_back(index, encodeRow(row));
      return true;
    });
    for (const auto& [index, record] : changed) a.storage().replace(index, record.constData());
    return static_cast<qint64>(changed.size());
  }

  // Removes every matching row and compacts the table at once; returns how many went.
  qint64 deleteWhere(const Filter<Row>& filter) {
    std::vector<qint64> kept;
    qint64 removed = 0;
    const Bound bound = bind(filter);
    detail::TableCore::Access a(core(), true);
    eachRecord(a.storage(), [&](qint64 index, const char* record) {
      bool match = matchesConditions(bound, record);
      if (match && filter.predicate()) match = filter.predicate()(decodeRow(record));
      if (match) {
        ++removed;
      } else {
        kept.push_back(index);
      }
      return true;
    });
    if (removed > 0) a.storage().keepOnly(kept);
    return removed;
  }

  // Removes every row.
  qint64 clear() { return deleteWhere({}); }

  // A figure folded from the stored records (fold(figure, record) for each one not deleted),
  // kept with the open table between blocks: the records appended since, by this copy or
  // another, are folded in; a rewrite in place or a compaction starts it afresh. Returns a copy.
  template <class Figure, class Fold>
  Figure folded(const std::string& key,
                Fold&& fold) const requires std::is_base_of_v<detail::Storage::Derived, Figure> {
    detail::TableCore::Access a(core(), false);
    auto& figure = a.storage().template derived<Figure>(key);
    eachRecordFrom(a.storage(), figure.covered, [&](qint64, const char* record) {
      fold(figure, record);
      return true;
    });
    figure.covered = a.storage().count();
    return figure;
  }
  // folded() without the copy: use(figure, record) runs in the same access, the figure
  // brought up to date and record(index) giving the stored bytes of any row, valid until the
  // next call of record. `reads` lists the bytes the fold reads (see Storage::Derived).
  template <class Figure, class Fold, class Use>
  decltype(auto) withFolded(
      const std::string& key, std::vector<std::pair<int, int>> reads, Fold&& fold,
      Use&& use) const requires std::is_base_of_v<detail::Storage::Derived, Figure> {
    detail::TableCore::Access a(core(), false);
    auto& figure = a.storage().template derived<Figure>(key);
    figure.reads = std::move(reads);
    if constexpr (requires { figure.expect(qint64{}); }) {
      if (figure.covered == 0) figure.expect(a.storage().count());
    }
    eachRecordFrom(a.storage(), figure.covered, [&](qint64 index, const char* record) {
      fold(figure, index, record);
      return true;
    });
    figure.covered = a.storage().count();
    QByteArray buffer(core().recordLength(), ' ');
    detail::Storage& storage = a.storage();
    const auto record = [&](qint64 index) -> const char* {
      storage.read(index, buffer.data());
      return buffer.constData();
    };
    return use(std::as_const(figure), record);
  }
  // folded(), bringing up to date in the same pass the highest value of a number member that
  // max() keeps over the whole table: a block that needs both, the cash book's balances and its
  // next number, reads the table once.
  template <class Figure, class Fold, class M>
  Figure foldedWithHighest(const std::string& key, M Row::*member, Fold&& fold)
      const requires std::is_base_of_v<detail::Storage::Derived, Figure> {
    const int column = columnOf(memberOffset(member));
    const FieldDef& field = core().fields()[column];
    const int offset = core().offsets()[column];
    detail::TableCore::Access a(core(), false);
    auto& figure = a.storage().template derived<Figure>(key);
    auto& highest = extremeCache(a.storage(), column, true);
    const bool both = field.kind == FieldKind::Number && highest.regular;
    const qint64 from = both ? std::min(figure.covered, highest.covered) : figure.covered;
    eachRecordFrom(a.storage(), from, [&](qint64 index, const char* record) {
      if (index >= figure.covered) fold(figure, record);
      if (both && highest.regular && index >= highest.covered)
        foldExtreme(highest, field, record + offset, true);
      return true;
    });
    figure.covered = a.storage().count();
    if (both && highest.regular) highest.covered = figure.covered;
    return figure;
  }

  // Calls visit(index, record) for each stored record (not deleted) in table order until it
  // returns false, without decoding it; decoded(record) makes the row of one that matters.
  void forEachStored(const std::function<bool(qint64 index, const char* record)>& visit) const {
    detail::TableCore::Access a(core(), false);
    eachRecord(a.storage(), visit);
  }
  Row decoded(const char* record) const { return decodeRow(record); }
  // Whether a stored record meets the filter, as a scan with it would say.
  bool meets(const Filter<Row>& filter, const char* record) const {
    if (!matchesConditions(bind(filter), record)) return false;
    return !filter.predicate() || filter.predicate()(decodeRow(record));
  }

  // The field of a member and where it sits in a stored record, for folds.
  template <class M>
  std::pair<FieldDef, int> storedField(M Row::*member) const {
    const int column = columnOf(memberOffset(member));
    return {core().fields()[column], core().offsets()[column]};
  }

 private:
  using Bound = std::vector<detail::BoundCondition>;

  detail::TableCore& core() const {
    if (!core_) throw StoreError(QStringLiteral("Table fermée."));
    return *core_;
  }

  void checkIndex(detail::Storage& storage, qint64 index) const {
    if (index < 0 || index >= storage.count()) {
      throw StoreError(QStringLiteral("La ligne %1 n'existe pas dans la table « %2 ».")
                           .arg(index + 1)
                           .arg(name()));
    }
  }

  int columnOf(std::ptrdiff_t offset) const {
    const int column = schema_->indexOfOffset(offset);
    if (column < 0)
      throw StoreError(QStringLiteral("Champ inconnu de la table « %1 ».").arg(name()));
    return column;
  }

  Bound bind(const Filter<Row>& filter) const {
    Bound bound;
    for (const auto& c : filter.conditions()) {
      const int column =
          c.fieldName.isEmpty() ? columnOf(c.memberOffset) : schema_->indexOfName(c.fieldName);
      if (column < 0) {
        throw StoreError(
            QStringLiteral("Champ « %1 » inconnu de la table « %2 ».").arg(c.fieldName, name()));
      }
      bound.push_back(c.oneOf ? core().bindOneOf(column, *c.oneOf)
                              : core().bind(column, c.compare, c.operand));
    }
    return bound;
  }

  [[gnu::always_inline]] bool matchesConditions(const Bound& bound, const char* record) const {
    for (const auto& c : bound) {
      if (!detail::matchesFast(core().name(), c, record)) return false;
    }
    return true;
  }

  // Calls visit(index, record) for each record in table order until it returns false: one call
  // into the storage per block, the work on each record inline.
  template <class Visit>
  static void eachRecord(const detail::Storage& storage, Visit&& visit) {
    eachRecordFrom(storage, 0, std::forward<Visit>(visit));
  }
  template <class Visit>
  static void eachRecordFrom(const detail::Storage& storage, qint64 from, Visit&& visit) {
    const qint64 length = storage.recordLength();
    storage.scanBlocks(from, [&](qint64 first, const char* records, qint64 n) {
      for (qint64 i = 0; i < n; ++i) {
        const char* record = records + i * length;
        if (record[0] == '*') continue;  // deleted by another program, never by us
        if (!visit(first + i, record)) return false;
      }
      return true;
    });
  }

  // Visits matching records without decoding them, unless the filter has a predicate.
  template <class Visit>
  void scanMatching(const Filter<Row>& filter, Visit&& visit) const {
    const Bound bound = bind(filter);
    detail::TableCore::Access a(core(), false);
    eachRecord(a.storage(), [&](qint64 index, const char* record) {
      if (!matchesConditions(bound, record)) return true;
      if (filter.predicate() && !filter.predicate()(decodeRow(record))) return true;
      visit(index, record);
      return true;
    });
  }

  // The smallest (or largest) value of a number column over the whole table, kept between
  // blocks.
  static detail::ExtremeCache& extremeCache(detail::Storage& storage, int column, bool largest) {
    return storage.template derived<detail::ExtremeCache>(std::string(largest ? "max " : "min ") +
                                                          std::to_string(column));
  }
  // Folds one stored value into the kept extreme; false (and no longer regular) on a value in
  // another form than the stored one, which leaves the figure to a scan.
  static bool foldExtreme(detail::ExtremeCache& cache, const FieldDef& field, const char* bytes,
                          bool largest) {
    std::int64_t units = 0;
    if (!codec::storedUnits(bytes, field.width, field.decimals, units)) {
      cache.regular = false;
      return false;
    }
    if (!cache.any || (largest ? cache.best < units : units < cache.best)) {
      cache.any = true;
      cache.best = units;
      cache.bytes = QByteArray(bytes, field.width);
    }
    return true;
  }

  // The first smallest (or largest) value in table order.
  template <class M>
  std::optional<M> extreme(M Row::*member, const Filter<Row>& filter, bool largest) const {
    std::optional<M> best;
    const int column = columnOf(memberOffset(member));
    const auto& col = schema_->columns()[column];
    const FieldDef& field = core().fields()[column];
    const int offset = core().offsets()[column];
    auto better = [largest](const auto& a, const auto& b) { return largest ? b < a : a < b; };
    Row scratch = schema_->makeRow();
    if (field.kind == FieldKind::Number && filter.conditions().empty() && !filter.predicate()) {
      // Over the whole table: kept between blocks, and brought up to date from the rows
      // appended since (by this copy or another).
      detail::TableCore::Access a(core(), false);
      auto& cache = extremeCache(a.storage(), column, largest);
      if (cache.regular) {
        eachRecordFrom(a.storage(), cache.covered, [&](qint64, const char* record) {
          return foldExtreme(cache, field, record + offset, largest);
        });
      }
      if (cache.regular) {
        cache.covered = a.storage().count();
        if (!cache.any) return std::nullopt;
        col.decode(name(), cache.bytes.constData(), scratch);
        return scratch.*member;
      }
    }
    auto consider = [&](const char* bytes) {
      col.decode(name(), bytes, scratch);
      if (!best || better(scratch.*member, *best)) best = scratch.*member;
    };
    // Numbers are compared as whole units while every row holds the stored form (all at the
    // field's decimals), and only the winner is decoded; the first other form ends that.
    bool byUnits = field.kind == FieldKind::Number;
    std::optional<std::int64_t> bestUnits;
    char bestBytes[32] = {};
    scanMatching(filter, [&](qint64, const char* record) {
      const char* bytes = record + offset;
      std::int64_t units = 0;
      if (byUnits && codec::storedUnits(bytes, field.width, field.decimals, units)) {
        if (!bestUnits || better(units, *bestUnits)) {
          bestUnits = units;
          std::memcpy(bestBytes, bytes, static_cast<std::size_t>(field.width));
        }
        return;
      }
      if (byUnits && bestUnits) consider(bestBytes);
      byUnits = false;
      consider(bytes);
    });
    if (byUnits && bestUnits) consider(bestBytes);
    return best;
  }

  Row decodeRow(const char* record) const {
    Row row = schema_->makeRow();
    const auto& offsets = core().offsets();
    const auto& columns = schema_->columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      columns[i].decode(core().name(), record + offsets[i], row);
    }
    return row;
  }

  QByteArray encodeRow(const Row& row) const {
    QByteArray record(core().recordLength(), ' ');
    const auto& offsets = core().offsets();
    const auto& columns = schema_->columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      columns[i].encode(core().name(), row, record.data() + offsets[i]);
    }
    return record;
  }

  std::shared_ptr<const Schema<Row>> owned_;
  const Schema<Row>* schema_ = nullptr;
  std::shared_ptr<detail::TableCore> core_;
};

}  // namespace store
