#pragma once

#include <QByteArray>
#include <QString>

// The rollback journal of a write block: "orbilan.jnl" in the data folder, present only while a
// block commits. It holds what puts every table of the block back as it was before the block:
// for a table changed in place, its size, its header (record count included) and the original
// bytes of each record the block replaces; for a compacted table, the size and header of the
// old file, which waits beside it as "<table>.dbf.old", and of the new one. It is written whole
// as "orbilan.jnl.tmp", flushed, and only then given its name and the folder flushed, before
// any table is touched: a journal under its name is therefore always whole, and one that is
// not (cut short, damaged, replaced) may be needed and is never dropped. Its removal, once
// every table is flushed, is the block's commit. Whoever takes the data folder's lock and
// finds one left by a copy that died rolls it back first.
//
// The journal is data from outside like any file of a shared folder: the tables it names must
// be bare names of tables of this very folder, identified by their header (and, for an old
// file, its size), and only regular files are opened. Anything else refuses the folder with a
// message naming the journal, before anything is changed.
namespace store::detail {

class Journal {
 public:
  static QString pathIn(const QString& folder);
  // Whether anything bears the journal's name in the folder.
  static bool present(const QString& folder);
  // Rolls back a journal left in the folder, then removes it. Throws StoreError, the journal
  // kept as it is, when it cannot be read, names what is not a table of the folder, is
  // damaged, or a table cannot be put back.
  static void recover(const QString& folder, bool syncToDisk);
  // Removes what blocks cut short left beside the tables: copies being made, old files kept
  // until a commit, a journal never given its name. Only under the folder's exclusive lock,
  // with no journal present.
  static void sweepLeftovers(const QString& folder);

  void table(const QString& name, qint64 size, const QByteArray& header);
  void record(const QString& name, qint64 offset, const QByteArray& original);
  // The old file (size, header) and the new one that replaces it.
  void compacted(const QString& name, qint64 oldSize, const QByteArray& oldHeader, qint64 newSize,
                 const QByteArray& newHeader);
  bool empty() const { return entries_.isEmpty(); }

  // Writes the journal and, when asked, flushes it and the folder to the disk: one flush of
  // the journal, one of the folder.
  void write(const QString& folder, bool syncToDisk) const;
  // The commit point. The removal is not flushed: should a power cut undo it, the next copy
  // rolls back a block whose tables were all flushed, which leaves the document absent, never
  // half stored.
  static void remove(const QString& folder);
  // Puts the tables back from this journal (the one just written), then removes it.
  void rollBack(const QString& folder, bool syncToDisk) const;

 private:
  QByteArray entries_;
};

}  // namespace store::detail
