#pragma once

#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include <QString>

#include "store/kept_figures.h"
#include "store/table.h"

namespace store {

enum class OpenMode { Shared, Exclusive };

namespace detail {

// The data folder's lock and the tables one Database has open.
//
// The lock is a file "orbilan.lck" in the data folder, locked with open-file-description
// locks: byte 0 is the folder lock (shared while reading, exclusive while writing), and each
// table has a byte of its own, held shared while the table is open and exclusive while it is
// open exclusively. Several running copies, on one machine or sharing the folder, thus never
// interleave their writes.
class DatabaseState : public std::enable_shared_from_this<DatabaseState> {
 public:
  DatabaseState(QString folder, bool syncToDisk);
  ~DatabaseState();

  const QString& folder() const { return folder_; }
  void keepFiguresIn(QString folder) { kept_ = KeptFigures(std::move(folder)); }

  void lockShared();
  void unlockShared();
  void beginWrite();
  // Ends a write block: on success commits the tables it touched through the journal; on
  // failure drops what it changed. Only the outermost block does either.
  void endWrite(bool succeeded);
  bool writing() const { return writeDepth_ > 0; }

  // Brings a table up to date with what other copies wrote since the lock was taken.
  void makeFresh(OpenFile& file);
  void touched(OpenFile& file);

  std::shared_ptr<OpenFile> openFile(const QString& name, OpenMode mode);
  // A table's last handle is gone: its lock byte is released, and its file is kept aside with
  // the figures derived from it, for the next open to take up if the file is still the same.
  void released(const QString& name, std::unique_ptr<DbfFile> file);
  // Every table closed; with keepAside, the files are kept aside with their figures as a
  // table whose last handle went (see released).
  void closeAll(bool keepAside);

 private:
  void lockFolder(short type);
  // Recovers the journal of a copy that died, holding the lock of kind `held`.
  void recoverIfNeeded(short held);
  bool lockTable(const QString& name, short type);

  QString folder_;
  bool syncToDisk_;
  KeptFigures kept_{QString()};
  int lockFd_ = -1;
  int readDepth_ = 0;
  int writeDepth_ = 0;
  bool swept_ = false;  // leftovers of blocks cut short removed once, at the first write
  quint64 generation_ = 0;
  std::vector<std::shared_ptr<OpenFile>> touched_;
  std::map<QString, std::pair<OpenFile*, std::weak_ptr<OpenFile>>> open_;
  // Tables no handle has open now, without their lock byte: a reopen checks the file is the same
  // one and brings it up to date as any open table at the next lock.
  std::map<QString, std::unique_ptr<DbfFile>> parked_;
};

class WriteScope {
 public:
  explicit WriteScope(DatabaseState& state) : state_(state) { state_.beginWrite(); }
  ~WriteScope();
  void commit();
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;

 private:
  DatabaseState& state_;
  bool done_ = false;
};

class ReadScope {
 public:
  explicit ReadScope(DatabaseState& state) : state_(state) { state_.lockShared(); }
  ~ReadScope() { state_.unlockShared(); }
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;

 private:
  DatabaseState& state_;
};

}  // namespace detail

// The data folder: one .dbf file per table, opened by bare name.
//
// Every write goes inside write(...): it holds the folder lock exclusively for its whole
// length, so "highest number + 1" read inside it is unique across running copies. A block is
// all or nothing across its tables, through a crash or a power cut too: its changes stay in
// memory until it returns, then go to the tables under the folder's rollback journal (see
// store/journal.h) and are flushed to disk. When the work throws, or the commit fails, nothing
// of the block stays, then the exception goes on. Reads outside write(...) take the lock shared for
// each operation; read(...) holds it across several reads that must agree with each other.
class Database {
 public:
  struct Options {
    bool syncToDisk = true;  // flush every write block to disk (off only in heavy tests)
  };

  // Throws StoreError when the folder does not exist or its lock file cannot be made.
  explicit Database(const QString& folder);
  Database(const QString& folder, Options options);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const QString& folder() const { return state_->folder(); }
  // Keeps the tables' figures from one run to the next in `folder` (see store/kept_figures.h),
  // for the tables opened from now on; until then, and with an empty folder, every run makes
  // them again.
  void keepFiguresIn(const QString& folder) { state_->keepFiguresIn(folder); }
  // <folder>/<name>.dbf; throws StoreError on a name that is not a bare table name.
  QString pathOf(const QString& table) const;
  bool exists(const QString& table) const;

  // Creates an empty table; throws StoreError when it exists already.
  void create(const QString& table, const Fields& fields);
  template <class Row>
  void create(const QString& table) {
    create(table, Row::schema().fields());
  }
  template <class Row>
  void create() {
    create(QString::fromLatin1(Row::kTable), Row::schema().fields());
  }

  // Opens the row type's own table (Row::kTable): db.open<store::acht>(). Its fields must be
  // exactly those of the row type.
  template <class Row>
  Table<Row> open(OpenMode mode = OpenMode::Shared) {
    return open<Row>(QString::fromLatin1(Row::kTable), mode);
  }
  // Opens a table of another name whose fields must be exactly those of the row type.
  template <class Row>
  Table<Row> open(const QString& table, OpenMode mode = OpenMode::Shared) {
    return Table<Row>(Row::schema(), openCore(table, mode, &Row::schema().fields()));
  }
  // Opens a table as generic records, whatever its fields.
  Table<Record> openRecords(const QString& table, OpenMode mode = OpenMode::Shared);

  // Closes every table this Database has open; their handles then refuse to work.
  void closeAll();
  // The same, keeping each file aside with what this copy derived from it (balances, next
  // numbers, rows by key), as when a table's last handle goes: the next open takes it up again
  // when the file is still the same. What a window's opening step does.
  void closeAllKeepingAside();

  template <class Work>
  auto write(Work&& work) -> std::invoke_result_t<Work> {
    detail::WriteScope scope(*state_);
    if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
      work();
      scope.commit();
    } else {
      auto result = work();
      scope.commit();
      return result;
    }
  }

  template <class Work>
  auto read(Work&& work) -> std::invoke_result_t<Work> {
    detail::ReadScope scope(*state_);
    return work();
  }

 private:
  std::shared_ptr<detail::TableCore> openCore(const QString& table, OpenMode mode,
                                              const Fields* expected);
  std::shared_ptr<detail::DatabaseState> state_;
};

}  // namespace store
