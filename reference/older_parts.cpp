/*
 * Keeps the parts table and the lists of categories, brands and types, and names and writes the
 * photo files of parts. Each change tests and writes inside one db.write() and returns a refusal
 * to show, or nothing on success. References are trimmed but keep their case, while names being
 * added, renamed or tested by nameTaken() are also upper-cased. PartIndex remembers row numbers
 * between searches and checks a hit against the table before giving the row back.
 */
#include "reference/older_parts.h"

#include <algorithm>

#include <QDir>
#include <QSaveFile>

#include "shell/audit.h"
#include "store/text.h"

namespace reference {

namespace {

const QString kNotFound = QStringLiteral("   Code Pièce Introuvable   ");

QString keyOf(QStringView reference) { return reference.trimmed().toString(); }

// QString's own comparison goes by character code, not by locale, so a name starting with É comes
// after one starting with Z.
QStringList sorted(QStringList names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Names are trimmed before sorting, and duplicates stay: two rows with one name give two entries.
// Without keep, every row counts.
template <class Row>
QStringList namesOf(store::Database& db, QString Row::*name,
                    const std::function<bool(const Row&)>& keep = {}) {
  QStringList names;
  db.open<Row>().forEach({}, [&](qint64, const Row& r) {
    if (!keep || keep(r)) names << (r.*name).trimmed();
    return true;
  });
  return sorted(names);
}

// Only the wanted name is upper-cased here, so the test relies on names being stored in capitals,
// as addName() and renameName() write them.
template <class Row>
bool holds(store::Database& db, QString Row::*name, const QString& wanted) {
  return db.open<Row>().locate(store::where(name, store::trimmedUpper(wanted))).has_value();
}

// Changes every row that matches, not just the first. It opens no write of its own; renameName()
// calls it inside db.write().
template <class Row>
void rename(store::Database& db, QString Row::*name, const QString& from, const QString& to) {
  db.open<Row>().replaceWhere(store::where(name, from), [&](Row& r) { r.*name = to; });
}

}  // namespace

void PartIndex::build(store::Database& db) {
  rows_.clear();
  const auto parts = db.open<store::pce>();
  parts.forEach({}, [&](qint64 index, const store::pce& p) {
    const QString key = keyOf(p.cd_pce);
    // The first row of a repeated reference wins, so a later duplicate never replaces it in the
    // index.
    if (!rows_.contains(key)) rows_.insert(key, index);
    return true;
  });
  // Kept so that find() can tell that rows were added or removed since the build.
  size_ = parts.size();
}

std::optional<store::pce> PartIndex::find(store::Database& db, const QString& reference) {
  const QString key = keyOf(reference);
  if (key.isEmpty()) return std::nullopt;
  const auto parts = db.open<store::pce>();
  auto lookUp = [&]() -> std::optional<store::pce> {
    const auto it = rows_.constFind(key);
    // The bound is tested before at(), because a remembered row number may lie past the end of a
    // table that has shrunk.
    if (it == rows_.constEnd() || *it >= parts.size()) return std::nullopt;
    store::pce row = parts.at(*it);
    // The row may now hold another part; comparing its reference keeps find() from returning the
    // wrong one.
    if (keyOf(row.cd_pce) != key) return std::nullopt;
    return row;
  };
  // Limits a call to one rebuild: once the index is fresh, a miss is final.
  bool fresh = false;
  // An index built over 10 rows is rebuilt here when the table has 11. A change that leaves 10
  // rows gets past this test and is left to the row check in lookUp.
  if (size_ != parts.size()) {
    build(db);
    fresh = true;
  }
  if (auto found = lookUp()) return found;
  // A stale entry: rows moved under the index without changing its size.
  if (!fresh && rows_.contains(key)) {
    build(db);
    return lookUp();
  }
  return std::nullopt;
}

Verdict storeOlderPart(store::Database& db, const OlderPart& part) {
  store::pce row;
  row.cd_pce = keyOf(part.cd_pce);
  // Capitals matter beyond display: renameName() looks for the category in part rows by its
  // upper-cased form.
  row.lib_cat = store::trimmedUpper(part.lib_cat);
  row.lib_pce = store::trimmedUpper(part.lib_pce);
  row.lib_mrq = store::trimmedUpper(part.lib_mrq);
  row.lib_tpe = store::trimmedUpper(part.lib_tpe);
  row.cons_pce = part.cons_pce.trimmed();
  row.min_pce = part.min_pce;
  const Refusal taken{QStringLiteral("Information"),
                      QStringLiteral("   Code Pièce déja existe   ")};
  // A blank reference gets the same refusal as one already in the table.
  if (row.cd_pce.isEmpty()) return taken;
  return db.write([&]() -> Verdict {
    auto parts = db.open<store::pce>();
    if (parts.locate(store::where(&store::pce::cd_pce, row.cd_pce))) return taken;
    parts.append(row);
    return std::nullopt;
  });
}

// Only the name and the reserve change, on every row bearing the reference; the name is written as
// passed, without trimming or upper-casing.
Verdict changeOlderPart(store::Database& db, const QString& reference, const QString& name,
                        qint64 reserve) {
  const QString key = keyOf(reference);
  return db.write([&]() -> Verdict {
    const qint64 changed = db.open<store::pce>().replaceWhere(
        store::where(&store::pce::cd_pce, key), [&](store::pce& p) {
          p.lib_pce = name;
          p.min_pce = reserve;
        });
    if (key.isEmpty() || changed == 0) return Refusal{QStringLiteral("Information"), kNotFound};
    // Reached only when at least one row changed, so a refused change leaves no audit entry.
    shell::appendAudit(db, QStringLiteral("M-A-J Pièces "));
    return std::nullopt;
  });
}

Verdict deleteOlderPart(store::Database& db, const QString& reference) {
  const QString key = keyOf(reference);
  return db.write([&]() -> Verdict {
    // Must precede the deletion: a reference still present in stk keeps its part.
    if (db.open<store::stk>().locate(store::where(&store::stk::cd_pce, key))) {
      return Refusal{QStringLiteral("Attention"),
                     QStringLiteral("Supprission impossible pièce active")};
    }
    const qint64 removed =
        db.open<store::pce>().deleteWhere(store::where(&store::pce::cd_pce, key));
    if (key.isEmpty() || removed == 0) return Refusal{QStringLiteral("Information"), kNotFound};
    return std::nullopt;
  });
}

QStringList categories(store::Database& db) {
  return namesOf<store::cat>(db, &store::cat::lib_cat);
}

QStringList brandsOf(store::Database& db, const QString& category) {
  const QString wanted = category.trimmed();
  // Both sides are trimmed but case counts, so the category has to be given as it is stored.
  return namesOf<store::mrq>(db, &store::mrq::lib_mrq,
                             [&](const store::mrq& m) { return m.lib_cat.trimmed() == wanted; });
}

QStringList typesOf(store::Database& db, const QString& category, const QString& brand) {
  const QString c = category.trimmed();
  const QString b = brand.trimmed();
  return namesOf<store::tpe>(db, &store::tpe::lib_tpe, [&](const store::tpe& t) {
    return t.lib_cat.trimmed() == c && t.lib_mrq.trimmed() == b;
  });
}

std::vector<store::pce> partsByReference(store::Database& db) {
  std::vector<store::pce> parts = db.open<store::pce>().select();
  // Sorted through an index over the keys, so the rows themselves move once.
  std::vector<QStringView> keys;
  keys.reserve(parts.size());
  // These are views into the strings of parts, so parts must not change until the sort is done.
  // Trailing blanks are left out of the comparison.
  for (const auto& p : parts) keys.push_back(store::trimmedRight(p.cd_pce));
  std::vector<std::size_t> order(parts.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Works on positions: references B, A, A give the order 1, 2, 0. The stable sort keeps equal
  // references in table order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<store::pce> sorted;
  sorted.reserve(parts.size());
  for (const std::size_t i : order) sorted.push_back(std::move(parts[i]));
  return sorted;
}

QStringList oldNames(store::Database& db, NameList list) {
  switch (list) {
    case NameList::Types:
      return namesOf<store::tpe>(db, &store::tpe::lib_tpe);
    case NameList::Brands:
      return namesOf<store::mrq>(db, &store::mrq::lib_mrq);
    case NameList::Categories:
      // Categories leaves the switch for the return below, which also gives the function a result
      // on every path.
      break;
  }
  return categories(db);
}

bool nameTaken(store::Database& db, NameList list, const QString& name) {
  switch (list) {
    case NameList::Types:
      return holds(db, &store::tpe::lib_tpe, name);
    case NameList::Brands:
      return holds(db, &store::mrq::lib_mrq, name);
    case NameList::Categories:
      break;
  }
  return holds(db, &store::cat::lib_cat, name);
}

Refusal nameTakenRefusal(NameList list) {
  switch (list) {
    case NameList::Types:
      return {QStringLiteral("Information"), QStringLiteral("Type déja existe"), false};
    case NameList::Brands:
      return {QStringLiteral("Information"), QStringLiteral("Marque déja existe"), false};
    case NameList::Categories:
      break;
  }
  // The last value is the clearsEntry flag that NamePage::nameLeft() reads; it is true for
  // categories alone.
  return {QStringLiteral("Information"), QStringLiteral("   Catégorie déja existe   "), true};
}

Verdict addName(store::Database& db, NameList list, const QString& name) {
  const QString upper = store::trimmedUpper(name);
  if (upper.isEmpty()) return nameTakenRefusal(list);
  return db.write([&]() -> Verdict {
    // The page tested the name when its box was left, but the table may have changed since, so the
    // test is repeated inside the write.
    if (nameTaken(db, list, upper)) return nameTakenRefusal(list);
    switch (list) {
      case NameList::Types:
        // The new type carries no category or brand, so typesOf() does not list it under a named
        // pair.
        db.open<store::tpe>().append(store::tpe{upper, {}, {}});
        break;
      case NameList::Brands:
        db.open<store::mrq>().append(store::mrq{upper, {}});
        break;
      case NameList::Categories:
        db.open<store::cat>().append(store::cat{upper});
        break;
    }
    return std::nullopt;
  });
}

Verdict renameName(store::Database& db, NameList list, const QString& oldName,
                   const QString& newName) {
  const QString from = store::trimmedUpper(oldName);
  const QString to = store::trimmedUpper(newName);
  if (from.isEmpty() || to.isEmpty()) return nameTakenRefusal(list);
  return db.write([&]() -> Verdict {
    // A change of case alone is refused too: FILTRE to filtre gives FILTRE on both sides, which is
    // already in the list.
    if (nameTaken(db, list, to)) return nameTakenRefusal(list);
    switch (list) {
      case NameList::Types:
        rename(db, &store::tpe::lib_tpe, from, to);
        break;
      case NameList::Brands:
        rename(db, &store::mrq::lib_mrq, from, to);
        break;
      case NameList::Categories:
        // Brand, type and part rows each hold a copy of the category name. All four tables change
        // in the same write; a brand or type row left with the old name would drop out of
        // brandsOf() or typesOf() for the new one.
        rename(db, &store::cat::lib_cat, from, to);
        rename(db, &store::mrq::lib_cat, from, to);
        rename(db, &store::tpe::lib_cat, from, to);
        rename(db, &store::pce::lib_cat, from, to);
        break;
    }
    return std::nullopt;
  });
}

QString photoFileName(const QString& reference) {
  const QString key = keyOf(reference);
  if (key.isEmpty()) return {};
  const bool readable = std::all_of(key.begin(), key.end(), [](QChar c) {
    // Lower-case letters are left out on purpose of the test's range: ab becomes a hex name while
    // AB stays readable, so the two differ even on a file system that ignores case.
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
  });
  if (readable) return key + QStringLiteral(".jpg");
  // The reference a/1 has the UTF-8 bytes 61 2f 31 and gives ~612f31.jpg. No readable name can
  // contain the tilde, so the two forms cannot collide.
  return u'~' + QString::fromLatin1(key.toUtf8().toHex()) + QStringLiteral(".jpg");
}

QString photoPath(const QString& folder, const QString& reference) {
  const QString name = photoFileName(reference);
  if (name.isEmpty()) return {};
  return QDir(folder).filePath(QStringLiteral("catalogue/") + name);
}

bool writePhoto(const QString& folder, const QString& reference, const QByteArray& picture) {
  const QString target = photoPath(folder, reference);
  // An empty path means a blank reference. mkpath also succeeds when the folder already exists.
  if (target.isEmpty() || picture.isEmpty() || !QDir(folder).mkpath(QStringLiteral("catalogue"))) {
    return false;
  }
  QSaveFile out(target);
  // QSaveFile then fails to open when it cannot create its temporary file, instead of writing
  // straight over the existing photo.
  out.setDirectWriteFallback(false);
  // Returning before commit() discards the temporary file, so a short write leaves an earlier
  // photo as it was.
  if (!out.open(QIODevice::WriteOnly) || out.write(picture) != picture.size()) return false;
  return out.commit();
}

}  // namespace reference
