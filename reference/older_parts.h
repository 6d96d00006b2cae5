#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

#include "reference/outcome.h"
#include "store/database.h"
#include "store/tables.h"

// The rules of the older parts window: parts known by their reference as typed (case counts),
// and the categories, brands and types of its cascaded lists. Here `cat` is the category list
// and `pce.lib_cat` a part's category, the very fields the current parts window reads as part
// names and model: that is how the stored files are shared.
namespace reference {

// The parts by reference (trimmed, case counting), built once from `pce`. A look-up checks the
// row it finds against the table, and the index is built again when the table changed under it.
class PartIndex {
 public:
  void build(store::Database& db);
  std::optional<store::pce> find(store::Database& db, const QString& reference);

 private:
  QHash<QString, qint64> rows_;
  qint64 size_ = -1;
};

// A new part of the older window: the reference as typed (blanks at both ends removed, case
// kept), category, name, brand and type upper-cased, the fuel kind and reserve as given, no
// barcode. Refused when the reference is blank or a part bears it exactly; no audit row.
struct OlderPart {
  QString cd_pce, lib_cat, lib_pce, lib_mrq, lib_tpe, cons_pce;
  qint64 min_pce = 0;
};
Verdict storeOlderPart(store::Database& db, const OlderPart& part);

// Every part bearing the reference gets the name as typed and the reserve; then the audit row
// "M-A-J Pièces ". Refused ("   Code Pièce Introuvable   ") when none bears it any more.
Verdict changeOlderPart(store::Database& db, const QString& reference, const QString& name,
                        qint64 reserve);

// Refused while a stock lot bears the reference; otherwise every part bearing it goes. No
// audit row; the photo file stays.
Verdict deleteOlderPart(store::Database& db, const QString& reference);

// The lists of the parts page: the categories of `cat` in ascending order; the brands of `mrq`
// under a category, and the types of `tpe` under a category and brand (trimmed equality), in
// ascending order, one entry per row.
QStringList categories(store::Database& db);
QStringList brandsOf(store::Database& db, const QString& category);
QStringList typesOf(store::Database& db, const QString& category, const QString& brand);

// Every part in ascending reference order, sorted once: the rows of "Liste_Pièces".
std::vector<store::pce> partsByReference(store::Database& db);

// The three name lists of their own pages.
enum class NameList { Types, Brands, Categories };
// Their names in ascending order, one entry per row.
QStringList oldNames(store::Database& db, NameList list);
// Whether a row holds the name upper-cased (trailing blanks ignored).
bool nameTaken(store::Database& db, NameList list, const QString& name);
// Appends the name upper-cased, other fields blank. Refused when blank or taken.
Verdict addName(store::Database& db, NameList list, const QString& name);
// Every row bearing the old name upper-cased gets the new one upper-cased; for a category, in
// `cat`, `mrq`, `tpe` and `pce` in one write. Refused when the new name is blank or taken.
Verdict renameName(store::Database& db, NameList list, const QString& oldName,
                   const QString& newName);
// The message a taken name gets on its page.
Refusal nameTakenRefusal(NameList list);

// The photo file of a reference in `catalogue/`: "<ref>.jpg" for a trimmed reference of
// capitals, digits, "-" and "_"; any other one is spelt in hexadecimal after a "~", so the name
// never leaves the folder and no two references share one, even compared without case. Empty
// for a blank reference.
QString photoFileName(const QString& reference);
// <folder>/catalogue/<photoFileName>; empty for a blank reference.
QString photoPath(const QString& folder, const QString& reference);
// Writes the picture's bytes into `catalogue/` under `folder` (made when missing) as the
// reference's photo: to a temporary file there, then renamed over its earlier photo. False,
// and nothing changed, when anything fails.
bool writePhoto(const QString& folder, const QString& reference, const QByteArray& picture);

}  // namespace reference
