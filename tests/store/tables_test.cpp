/*
 * Checks the declared tables against fixed expectations and against real files in a temporary
 * folder. store::forEachDataTable drives most of it: it calls a templated lambda with each table's
 * row type and name, and allFields() uses it to collect the declared field lists that fieldOf()
 * searches. The shape tests compare those declarations alone and touch no file. The creation and
 * round-trip tests each make their own folder and Database, and run createDataTables() before any
 * table is opened. extremeValue() derives test data from a field's kind, width and decimals, so a
 * changed declaration changes the data with it.
 */
#include "store/tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include <QDir>

#include "store/database.h"
#include "store/error.h"
#include "tests/support/temp_folder.h"

using store::Database;
using store::Decimal;
using store::FieldDef;
using store::FieldKind;
using store::Fields;
using store::Record;
using store::Value;
using testing_support::TempFolder;

namespace {

// Every table's field list, by name.
const std::map<QString, Fields>& allFields() {
  // Built once, on the first call, and then shared by the tests that look fields up. Being a
  // std::map, it is walked in table-name order, which decides the table that comes first in
  // ASharedFieldHasOneShapeInEveryTable.
  static const std::map<QString, Fields> fields = [] {
    std::map<QString, Fields> all;
    store::forEachDataTable(
        [&]<class Row>(const QString& name) { all.emplace(name, Row::schema().fields()); });
    return all;
  }();
  return fields;
}

// Gives nullopt for an unknown table as well as for an unknown field, so a misspelt name in a case
// list has to be asserted on before the result is dereferenced.
std::optional<FieldDef> fieldOf(const QString& table, const QString& field) {
  const auto t = allFields().find(table);
  if (t == allFields().end()) return std::nullopt;
  for (const auto& f : t->second) {
    if (f.name == field) return f;
  }
  return std::nullopt;
}

std::string describe(const FieldDef& f) {
  // The kind is printed as the character whose code its enumerator holds, followed by width and
  // decimals, so two shapes can be told apart in a failure message.
  return QStringLiteral("%1 %2(%3,%4)")
      .arg(f.name)
      .arg(QChar(static_cast<char>(f.kind)))
      .arg(f.width)
      .arg(f.decimals)
      .toStdString();
}

std::string describe(const Value& v) {
  if (const auto* s = std::get_if<QString>(&v)) return "\"" + s->toStdString() + "\"";
  if (const auto* d = std::get_if<Decimal>(&v)) return d->toString().toStdString();
  if (const auto* d = std::get_if<QDate>(&v)) return d->toString(Qt::ISODate).toStdString();
  // The last alternative is fetched with std::get, which throws if a new type joins Value without
  // a branch here. Milliseconds are printed because the largest DateTime ends in .999, and a loss
  // there would otherwise not show.
  return std::get<QDateTime>(v).toString(Qt::ISODateWithMs).toStdString();
}

// Gives 1 for n = 0, which makes the fraction in extremeValue() come out as 0 for a field without
// decimals.
Decimal power10(int n) {
  Decimal p(1);
  for (int i = 0; i < n; ++i) p = p * Decimal(10);
  return p;
}

// The largest (or, when `lowest`, the most negative) value a field holds, made different for
// each column so that two columns bound to one member cannot both read back right.
Value extremeValue(const FieldDef& f, int column, bool lowest) {
  switch (f.kind) {
    case FieldKind::Text: {
      // Fills the whole width with an accented letter that takes one byte in CP1252, so characters
      // and bytes agree. The first letter then marks the column: A for column 0, B for column 1,
      // back to A at column 26.
      QString s(f.width, lowest ? QChar(u'ÿ') : QChar(u'é'));
      s[0] = QChar(u'A' + column % 26);
      return s;
    }
    case FieldKind::Number: {
      // The width counts the decimal point too. A 12,2 field has 12 - 3 = 9 whole digits, so
      // column 0 gets 1000000000 - 1 + 0.99 = 999999999.99, which is exactly 12 characters.
      const int whole = f.width - (f.decimals > 0 ? f.decimals + 1 : 0);
      const Decimal fraction =
          Decimal::fromUnits(power10(f.decimals).toWhole() - 1, f.decimals);  // .99...
      if (lowest) {
        if (whole < 2) return Decimal(0);  // no room for the sign
        // The minus sign takes one of the whole positions, so a 12,2 field goes down to
        // -99999999.99 and a 4,0 field to -999. The amount taken off stays within 1 to 9, so even
        // a power of 10 leaves at least 1 before the fraction.
        return -(power10(whole - 1) - Decimal(1 + column % 9) + fraction);
      }
      return power10(whole) - Decimal(1 + column % 9) + fraction;
    }
    case FieldKind::Date:
      // column % 28 keeps the day between 1 and 28 when counting up and between 31 and 4 when
      // counting down in December, so the date is valid for any column.
      return lowest ? QDate(1, 1, 1 + column % 28) : QDate(9999, 12, 31 - column % 28);
    case FieldKind::DateTime:
      // The upper value ends at 23:59:59.999, so the time of day has to survive down to the
      // millisecond.
      return lowest ? QDateTime(QDate(1900, 1, 1 + column % 28), QTime(0, 0))
                    : QDateTime(QDate(2099, 12, 31 - column % 28), QTime(23, 59, 59, 999));
  }
  return {};
}

TEST(DataTables, CreatesEveryTableEmptyAndEachOpensWithItsRow) {
  TempFolder folder;
  Database db(folder.path(), Database::Options{false});
  store::createDataTables(db);

  const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.dbf")}, QDir::Files);
  // The 37 tables of resetTables() and the accounts table, usr.
  EXPECT_EQ(files.size(), 38);
  std::set<QString> created;
  // Drops the four characters of ".dbf" to leave the table's name.
  for (const auto& f : files) created.insert(f.chopped(4));

  std::set<QString> opened;
  store::forEachDataTable([&]<class Row>(const QString& name) {
    EXPECT_TRUE(created.count(name)) << name.toStdString();
    EXPECT_EQ(db.open<Row>(name).size(), 0) << name.toStdString();
    opened.insert(name);
  });
  // Comparing the sets catches both directions: a file that no row type opens, and a row type
  // whose file was not created.
  EXPECT_EQ(opened, created);

  // A second run finds the tables there and refuses rather than overwrite a data folder.
  EXPECT_THROW(store::createDataTables(db), store::StoreError);
}

TEST(DataTables, ResetListsEveryTableButTheAccountsInItsOrder) {
  // Compared as a vector, so a moved name fails as much as a missing one. The order is not quite
  // alphabetical: detvnt stands before detalimdpt. A new data table has to be added here and to
  // the file count of 38 above.
  const std::vector<QString> expected = {
      "acht",   "alimcpt", "alimdpt", "bcmd",   "cat",     "chcln",  "cln",        "code",
      "cpt",    "crdbnq",  "crdcln",  "crdfrn", "detacht", "detvnt", "detalimdpt", "detcrdbnq",
      "dpt",    "emp",     "esp",     "frn",    "frs",     "indis",  "mrq",        "nbcmd",
      "payemp", "payrpr",  "pce",     "reg",    "rpr",     "stk",    "tpe",        "vnt",
      "chfrn",  "immo",    "tof",     "bon",    "detbon"};
  EXPECT_EQ(store::resetTables(), expected);
}

TEST(DataTables, FieldsWhoseShapeIsFixed) {
  using K = FieldKind;
  // Width is the full number of positions, point included: 14,2 leaves 11 digits before the point,
  // and 5,2 leaves two, for at most 99.99.
  struct Case {
    const char* table;
    const char* field;
    FieldKind kind;
    int width;
    int decimals;
  } cases[] = {
      // Part codes, as the parts master holds them, wherever a part is named.
      {"pce", "cd_pce", K::Text, 20, 0},
      {"stk", "cd_pce", K::Text, 20, 0},
      {"detacht", "cd_pce", K::Text, 20, 0},
      {"detvnt", "cd_pce", K::Text, 20, 0},
      {"detbon", "cd_pce", K::Text, 20, 0},
      {"bcmd", "cd_pce", K::Text, 20, 0},
      {"indis", "cd_pce", K::Text, 20, 0},
      {"detalimdpt", "cd_pce", K::Text, 20, 0},
      {"pce", "bar_pce", K::Text, 20, 0},
      // Document lines: 4-digit quantities, 12-position prices, 5-position discounts.
      {"detacht", "qte", K::Number, 4, 0},
      {"detacht", "pu", K::Number, 12, 2},
      {"detacht", "rem", K::Number, 5, 2},
      {"detvnt", "qte", K::Number, 4, 0},
      {"detvnt", "pu", K::Number, 12, 2},
      {"detvnt", "rem", K::Number, 5, 2},
      {"detvnt", "bc", K::Text, 20, 0},
      {"detbon", "lib_pce", K::Text, 20, 0},
      {"detbon", "qte", K::Number, 4, 0},
      {"detbon", "pu", K::Number, 12, 2},
      {"detbon", "rem", K::Number, 5, 2},
      {"stk", "pu", K::Number, 12, 2},
      {"stk", "pv", K::Number, 12, 2},
      {"stk", "date", K::Date, 8, 0},
      // Money: 11 digits before the point.
      {"acht", "mont_acht", K::Number, 14, 2},
      {"acht", "av_acht", K::Number, 14, 2},
      {"vnt", "mont_vnt", K::Number, 14, 2},
      {"bon", "mont_bon", K::Number, 14, 2},
      {"reg", "mont", K::Number, 14, 2},
      {"chfrn", "mont_chfrn", K::Number, 14, 2},
      {"chcln", "mont_chcln", K::Number, 14, 2},
      {"payemp", "mont", K::Number, 14, 2},
      {"frs", "mont", K::Number, 14, 2},
      {"crdbnq", "ech", K::Number, 14, 2},
      {"immo", "val", K::Number, 14, 2},
      {"bcmd", "pu", K::Number, 14, 2},
      {"nbcmd", "mont_bcmd", K::Number, 14, 2},
      {"emp", "sal_emp", K::Number, 8, 2},
      {"rpr", "sal_rpr", K::Number, 8, 2},
      // Numbers the windows give a number of digits.
      {"nbcmd", "num_bcmd", K::Number, 11, 0},
      {"bcmd", "qte", K::Number, 10, 0},
      {"crdbnq", "per", K::Number, 9, 0},
      {"payrpr", "an", K::Number, 4, 0},
      {"payemp", "an", K::Number, 4, 0},
      {"detcrdbnq", "an", K::Number, 4, 0},
      // Identifiers and names.
      {"acht", "id_frn", K::Text, 20, 0},
      {"vnt", "id_cln", K::Text, 20, 0},
      {"bon", "cin_rpr", K::Text, 20, 0},
      {"bon", "bc", K::Text, 20, 0},
      {"chfrn", "num_chfrn", K::Text, 20, 0},
      {"payemp", "cin_emp", K::Text, 20, 0},
      {"emp", "nom_emp", K::Text, 60, 0},
      {"rpr", "nom_rpr", K::Text, 60, 0},
      {"cpt", "lib_cpt", K::Text, 60, 0},
      {"code", "prod", K::Text, 20, 0},
      // Accounts and the audit journal.
      {"usr", "user", K::Text, 20, 0},
      {"usr", "login", K::Text, 20, 0},
      {"usr", "pwd", K::Text, 128, 0},
      {"esp", "date", K::DateTime, 8, 0},
  };
  for (const auto& c : cases) {
    const auto f = fieldOf(QString::fromLatin1(c.table), QString::fromLatin1(c.field));
    // ASSERT rather than EXPECT, since the next lines dereference f. A missing field therefore
    // ends the test and the cases after it are not compared.
    ASSERT_TRUE(f) << c.table << "." << c.field;
    const FieldDef want{QString::fromLatin1(c.field), c.kind, c.width, c.decimals};
    EXPECT_EQ(*f, want) << c.table << ": " << describe(*f) << ", expected " << describe(want);
  }
}

// A field that carries another table's key, or a shared kind of value, has the same shape
// wherever it stands; only the quantity, price and part name of the line tables and the audit
// journal's date and time differ by design.
TEST(DataTables, ASharedFieldHasOneShapeInEveryTable) {
  // These names really do vary: qte is 4 wide in detacht but 10 in bcmd, pu is 12,2 in stk but
  // 14,2 in bcmd, and date is a Date in stk but a DateTime in esp. FieldsWhoseShapeIsFixed pins
  // those shapes table by table instead.
  const std::set<QString> differByDesign = {"qte", "pu", "lib_pce", "date"};
  std::map<QString, std::pair<QString, FieldDef>> first;
  for (const auto& [table, fields] : allFields()) {
    for (const auto& f : fields) {
      if (differByDesign.count(f.name)) continue;
      // The first table to use a name sets the shape for it, and emplace leaves that entry alone
      // when the name comes again. So mont in reg is compared with mont from frs or from a table
      // still earlier in name order.
      const auto [it, added] = first.emplace(f.name, std::make_pair(table, f));
      if (!added) {
        EXPECT_EQ(f, it->second.second)
            << table.toStdString() << " " << describe(f) << " vs " << it->second.first.toStdString()
            << " " << describe(it->second.second);
      }
    }
  }
  // Values copied between fields of other names.
  struct Link {
    // The value goes from fromTable.fromField into table.field, so the order of the pairs matters
    // to the width check.
    const char* table;
    const char* field;
    const char* fromTable;
    const char* fromField;
  } links[] = {
      {"alimdpt", "resp", "emp", "nom_emp"},  {"nbcmd", "nom_frn", "frn", "nom_frn"},
      {"bcmd", "lib_pce", "pce", "lib_pce"},  {"cat", "lib_cat", "pce", "lib_pce"},
      {"detcrdbnq", "moi", "payemp", "mois"},
  };
  for (const auto& l : links) {
    const auto to = fieldOf(QString::fromLatin1(l.table), QString::fromLatin1(l.field));
    const auto from = fieldOf(QString::fromLatin1(l.fromTable), QString::fromLatin1(l.fromField));
    ASSERT_TRUE(to && from) << l.table << "." << l.field;
    EXPECT_EQ(to->kind, from->kind) << l.table << "." << l.field;
    // A wider target loses nothing, so only a narrower one fails. alimdpt.resp, for example, needs
    // at least the 60 characters of emp.nom_emp.
    EXPECT_GE(to->width, from->width)
        << l.table << "." << l.field << " cannot hold " << l.fromTable << "." << l.fromField;
  }
}

// The longest texts the windows form into a label or remark field must fit it whole.
TEST(DataTables, LabelFieldsHoldTheLongestTextsWritten) {
  const auto width = [](const char* table, const char* field) {
    return fieldOf(QString::fromLatin1(table), QString::fromLatin1(field))->width;
  };
  // The fillers take their length from the source field's declared width, so widening a name field
  // lengthens the texts below and shows when the label field has to grow too. With the 60
  // characters of lib_cpt, the first text is 28 + 60 + 5 + 10 = 103 long, which reg.lib must hold.
  const QString name(width("cpt", "lib_cpt"), u'N');
  const QString supplier(width("frn", "nom_frn"), u'F');
  const QString representative(width("rpr", "nom_rpr"), u'R');
  const QString expense(width("frs", "lib_frs"), u'E');
  const QString cheque(width("chfrn", "num_chfrn"), u'9');
  const QString saleNumber(width("vnt", "num_vnt"), u'9');
  const QString amount = QStringLiteral("100000000000");  // an 11-digit total rounded up
  const QString day = QStringLiteral("31/12/2026");
  struct Case {
    const char* table;
    const char* field;
    QString text;
  } cases[] = {
      {"reg", "lib", "Virsement depuis le compte  " + name + " du: " + day},
      {"reg", "lib", "Frais : " + expense},
      {"reg", "lib", "Frais compte : " + name},
      {"reg", "lib", "Débit Chèque N°   : " + cheque + " Pour: " + supplier},
      {"reg", "lib", "Recette représentant : " + representative},
      {"reg", "lib", "Paiement échéance crédit banque  Mois SEPTEMBRE 2026"},
      {"chfrn", "obs", "Chèque contre Frais  " + expense},
      {"payrpr", "obs",
       "Commision sur Facture N°: " + saleNumber + "  d'un montant de : " + amount +
           "  avec taux de: 100%"},
      {"crdcln", "obs", "Régularisation de la facture N°: " + saleNumber},
      {"esp", "action", "Frais : " + expense},
      {"payemp", "mois", QStringLiteral("SEPTEMBRE")},
      {"detcrdbnq", "moi", QStringLiteral("SEPTEMBRE")},
      {"cpt", "vnt_cpt", QStringLiteral("NUMERAIRE")},
      {"pce", "cons_pce", QStringLiteral("STANDARD")},
      {"dpt", "tpe_dpt", QStringLiteral("MOBILE")},
      {"usr", "user", QStringLiteral("ADMINISTRATEUR")},
  };
  for (const auto& c : cases) {
    // QString reads these literals as UTF-8 and counts an accented letter as one character, so é
    // uses one position of the width and not two.
    EXPECT_LE(c.text.size(), width(c.table, c.field))
        << c.table << "." << c.field << ": " << c.text.toStdString();
  }
}

// Each row type reads back, member by member, the widest values its fields hold, and writes
// them again unchanged.
TEST(DataTables, EveryRowTypeRoundTripsItsWidestValues) {
  TempFolder folder;
  Database db(folder.path(), Database::Options{false});
  store::createDataTables(db);

  store::forEachDataTable([&]<class Row>(const QString& name) {
    // Adds the table's name to failures inside this call, since the same assertions run for every
    // table.
    SCOPED_TRACE(name.toStdString());
    const auto& columns = Row::schema().columns();
    const auto fields = std::make_shared<const Fields>(Row::schema().fields());
    std::vector<std::vector<Value>> extremes;
    // Row 0 gets the largest values and row 1 the lowest, and extremes keeps that order for both
    // comparisons below.
    for (bool lowest : {false, true}) {
      std::vector<Value> values;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        values.push_back(extremeValue(columns[i].def, static_cast<int>(i), lowest));
      }
      extremes.push_back(std::move(values));
    }

    auto records = db.openRecords(name);
    db.write([&] {
      for (const auto& values : extremes) {
        Record r(fields);
        // Values are placed by position, so they must stand in the schema's column order, as the
        // loop above builds them.
        r.values() = values;
        records.append(r);
      }
    });

    auto typed = db.open<Row>(name);
    // ASSERT returns from the lambda only, so a table that fails here is left while the remaining
    // ones are still tested.
    ASSERT_EQ(typed.size(), 2);
    std::vector<Row> rows = {typed.at(0), typed.at(1)};
    for (std::size_t row = 0; row < rows.size(); ++row) {
      for (std::size_t i = 0; i < columns.size(); ++i) {
        // get() reads the member the column is bound to. If two columns shared one member, the
        // later one would overwrite the earlier, and the earlier would read back the other's
        // value.
        EXPECT_EQ(columns[i].get(rows[row]), extremes[row][i])
            << columns[i].def.name.toStdString() << ": " << describe(columns[i].get(rows[row]))
            << ", expected " << describe(extremes[row][i]);
      }
    }
    db.write([&] {
      for (const auto& r : rows) typed.append(r);
    });
    // The handle opened before the typed appends must see them: two plain records and two typed
    // ones.
    ASSERT_EQ(records.size(), 4);
    for (std::size_t row = 0; row < 2; ++row) {
      // Rows 0 and 1 are the plain records, so the typed copies stand at 2 and 3 and are matched
      // with extremes 0 and 1.
      EXPECT_EQ(records.at(static_cast<qint64>(row) + 2).values(), extremes[row]) << row;
    }
  });
}

}  // namespace
