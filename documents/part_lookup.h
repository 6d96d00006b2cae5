#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QHash>

#include <QString>

#include "store/table.h"
#include "store/tables.h"

// Finding the part of a document line, and what the line entry shows of it.
namespace documents {

// The first part whose code, trimmed and upper-cased, equals the typed text trimmed and
// upper-cased; nothing for a blank text.
std::optional<store::pce> partByCode(const store::Table<store::pce>& parts, const QString& typed);
// The parts of a document's codes, reached through the kept map of `pce` by code (only the
// parts wanted are read): for each code, the part partByCode would give.
class PartsByCode {
 public:
  PartsByCode(const store::Table<store::pce>& parts, const std::vector<QString>& codes);
  // Nothing for a code none of the parts bears, or a blank one.
  const store::pce* find(const QString& code) const;

 private:
  QHash<QByteArray, store::pce> found_;
};
// The first part whose barcode, trimmed, equals the typed text trimmed (case counts);
// nothing for a blank text.
std::optional<store::pce> partByBarcode(const store::Table<store::pce>& parts,
                                        const QString& typed);

// "NAME  POUR : BRAND  SERIE :SERIES  MODEL : MODEL", each value trimmed: the description of a
// part just found.
QString partDescription(const store::pce& part);
// "NAME  POUR  MODEL  BRAND  SERIES": the description of a line taken back from the grid.
QString lineDescription(const store::pce& part);

}  // namespace documents
