#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QDate>

#include "store/byte_stream.h"
#include "store/code_key.h"
#include "store/stored_field.h"
#include "store/table.h"

// Rows reached by key without reading a large table whole: a voucher's lines, a part's lots or
// lines, a document by its number, a month's documents. Each map from a field's key to the
// records holding it is built in one pass over the stored bytes, then kept with the open table
// between blocks like every derived figure: the records appended since (by this copy or
// another) are added, this copy's own replacements keep it while they leave the field as it was,
// and a rewrite in place or a compaction (by any copy) or a block undone builds it again.
namespace store {

// The form a field takes as a key.
enum class RowKey {
  Code,   // a text compared trimmed, case ignored (storedCodeKey, codeKey)
  Whole,  // a whole number: the value as StoredField::whole reads it
  Month,  // a date: its year and month, as StoredField::day reads the day (empty dates apart)
};

namespace detail {

// A 64-bit hash of a key's bytes, a word at a time.
inline std::uint64_t keyHash(std::string_view key) {
  std::uint64_t h = 0x9E3779B97F4A7C15u ^ key.size();
  std::size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, key.data() + i, 8);
    h = (h ^ word) * 0xBF58476D1CE4E5B9u;
    h ^= h >> 31;
  }
  std::uint64_t tail = 0;
  for (std::size_t k = key.size(); k > i; --k)
    tail = tail << 8 | static_cast<unsigned char>(key[k - 1]);
  h = (h ^ tail) * 0x94D049BB133111EBu;
  return h ^ (h >> 29);
}

// The records of each key, in table order. Keys are held by their hash only: the records found
// for a hash are checked against the key sought when they are read, so two keys of one hash
// only share their records.
struct KeptRows : Storage::Derived {
  static constexpr std::uint32_t kNone = ~std::uint32_t{0};

  // The records before `base`, as the figures of an earlier run kept them (see
  // kept_figures.h), read in place: for each record the upper half of its key's hash, then
  // the record's number, ordered by both, so that a key's records are a binary search away,
  // in table order.
  KeptBytes kept;
  std::size_t keptCount = 0;
  std::uint32_t base = 0;
  static std::uint32_t keptHashOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 32);
  }
  std::uint32_t keptHash(std::size_t i) const {
    std::uint32_t h = 0;
    std::memcpy(&h, kept.data + 8 + i * 8, 4);
    return h;
  }
  bool keptReadable(std::size_t i) const {
    return kept.check(static_cast<qsizetype>(8 + i * 8), 8);
  }
  std::uint32_t keptRecord(std::size_t i) const {
    std::uint32_t r = 0;
    std::memcpy(&r, kept.data + 12 + i * 8, 4);
    return r;
  }

  // The records from `base` on: one chain of records per hash, in table order.
  struct Chain {
    std::uint64_t hash = 0;
    std::uint32_t first = kNone;  // kNone: an empty place
    std::uint32_t last = kNone;
  };
  std::vector<Chain> chains;  // open addressing, a power of two long
  std::size_t used = 0;
  std::vector<std::uint32_t> next;  // by record from `base`: the next of its chain, or kNone

  // The first build reads every record: room for them, and for keys shared by two records
  // on average, made at once.
  void expect(qint64 records) {
    if (covered > 0 || !next.empty()) return;
    next.reserve(static_cast<std::size_t>(records));
    grow(static_cast<std::size_t>(records) / 2);
  }
  void add(std::uint64_t hash, qint64 index) {
    if ((used + 1) * 2 > chains.size()) grow(used + 1);
    Chain& chain = place(hash);
    const auto at = static_cast<std::uint32_t>(index);
    const auto slot = static_cast<std::size_t>(index - base);
    if (next.size() <= slot) next.resize(slot + 1, kNone);
    if (chain.first == kNone) {
      chain = {hash, at, at};
      ++used;
    } else {
      next[chain.last - base] = at;
      chain.last = at;
    }
  }
  // Calls visit(record) for the records of `hash` in table order until it returns false.
  // False, before any visit, when the kept bytes it needs are damaged.
  template <class Visit>
  bool forEachOf(std::uint64_t hash, Visit&& visit) const {
    const std::uint32_t wanted = keptHashOf(hash);
    std::size_t low = 0;
    std::size_t high = keptCount;
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (!keptReadable(mid)) return false;
      if (keptHash(mid) < wanted) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    std::size_t end = low;
    for (; end < keptCount; ++end) {
      if (!keptReadable(end)) return false;
      if (keptHash(end) != wanted) break;
    }
    for (std::size_t i = low; i < end; ++i) {
      // Never a record the figure does not cover, whatever the bytes say.
      if (keptRecord(i) >= base) continue;
      if (!visit(keptRecord(i))) return true;
    }
    for (std::uint32_t at = firstOf(hash); at != kNone; at = next[at - base]) {
      if (!visit(at)) return true;
    }
    return true;
  }

  // Kept between runs in the form of `kept`.
  bool save(QByteArray& out) const override {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> live;
    live.reserve(next.size());
    for (const Chain& c : chains) {
      for (std::uint32_t at = c.first; at != kNone; at = next[at - base]) {
        live.emplace_back(keptHashOf(c.hash), at);
      }
    }
    std::sort(live.begin(), live.end());
    const std::size_t n = keptCount + live.size();
    putU64(out, n);
    const qsizetype from = out.size();
    out.resize(from + static_cast<qsizetype>(n * 8));
    char* to = out.data() + from;
    // Both parts ordered, and every live record after every kept one: merged by hash.
    std::size_t k = 0;
    std::size_t l = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const bool fromKept = l == live.size() || (k < keptCount && keptHash(k) <= live[l].first);
      const std::uint32_t hash = fromKept ? keptHash(k) : live[l].first;
      const std::uint32_t record = fromKept ? keptRecord(k++) : live[l++].second;
      std::memcpy(to + i * 8, &hash, 4);
      std::memcpy(to + i * 8 + 4, &record, 4);
    }
    return true;
  }
  // The entries are checked as look-ups read them (see forEachOf), not all at once.
  bool restore(const KeptBytes& in, qint64 records) {
    if (!in.check(0, 8) || records > qint64{kNone}) return false;
    const quint64 n = getU64(in.data);
    if (quint64(in.size - 8) / 8 != n || quint64(in.size) != 8 + n * 8) return false;
    kept = in;
    keptCount = static_cast<std::size_t>(n);
    base = static_cast<std::uint32_t>(records);
    return true;
  }

 private:
  // The first record of the chain of `hash`, or kNone.
  std::uint32_t firstOf(std::uint64_t hash) const {
    if (chains.empty()) return kNone;
    const std::size_t mask = chains.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Chain& c = chains[at];
      if (c.first == kNone) return kNone;
      if (c.hash == hash) return c.first;
    }
  }
  Chain& place(std::uint64_t hash) {
    const std::size_t mask = chains.size() - 1;
    std::size_t at = hash & mask;
    while (chains[at].first != kNone && chains[at].hash != hash) at = (at + 1) & mask;
    return chains[at];
  }
  void grow(std::size_t keys) {
    std::size_t size = 16;
    while (size < keys * 2) size *= 2;
    if (size <= chains.size()) return;
    std::vector<Chain> old = std::move(chains);
    chains.assign(size, Chain{});
    for (const Chain& c : old) {
      if (c.first != kNone) place(c.hash) = c;
    }
  }
};

// The key of one record, in the form of RowKey.
class KeyReader {
 public:
  template <class Row, class M>
  KeyReader(const Table<Row>& table, M Row::*member, RowKey kind)
      : field_(table, member), kind_(kind) {
    offset_ = table.storedField(member).second;
  }
  // The bytes read: a replacement that leaves them keeps the map.
  std::pair<int, int> reads() const { return {offset_, field_.field().width}; }

  std::string_view operator()(const char* record, QByteArray& scratch) const {
    switch (kind_) {
      case RowKey::Code: {
        // storedCodeKey, into a buffer kept at the field's width: this runs on every record
        // of a table at a map's first build.
        const char* bytes = record + offset_;
        const int width = field_.field().width;
        int begin = 0;
        int end = width;
        while (begin < end && bytes[begin] == ' ') ++begin;
        while (end > begin && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0')) --end;
        if (scratch.size() < width) scratch.resize(width);
        char* out = scratch.data();
        for (int i = begin; i < end; ++i) out[i - begin] = upperCp1252(bytes[i]);
        return {scratch.constData(), static_cast<std::size_t>(end - begin)};
      }
      case RowKey::Whole: {
        std::int64_t value = 0;
        if (!wholeOf(record, value)) return {};  // no number: found by no key
        return bytesOf(value, scratch);
      }
      case RowKey::Month:
        return bytesOf(field_.day(record) / 100, scratch);
    }
    return {};
  }

  // The key a number or a day (yyyymmdd, 0 for none) stands for.
  static QByteArray wholeKey(std::int64_t value) {
    QByteArray key;
    bytesOf(value, key);
    return key;
  }
  static QByteArray monthKey(int day) { return wholeKey(day / 100); }

 private:
  bool wholeOf(const char* record, std::int64_t& value) const {
    try {
      value = field_.whole(record);
      return true;
    } catch (const StoreError&) {
      return false;
    }
  }
  static std::string_view bytesOf(std::int64_t value, QByteArray& scratch) {
    scratch.resize(8);
    std::memcpy(scratch.data(), &value, 8);
    return {scratch.constData(), 8};
  }

  StoredField field_;
  RowKey kind_;
  int offset_ = 0;
};

// The records that meet a test of their stored bytes, kept up to date through this copy's
// own replacements.
struct KeptSelection : Storage::Derived {
  std::function<bool(const char*)> test;  // given again at each use
  std::set<qint64> rows;
  bool save(QByteArray& out) const override {
    for (const qint64 row : rows) putU64(out, static_cast<quint64>(row));
    return true;
  }
  bool restore(const KeptBytes& in, qint64 records) {
    if (!in.check(0, in.size)) return false;
    ByteReader reader(in.view());
    while (reader.ok() && !reader.atEnd()) {
      const auto row = static_cast<qint64>(reader.number());
      if (row < 0 || row >= records) return false;
      rows.insert(rows.end(), row);
    }
    return reader.ok();
  }
  bool keepsThrough(qint64 index, const char*, const char* after) override {
    if (!test) return false;
    if (test(after)) {
      rows.insert(index);
    } else {
      rows.erase(index);
    }
    return true;
  }
};

}  // namespace detail

// Calls visit(index, record) in table order for the records that meet `test`, a test of the
// stored bytes that `name` stands for (one name, one test, for the whole program: the
// selection is kept between blocks under it), until visit returns false. Meant for the few
// records of a large table a window lists again and again, such as the vouchers not yet taken.
template <class Row, class Visit>
void forEachSelected(const Table<Row>& table, const std::string& name,
                     const std::function<bool(const char*)>& test, Visit&& visit) {
  table.template withFolded<detail::KeptSelection>(
      "selection " + name, {},
      [&](detail::KeptSelection& selection, qint64 index, const char* record) {
        if (!selection.test) selection.test = test;
        if (test(record)) selection.rows.insert(index);
      },
      [&](const detail::KeptSelection& selection, const auto& recordAt) {
        for (const qint64 index : selection.rows) {
          if (!visit(index, recordAt(index))) return;
        }
      });
}

// The keys of RowKey::Whole and RowKey::Month for a number and for the month of a date.
inline QByteArray wholeKey(std::int64_t value) { return detail::KeyReader::wholeKey(value); }
inline QByteArray monthKey(const QDate& date) {
  return detail::KeyReader::monthKey(StoredField::dayOf(date));
}

// Calls visit(index, record) for the records whose field, read as `kind`, holds one of `keys`
// (given in that form: codeKey for codes, wholeKey and monthKey otherwise), key after key, each
// key's records in table order, until it returns false. The stored bytes handed to visit are
// valid during the call (decode them with Table::decoded).
template <class Row, class M, class Visit>
void forEachKept(const Table<Row>& table, M Row::*member, RowKey kind,
                 const std::vector<QByteArray>& keys, Visit&& visit) {
  const detail::KeyReader keyOf(table, member, kind);
  const std::string name =
      "rows " + std::to_string(keyOf.reads().first) + " " + std::to_string(static_cast<int>(kind));
  table.template withFolded<detail::KeptRows>(
      name, {keyOf.reads()},
      [&, scratch = QByteArray()](detail::KeptRows& rows, qint64 index,
                                  const char* record) mutable {
        rows.add(detail::keyHash(keyOf(record, scratch)), index);
      },
      [&](const detail::KeptRows& rows, const auto& recordAt) {
        QByteArray scratch;
        for (const QByteArray& key : keys) {
          const std::string_view wanted(key.constData(), static_cast<std::size_t>(key.size()));
          bool more = true;
          const auto seen = [&](qint64 at, const char* record) {
            if (keyOf(record, scratch) != wanted) return true;  // another key of the same hash
            more = visit(at, record);
            return more;
          };
          if (!rows.forEachOf(detail::keyHash(wanted), [&](std::uint32_t at) {
                return seen(static_cast<qint64>(at), recordAt(at));
              })) {
            // The map kept from an earlier run is damaged: this look-up passes over the rows,
            // and the next one makes the map again.
            rows.failed = true;
            for (qint64 at = 0; at < rows.covered && more; ++at) {
              const char* record = recordAt(at);
              if (record[0] != '*') seen(at, record);
            }
          }
          if (!more) return;
        }
      });
}

// The records of every key given, in table order (a key given twice counts once).
template <class Row, class M>
std::vector<qint64> keptRows(const Table<Row>& table, M Row::*member, RowKey kind,
                             const std::vector<QByteArray>& keys) {
  std::vector<qint64> rows;
  forEachKept(table, member, kind, keys, [&](qint64 index, const char*) {
    rows.push_back(index);
    return true;
  });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

}  // namespace store
