#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QString>

#include "store/field.h"

// The bytes of a table: fixed-length records, each led by its deletion flag. Two kinds: a
// dBASE file in the data folder, and a buffer in memory for scratch tables and report extracts.
// Locking is the caller's business (Database); these classes only read and write.
namespace store::detail {

// The file a table path stands for: the target when the path is a symbolic link, so that a
// compaction replaces the target and keeps the link.
QString realFile(const QString& path);

// Whether a table name is a bare name: letters, digits and '_' only, so that "<name>.dbf" is a
// file of the data folder itself.
bool isBareTableName(const QString& name);

class Journal;

// The bytes of a figure read back from the figures kept between runs (see kept_figures.h),
// checked against their checksums a block at a time as they are first read: a look-up in a
// large map reads a few blocks of it, not all.
struct KeptBytes {
  struct Source {
    virtual ~Source() = default;
    virtual bool check(qsizetype from, qsizetype n) const = 0;
  };
  const char* data = nullptr;
  qsizetype size = 0;
  std::shared_ptr<const Source> source;  // keeps the bytes readable

  // Whether bytes [from, from + n) are there and as they were written.
  bool check(qsizetype from, qsizetype n) const {
    return from >= 0 && n >= 0 && n <= size - from && (!source || source->check(from, n));
  }
  // The bytes, valid as long as this is; check() them first.
  QByteArray view() const { return QByteArray::fromRawData(data, size); }
};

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

  // A figure derived from the records, kept between blocks: valid for the records before
  // `covered` as long as the storage's version has not moved. The version moves whenever a
  // record already counted may have changed (a rewrite in place or a compaction, by this copy
  // or another, a block undone, a file written by another program while no row was appended);
  // appended records only make the count grow.
  struct Derived {
    virtual ~Derived() = default;
    quint64 version = 0;
    qint64 covered = 0;
    // The bytes of a record the figure reads, as (offset, width): a record this copy replaces
    // with those bytes unchanged leaves the figure as it is. None listed: it reads the whole
    // record, and any replacement of a counted record drops it.
    std::vector<std::pair<int, int>> reads;
    // Set by a use that found the figure unreadable (kept bytes damaged): made again at its
    // next use.
    mutable bool failed = false;
    // This copy replaced a record the figure covers: whether the figure still holds (brought
    // up to date by it when it can), else it is made again at its next use.
    virtual bool keepsThrough(qint64 index, const char* before, const char* after);
    // The figure as bytes, for the figures kept from one run of the program to the next (see
    // kept_figures.h); false for a kind that is not kept. A kind that is kept also has
    // `bool restore(const KeptBytes& bytes, qint64 covered)`, which takes such bytes back
    // (false: they are not a figure of that kind).
    virtual bool save(QByteArray& out) const;
  };
  template <class D>
  D& derived(const std::string& key) const {
    auto& slot = derived_[key];
    if (!slot || slot->version != version_ || slot->covered > count() || slot->failed) {
      auto made = std::make_unique<D>();
      if constexpr (requires(D & d, const KeptBytes& b, qint64 c) { d.restore(b, c); }) {
        KeptBytes bytes;
        qint64 covered = 0;
        if (image_ && image_->take(key, bytes, covered) && covered <= count()) {
          if (made->restore(bytes, covered)) {
            made->covered = covered;
          } else {
            made = std::make_unique<D>();
          }
        }
      }
      made->version = version_;
      slot = std::move(made);
    }
    return static_cast<D&>(*slot);
  }

  // Figures of an earlier run read back for this table as it is now, each taken up by the
  // figure of its key at its first use; gone as soon as a record they cover may have changed.
  class KeptImage {
   public:
    struct Figure {
      qint64 covered = 0;
      std::vector<std::pair<int, int>> reads;  // as Derived::reads
    };
    virtual ~KeptImage() = default;
    // The bytes kept under `key` and the records they cover, once; false when there are none
    // (or they fail their check).
    virtual bool take(const std::string& key, KeptBytes& bytes, qint64& covered) = 0;
    // The figures not taken up yet.
    virtual std::vector<std::pair<std::string, Figure>> left() const = 0;
    // Forgets one figure not taken up yet.
    virtual void drop(const std::string& key) = 0;
  };
  void keepImage(std::unique_ptr<KeptImage> image) { image_ = std::move(image); }
  // Calls visit(key, covered, reads, bytes) for each figure that holds now and can be kept
  // between runs, those read back and not used yet included (their bytes read again).
  void forEachKeptFigure(const std::function<void(const std::string& key, qint64 covered,
                                                  const std::vector<std::pair<int, int>>& reads,
                                                  const QByteArray& bytes)>& visit) const;

 protected:
  void changedInPlace() {
    ++version_;
    image_.reset();
  }
  // This copy replaced a record (`before` and `after` its bytes): the figures reading bytes
  // that changed are dropped, the others stay.
  void replacedInPlace(qint64 index, const char* before, const char* after);

 private:
  quint64 version_ = 1;
  mutable std::map<std::string, std::unique_ptr<Derived>> derived_;
  mutable std::unique_ptr<KeptImage> image_;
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
// Every change happens inside a write block and stays in memory until the block commits: the
// records appended (past a few megabytes the first ones go to the file already, beyond the
// counted records where no reader looks), the records replaced, and a compaction, which is
// written to "<file>.compact" beside the table. The data folder's Database then commits all the
// tables of the block at once (see journal.h): a block that fails before its commit leaves the
// file untouched, whatever the reason.
//
// Crash safety of the commit: appended records and the end marker go in one write, then the
// header count, so a reader never counts a record that is not whole; a compacted table is
// renamed over the old one, which stays as "<file>.old" until the block is committed. Other
// running copies see a compaction through refresh(), which reopens the file when its inode
// changed and rereads the record count and the change stamp, and a rewrite in place by any
// program through the file's modification time and size.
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

  const QString& table() const { return table_; }
  const Fields& fields() const { return fields_; }
  int recordLength() const override { return recordLength_; }

  // Rereads what another running copy may have changed: the file itself after a compaction,
  // the record count after an append, the change stamp after a rewrite in place.
  void refresh();
  // Whether the path still names this very file with the same fields: a table kept aside while
  // no handle had it open is taken up again only then (refresh() does the rest).
  bool sameOnDisk() const;

  // What tells the file as this copy last saw it, for the figures kept between runs.
  struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 mtime = -1;  // ns
    qint64 size = -1;
    qint64 count = 0;
    quint64 stamp = 0;
    QByteArray header;  // everything before the first record
  };
  // False in the middle of a block, or when the file's state is not known.
  bool identity(Identity& out) const;
  // Whether figures derived when the file was `kept` still hold for its records as they are
  // now: the same file, fields and change stamp, the records then counted all there and the
  // file changed since only by appends (the rule refresh() applies between blocks).
  bool stillAsKept(const Identity& kept) const;

  qint64 count() const override { return count_; }
  void scanBlocks(qint64 first, const BlockVisit& visit) const override;
  void read(qint64 index, char* out) const override;
  void append(const char* record) override;
  void replace(qint64 index, const char* record) override;
  void keepOnly(const std::vector<qint64>& rows) override;

  // A write block starts changing this table.
  void beginBlock();
  // The commit, in the order the Database runs it over the block's tables. prepare() makes a
  // compacted copy whole and on the disk, keeps the old file under a second name, and tells the
  // journal how to put the table back; apply() writes the changes into the table (renames the
  // copy over it); flush() sends them to the disk, one flush of the table's file (a compacted
  // copy was flushed by prepare()); finish() forgets the block once the journal is gone.
  bool changed() const;
  void prepare(Journal& journal, bool syncToDisk);
  void apply();
  void flush(bool syncToDisk);
  // The folder whose entries apply() changed (a copy renamed over the table), to be flushed
  // once before the commit; empty when none.
  QByteArray renamedIn() const;
  void finish();
  // The block failed before apply(): its changes are dropped, the file was never touched.
  void discard();
  // The block was rolled back from its journal: the file is read again as it is now.
  void reload();

 private:
  [[noreturn]] void fail(const QString& what, int error) const;
  void openFile(const QString& path);
  void readHeader();
  void readExact(void* buffer, qint64 size, qint64 offset) const;
  void writeExact(int fd, const void* buffer, qint64 size, qint64 offset) const;
  // The stored records [first, first + n) of the file, through the mapping when there is one,
  // else read into `buffer`.
  const char* fileRecords(qint64 first, qint64 n, QByteArray& buffer) const;
  void unmap() const;
  void prefault(const char* from, qint64 size) const;
  void flushTail();
  // The header as the commit writes it, and the hash the journal keeps of every byte the
  // commit writes into the file in place, the file being `newSize` bytes long after it.
  QByteArray headerAfterBlock() const;
  quint64 hashOfChanges(qint64 newSize) const;
  void writeChanges();
  void keepOld(const QByteArray& target, const QByteArray& old, bool syncToDisk);
  void forgetBlock();
  // Takes the file's modification time and size as what this copy has seen of it.
  void noteSeen(const struct stat& st);
  void noteSeen();
  QByteArray targetFile() const;

  QString path_;
  QString table_;
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  Fields fields_;
  QByteArray headerBytes_;  // everything before the first record, as found
  int headerLength_ = 0;
  int recordLength_ = 0;
  quint64 stamp_ = 0;  // the change stamp of the header: rewrites in place and compactions
  // The file's modification time (ns) and size when this copy last read or wrote it: a write
  // by another program that leaves the header as it was still moves them.
  qint64 seenMtime_ = -1;
  qint64 seenSize_ = -1;
  qint64 stored_ = 0;  // records in the file, the counted ones and those a block wrote beyond
  qint64 count_ = 0;   // records of the table as this copy sees it, the block's appends included

  // The mapping of the file, read-only, made at the first scan and grown as the file grows.
  mutable bool mapAllowed_ = true;
  mutable const char* map_ = nullptr;
  mutable qint64 mapSize_ = 0;     // the bytes of the file it covers
  mutable qint64 mapLength_ = 0;   // the length mapped, room to grow included
  mutable qint64 prefaulted_ = 0;  // the bytes of the mapping a pass has prefaulted

  // The block under way.
  bool inBlock_ = false;
  bool compacted_ = false;   // fd_ is the private "<file>.compact"
  bool grewFile_ = false;    // appends went into the table file beyond its counted records
  bool keptOld_ = false;     // "<file>.old" holds the table as it was, until the commit
  bool renamed_ = false;     // apply() renamed the compacted copy over the table
  bool committing_ = false;  // prepare() found changes to commit
  bool rewritten_ = false;   // a counted record was replaced, or the table compacted
  qint64 blockCount_ = 0;    // the counted records when the block started
  qint64 blockSize_ = 0;     // the file's size then
  QByteArray tail_;          // appended records not in the file yet
  std::map<qint64, QByteArray> replaced_;  // new bytes of stored records
  QDate stampDay_;  // the header's date of last update, read from the clock once per block
};

}  // namespace store::detail
