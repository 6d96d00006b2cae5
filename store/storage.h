#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QString>

#include "store/field.h"

// The bytes of a table: fixed-length records, each led by its deletion flag. Two kinds: a
// dBASE file in the data folder, and a buffer in memory for scratch tables and report extracts.
// Locking is the caller's business (Database); these classes only read and write.
namespace store::detail {

class Storage {
 public:
  virtual ~Storage() = default;

  using BlockVisit = std::function<bool(qint64 first, const char* records, qint64 n)>;

  virtual qint64 count() const = 0;
  virtual int recordLength() const = 0;
  // Calls visit(first, records, n) for runs of n consecutive records from `first` on, in table
  // order, until it returns false. The records are recordLength bytes each, valid during the
  // call, and still include the ones another program deleted (flag '*'), which callers skip.
  // One call per block of about a megabyte, so the work on each record stays inline.
  virtual void scanBlocks(qint64 first, const BlockVisit& visit) const = 0;
  // Calls visit(index, record) for each record from `first` on, in table order, until it
  // returns false, skipping deleted ones. `record` points at recordLength bytes valid during
  // the call.
  void scan(qint64 first, const std::function<bool(qint64 index, const char* record)>& visit) const;
  // Copies one record (recordLength bytes) into `out`.
  virtual void read(qint64 index, char* out) const = 0;
  virtual void append(const char* record) = 0;
  virtual void replace(qint64 index, const char* record) = 0;
  // Keeps only the given rows, in the given (ascending) order, and drops the others.
  virtual void keepOnly(const std::vector<qint64>& rows) = 0;
};

class MemoryStorage : public Storage {
 public:
  explicit MemoryStorage(int recordLength) : recordLength_(recordLength) {}
  qint64 count() const override { return bytes_.size() / recordLength_; }
  int recordLength() const override { return recordLength_; }
  void scanBlocks(qint64 first, const BlockVisit& visit) const override;
  void read(qint64 index, char* out) const override;
  void append(const char* record) override;
  void replace(qint64 index, const char* record) override;
  void keepOnly(const std::vector<qint64>& rows) override;

 private:
  int recordLength_;
  QByteArray bytes_;
};

// A .dbf file (dBASE III layout, Windows-1252 text).
//
// Crash safety: an append writes the record and the end marker, then the record count in the
// header, so a reader never counts a record that is not whole; a compaction writes a new file,
// flushes it and renames it over the old one. Other running copies see a compaction through
// refresh(), which reopens the file when its inode changed and rereads the record count.
class DbfFile : public Storage {
 public:
  // Creates a new, empty table file; refuses an existing one.
  static void create(const QString& path, const QString& table, const Fields& fields);
  // Opens and checks an existing file: a missing file, a file that is not a table, a truncated
  // one or fields of an unknown kind throw StoreError.
  DbfFile(const QString& path, const QString& table);
  ~DbfFile() override;
  DbfFile(const DbfFile&) = delete;
  DbfFile& operator=(const DbfFile&) = delete;

  const Fields& fields() const { return fields_; }
  int recordLength() const override { return recordLength_; }

  // Rereads what another running copy may have changed: the file itself after a compaction,
  // the record count after an append.
  void refresh();

  qint64 count() const override { return count_; }
  void scanBlocks(qint64 first, const BlockVisit& visit) const override;
  void read(qint64 index, char* out) const override;
  void append(const char* record) override;
  void replace(qint64 index, const char* record) override;
  void keepOnly(const std::vector<qint64>& rows) override;

  // A write block: remember the state, so that a failed block can be undone.
  void beginUndo();
  // Puts back the rows replaced and drops the rows appended since beginUndo(), except what a
  // compaction already made final.
  void undo();
  // Flushes the file to disk when asked and forgets the undo state.
  void commit(bool syncToDisk);

 private:
  [[noreturn]] void fail(const QString& what, int error) const;
  void readHeader();
  void writeCount();
  void readExact(void* buffer, qint64 size, qint64 offset) const;
  void writeExact(int fd, const void* buffer, qint64 size, qint64 offset) const;

  QString path_;
  QString table_;
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  Fields fields_;
  QByteArray headerBytes_;  // everything before the first record, as found
  int headerLength_ = 0;
  int recordLength_ = 0;
  qint64 count_ = 0;

  bool undoing_ = false;
  QDate stampDay_;  // the header's date of last update, read from the clock once per write block
  QByteArray appendBuffer_;  // a record and the end marker, kept to spare an allocation per row
  qint64 undoCount_ = 0;
  std::vector<std::pair<qint64, QByteArray>> undoRows_;
};

}  // namespace store::detail
