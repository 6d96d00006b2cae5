#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "reference/outcome.h"
#include "store/database.h"
#include "store/tables.h"

// The parts: their storing functions and the tests their window runs along its chain.
namespace reference {

// Whether a part other than `except` (trailing blanks ignored, case counting) bears the code
// once both are trimmed and upper-cased. `except` empty: any part.
bool partCodeTaken(store::Database& db, const QString& code, const QString& except = {});

// Appends the part: reference, name, brand, series, model and barcode trimmed and upper-cased,
// fuel kind and minimum stock as given. Refuses a blank reference and one in use.
Verdict storePart(store::Database& db, const store::pce& part);

// Gives every part row bearing `oldCode` the edited values and, last, the new reference, then
// carries that reference into every row of `stk`, `detacht`, `detvnt`, `detbon`, `bcmd`,
// `indis` and `detalimdpt` that bore `oldCode` (also when it is unchanged), moves the part's
// photo row to it unless the new reference has one already, and appends the audit row
// "M-A-J Pièces ". All in one write. Refuses a blank reference, one another part bears, and a
// part no longer there.
Verdict changePart(store::Database& db, const QString& oldCode, const store::pce& edited);

// Refused while any stock lot carries the reference, whatever its quantity. Otherwise every
// part row with it goes; its photo row and its name in `cat` stay.
Verdict deletePart(store::Database& db, const QString& code);

// The path of the part's photo: the first `tof` row of the reference; nothing when none.
std::optional<QString> partPhoto(store::Database& db, const QString& code);
// Sets the photo of the reference (trimmed, upper-cased): every `tof` row of it gets the path,
// or one row is appended when there is none.
void setPartPhoto(store::Database& db, const QString& code, const QString& path);

// One row of the parts window's list: the reference and the name as stored, and where the
// part stands in its table.
struct PartListRow {
  QString code;
  QString name;
  qint64 index = -1;
};
// The parts window's list in table order, narrowed by `which` (conditions on fields only):
// only the two fields it shows are decoded.
std::vector<PartListRow> partList(store::Database& db, const store::Filter<store::pce>& which = {});

// Appends to `cat` every non-blank part name that no `cat` row holds yet; returns how many.
int topUpPartNames(store::Database& db);
// The names of `cat`, once each, in ascending order, blanks left out.
QStringList partNames(store::Database& db);

// What the window tests as each box is left.
Verdict partCodeTest(store::Database& db, Mode mode, const QString& typed, const QString& loaded);
extern const QString kPartNotFound;
Refusal blankPartCode();

}  // namespace reference
