/*
 * Applies the rules of the parts to `pce` and to the tables that bear a part's reference. Storing
 * and changing first bring the row to its stored form, and both, like deleting, make their tests
 * inside the same write block as the change. An empty Verdict means done, a filled one carries the
 * refusal to show. The remaining functions keep the photo rows, read the list and bring `cat` up
 * to date with the names in use.
 */
#include "reference/parts.h"

#include <set>

#include "reference/table_help.h"
#include "shell/audit.h"
#include "store/keys.h"
#include "store/stored_field.h"
#include "store/text.h"

namespace reference {

namespace {

const QString kExists = QStringLiteral("   Code Pièce déja existe   ");
const QString kChanged = QStringLiteral("M-A-J Pièces ");

Refusal codeExists() { return keyRefusal(QStringLiteral("Information"), kExists); }

// The stored form of the upper-cased fields.
store::pce normalised(const store::pce& part) {
  // Starts from a copy, so fields not named below, such as min_pce, pass through unchanged. "
  // ab-12 " becomes "AB-12" as a reference, while cons_pce is trimmed but keeps its case.
  store::pce row = part;
  row.cd_pce = store::trimmedUpper(part.cd_pce);
  row.lib_pce = store::trimmedUpper(part.lib_pce);
  row.lib_mrq = store::trimmedUpper(part.lib_mrq);
  row.lib_tpe = store::trimmedUpper(part.lib_tpe);
  row.lib_cat = store::trimmedUpper(part.lib_cat);
  row.bar_pce = store::trimmedUpper(part.bar_pce);
  row.cons_pce = part.cons_pce.trimmed();
  return row;
}

}  // namespace

// The key test along the chain: a new reference must be free; a changed one must not be
// another part's.
Verdict partCodeTest(store::Database& db, Mode mode, const QString& typed, const QString& loaded) {
  // A blank reference passes here, so the box can be left empty; storePart() and changePart()
  // refuse it.
  if (store::trimmedUpper(typed).isEmpty()) return std::nullopt;
  const bool taken =
      mode == Mode::New ? partCodeTaken(db, typed) : partCodeTaken(db, typed, loaded);
  if (taken) return codeExists();
  return std::nullopt;
}

// Has external linkage only because the header declares it extern; a namespace-scope const is
// otherwise local to its file.
const QString kPartNotFound = QStringLiteral("   Code Pièce Introuvable   ");
Refusal blankPartCode() {
  return nameRefusal(QStringLiteral("Attention"), QStringLiteral("Code Pièce obligatoire"));
}

bool partCodeTaken(store::Database& db, const QString& code, const QString& except) {
  const QString wanted = store::trimmedUpper(code);
  return db.open<store::pce>()
      .locate(store::where(&store::pce::cd_pce, store::Compare::EqualIgnoringCase, wanted) &&
              store::matching<store::pce>([&](const store::pce& p) {
                // Skips the rows of the part being changed, so it may keep its own reference. The
                // search ignores case but same() does not: with `except` "AB-1", a row "AB-1" is
                // skipped while a row "ab-1" still makes the code taken.
                return except.isEmpty() || !store::same(p.cd_pce, except);
              }))
      .has_value();
}

Verdict storePart(store::Database& db, const store::pce& part) {
  const store::pce row = normalised(part);
  if (row.cd_pce.isEmpty()) return blankPartCode();
  return db.write([&]() -> Verdict {
    // Tested within the write block, whatever partCodeTest() answered earlier, since the reference
    // may have been taken in between.
    if (partCodeTaken(db, row.cd_pce)) return codeExists();
    db.open<store::pce>().append(row);
    return std::nullopt;
  });
}

Verdict changePart(store::Database& db, const QString& oldCode, const store::pce& edited) {
  const store::pce row = normalised(edited);
  if (row.cd_pce.isEmpty()) return blankPartCode();
  return db.write([&]() -> Verdict {
    if (partCodeTaken(db, row.cd_pce, oldCode)) return codeExists();
    // Assigns field by field to each row bearing the old code; a field not listed keeps its stored
    // value, whatever `edited` holds.
    const qint64 changed = db.open<store::pce>().replaceWhere(
        store::where(&store::pce::cd_pce, oldCode), [&](store::pce& p) {
          p.lib_cat = row.lib_cat;
          p.lib_pce = row.lib_pce;
          p.lib_mrq = row.lib_mrq;
          p.lib_tpe = row.lib_tpe;
          p.min_pce = row.min_pce;
          p.cons_pce = row.cons_pce;
          p.bar_pce = row.bar_pce;
          p.cd_pce = row.cd_pce;
        });
    // Deleted meanwhile: its lines must not be renamed to a part that does not exist.
    if (changed == 0) return keyRefusal(QStringLiteral("Information"), kPartNotFound);
    const QString& code = row.cd_pce;
    // The photo follows, unless one was already set for the new reference.
    if (!store::same(oldCode, code) && partPhoto(db, code)) {
      store::carryKey(db, store::Key::Part, oldCode, code, {store::tableName<store::tof>()});
    } else {
      store::carryKey(db, store::Key::Part, oldCode, code);
    }
    shell::appendAudit(db, kChanged);
    return std::nullopt;
  });
}

Verdict deletePart(store::Database& db, const QString& code) {
  return db.write([&]() -> Verdict {
    // One lot is enough to refuse, since its quantity is not looked at. A code that no part bears
    // deletes nothing and is not refused.
    if (db.open<store::stk>().locate(store::where(&store::stk::cd_pce, code))) {
      return keyRefusal(QStringLiteral("Attention"),
                        QStringLiteral("Supprission impossible pièce active"));
    }
    db.open<store::pce>().deleteWhere(store::where(&store::pce::cd_pce, code));
    return std::nullopt;
  });
}

std::optional<QString> partPhoto(store::Database& db, const QString& code) {
  const auto found = db.open<store::tof>().locate(store::where(&store::tof::cd_pce, code));
  if (!found) return std::nullopt;
  // A row with a blank path still gives a filled optional, so changePart() counts it as a photo
  // already set.
  return found->tof;
}

void setPartPhoto(store::Database& db, const QString& code, const QString& path) {
  const QString key = store::trimmedUpper(code);
  db.write([&] {
    auto photos = db.open<store::tof>();
    // Replacing comes first and its count decides: a row is appended only when none bore the key,
    // so repeated calls add no second one.
    const qint64 changed = photos.replaceWhere(store::where(&store::tof::cd_pce, key),
                                               [&](store::tof& t) { t.tof = path; });
    if (changed == 0) photos.append(store::tof{key, path});
  });
}

std::vector<PartListRow> partList(store::Database& db, const store::Filter<store::pce>& which) {
  std::vector<PartListRow> rows;
  const auto parts = db.open<store::pce>();
  rows.reserve(static_cast<std::size_t>(parts.size()));
  // The callback may read only the two fields listed here; showing another one means adding its
  // offset to the list.
  parts.forEachOnly(
      which, {store::memberOffset(&store::pce::cd_pce), store::memberOffset(&store::pce::lib_pce)},
      [&](qint64 i, const store::pce& p) {
        rows.push_back({p.cd_pce, p.lib_pce, i});
        return true;
      });
  return rows;
}

// Works in two passes: a read that collects the names `cat` lacks, then, only if there are some, a
// write that checks them against `cat` again.
int topUpPartNames(store::Database& db) {
  // The names compared on their stored bytes without trailing blanks, which is how same()
  // compares the texts: only a name `cat` lacks is decoded.
  const auto knownNames = [&] {
    store::StoredKeys known;
    const auto names = db.open<store::cat>();
    const store::StoredField name(names, &store::cat::lib_cat);
    names.forEachStored([&](qint64, const char* record) {
      known.add(name.text(record));
      return true;
    });
    return known;
  };
  // Read outside the write block: most openings find none missing and write nothing.
  std::vector<QString> missing = db.read([&] {
    store::StoredKeys known = knownNames();
    std::vector<QString> names;
    const auto parts = db.open<store::pce>();
    const store::StoredField name(parts, &store::pce::lib_pce);
    parts.forEachStored([&](qint64, const char* record) {
      const std::string_view bytes = name.text(record);
      if (known.find(bytes) != store::StoredKeys::npos) return true;
      // Added before the blank test, so each distinct name is decoded once, blank ones included.
      // With `cat` empty, the part names "FILTRE", "FILTRE  " and "" yield the single missing name
      // "FILTRE".
      known.add(bytes);
      const QString text = name.string(record);
      if (!text.trimmed().isEmpty()) names.push_back(store::trimmedRight(text).toString());
      return true;
    });
    return names;
  });
  if (missing.empty()) return 0;
  return db.write([&] {
    // Another workstation may have added some of them meanwhile.
    std::set<QString> known;
    auto names = db.open<store::cat>();
    names.forEach({}, [&](qint64, const store::cat& c) {
      known.insert(store::trimmedRight(c.lib_cat).toString());
      return true;
    });
    int added = 0;
    for (const QString& name : missing) {
      // insert() reports false for a name already there, which covers both a row added meanwhile
      // and a repeat within `missing`. The count returned can therefore be lower than the number
      // found missing.
      if (!known.insert(name).second) continue;
      names.append(store::cat{name});
      ++added;
    }
    return added;
  });
}

QStringList partNames(store::Database& db) {
  // The set removes repeats and sorts by character code, not by French rules: "Écrou" comes after
  // "ZINC". Only trailing blanks are cut, so " FILTRE" and "FILTRE" remain two names.
  std::set<QString> names;
  db.open<store::cat>().forEach({}, [&](qint64, const store::cat& c) {
    const QString name = store::trimmedRight(c.lib_cat).toString();
    if (!name.trimmed().isEmpty()) names.insert(name);
    return true;
  });
  return QStringList(names.begin(), names.end());
}

}  // namespace reference
