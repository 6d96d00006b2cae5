#pragma once

#include <QString>

#include "store/storage.h"

// The figures derived from a table's records (balances, highest numbers, maps from a key to the
// records holding it) kept from one run of the program to the next, so that the first document
// of a day does not read the large tables whole again.
//
// They are written when the program closes the data folder, one file per table, in a folder of
// this user's own (never in the shared data folder), and read back when the table is opened. A
// file is used only when it was written by this very build of the program, passes its checks,
// and describes the table as it is now: the same file, fields and change stamp, the records it
// covered all there, and changed since only by appended records, which are then folded in as
// between two blocks. Anything else (another copy rewrote or compacted the table, another
// program wrote it, the file is damaged or cut short) leaves the figures to be made again from
// the records. The files are a cache: losing them loses nothing.
namespace store {

// Where this user keeps the figures of the data folder `dataFolder`: under the user's cache
// folder, one folder per data folder.
QString keptFiguresFolder(const QString& dataFolder);

namespace detail {

class KeptFigures {
 public:
  // `folder`: where the files are kept; empty, none is read or written.
  explicit KeptFigures(QString folder) : folder_(std::move(folder)) {}

  // Gives `file` the figures kept for it when they still hold.
  void restore(DbfFile& file) const;
  // Writes the figures `file` holds now (outside any block).
  void save(const DbfFile& file) const;

 private:
  QString pathOf(const DbfFile& file) const;
  QString folder_;
};

}  // namespace detail
}  // namespace store
