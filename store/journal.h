#pragma once

#include <QByteArray>
#include <QString>

// The rollback journal of a write block: "orbilan.jnl" in the data folder, present only while a
// block commits. It holds what puts every table of the block back as it was before the block:
// for a table changed in place, its size, its header (record count included) and the original
// bytes of each record the block replaces; for a compacted table, that the old file waits
// beside it as "<table>.dbf.old". It reaches the disk before any table is touched; its removal,
// once every table is flushed, is the block's commit. Whoever takes the data folder's lock and
// finds one left by a copy that died rolls it back first.
namespace store::detail {

class Journal {
 public:
  static QString pathIn(const QString& folder);
  // Whether a journal is left in the folder.
  static bool present(const QString& folder);
  // Rolls back a journal left in the folder, then removes it. A journal cut short was never
  // complete, so no table was touched yet: it is only removed. Throws StoreError when a table
  // cannot be put back (the journal then stays for the next try).
  static void recover(const QString& folder, bool syncToDisk);

  void table(const QString& name, qint64 size, const QByteArray& header);
  void record(const QString& name, qint64 offset, const QByteArray& original);
  void compacted(const QString& name);
  bool empty() const { return entries_.isEmpty(); }

  // Writes the journal in one go and, when asked, flushes it and the folder to the disk.
  void write(const QString& folder, bool syncToDisk) const;
  // The commit point.
  static void remove(const QString& folder, bool syncToDisk);
  // Puts the tables back from this journal (the one just written), then removes it.
  void rollBack(const QString& folder, bool syncToDisk) const;

 private:
  static void rollBackEntries(const QString& folder, const QByteArray& entries, bool syncToDisk);
  QByteArray entries_;
};

}  // namespace store::detail
