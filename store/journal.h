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
// finds one left by a copy that died recovers it first.
//
// It also holds what every table is once the block is written (in place: its size and a hash
// of the bytes the block writes; compacted: the new file's size and header), so that a
// journal whose removal a power cut undid is told from one cut short: when every table is
// found as the block left it, the block was whole and is kept; otherwise it is rolled back.
// The removal therefore needs no flush of the folder. A block whose commit failed in its own
// copy (and was reported as failed) has its journal marked refused before it is rolled back:
// a refused journal is always rolled back, whatever the tables show.
//
// The journal is data from outside like any file of a shared folder: the tables it names must
// be bare names of tables of this very folder, identified by their header (and, for an old
// file, its size), and only regular files are opened. Anything else refuses the folder with a
// message naming the journal, before anything is changed.
namespace store::detail {

class Journal {
 public:
  // The hash the journal keeps of the bytes a block writes into a table (64-bit FNV-1a): the
  // same over the same bytes fed in the same order, however they are cut into pieces.
  class Hash {
   public:
    void add(const char* bytes, qsizetype n);
    void add(const QByteArray& bytes) { add(bytes.constData(), bytes.size()); }
    quint64 value() const { return h_; }

   private:
    quint64 h_ = 1469598103934665603ULL;
  };

  static QString pathIn(const QString& folder);
  // Whether anything bears the journal's name in the folder.
  static bool present(const QString& folder);
  // Recovers a journal left in the folder: keeps its block when every table is as the block
  // left it and the journal is not refused, else rolls it back; then removes it. Throws
  // StoreError, the journal kept as it is, when it cannot be read, names what is not a table of
  // the folder, is damaged, or a table cannot be put back or flushed.
  static void recover(const QString& folder, bool syncToDisk);
  // Removes what blocks cut short left beside the tables: copies being made, old files kept
  // until a commit, a journal never given its name. Only under the folder's exclusive lock,
  // with no journal present.
  static void sweepLeftovers(const QString& folder);

  // A table changed in place: its size and header before the block, its size after it, and the
  // hash of what the block writes into it, fed in this order: the header's state bytes 1..23
  // as written, the new bytes of each record given by record() (in the order given), then
  // every byte from the end of the records counted before the block to the new size (the
  // block's records, end marker included).
  void table(const QString& name, qint64 size, const QByteArray& header, qint64 newSize,
             quint64 newHash);
  // A record counted before the block that the block replaces, with its original bytes, in
  // ascending order of offset.
  void record(const QString& name, qint64 offset, const QByteArray& original);
  // The old file (size, header) and the new one that replaces it.
  void compacted(const QString& name, qint64 oldSize, const QByteArray& oldHeader, qint64 newSize,
                 const QByteArray& newHeader);
  bool empty() const { return entries_.isEmpty(); }

  // Writes the journal and, when asked, flushes it and the folder to the disk: one flush of
  // the journal, one of the folder.
  void write(const QString& folder, bool syncToDisk) const;
  // The commit point. The removal is not flushed: should a power cut undo it, the next copy
  // finds every table as the block left it (they were all flushed before) and keeps the block.
  static void remove(const QString& folder);
  // Marks the journal under its name refused (and flushes it, when asked), before a block whose
  // commit failed is rolled back: no copy keeps that block later, even with every table
  // written.
  static void refuse(const QString& folder, bool syncToDisk);
  // Puts the tables back from this journal (the one just written), then removes it.
  void rollBack(const QString& folder, bool syncToDisk) const;

 private:
  QByteArray entries_;
};

}  // namespace store::detail
