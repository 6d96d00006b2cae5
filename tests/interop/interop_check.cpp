// Our side of the checks against two independent dBASE programs, driven by the Python scripts
// beside this file:
//   interop_check write DIR   writes DIR/ours.dbf, and DIR/ours.json with the values meant
//   interop_check read DIR    opens DIR/theirs.dbf (written by python3-dbf) and checks it
//                             against DIR/theirs.json
// Exits 0 when all is well, 1 with one line per difference otherwise.

#include <cstdio>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "store/clock.h"
#include "store/database.h"
#include "store/error.h"

using store::Database;
using store::Decimal;
using store::FieldKind;
using store::Fields;
using store::Value;

namespace {

// Every field kind, and the widths the system uses most.
struct ours {
  // The members are declared in the order writeOurs lists them when it builds a row with a braced
  // list. Swapping two of the same type, such as code and label, would still compile and put the
  // values in the wrong columns.
  QString code;
  QString label;
  qint64 qty = 0;
  qint64 num = 0;
  Decimal price;
  Decimal mont;
  Decimal pct;
  QDate day;
  QDateTime stamp;

  // Built once, on the first call, and returned by reference afterwards. writeOurs also copies the
  // field list from here into ours.json, so a column changed here changes the description the
  // other program gets.
  static const store::Schema<ours>& schema() {
    static const store::Schema<ours> s{
        store::text("code", &ours::code, 20),        store::text("label", &ours::label, 60),
        store::number("qty", &ours::qty, 4),         store::number("num", &ours::num, 10),
        store::number("price", &ours::price, 12, 2), store::number("mont", &ours::mont, 14, 2),
        store::number("pct", &ours::pct, 5, 2),      store::date("day", &ours::day),
        store::dateTime("stamp", &ours::stamp)};
    return s;
  }
};

// The table write_theirs.py makes with python3-dbf.
struct theirs {
  QString code;
  QString libelle;
  qint64 qte = 0;
  Decimal prix;
  Decimal solde;
  qint64 num = 0;
  QDate jour;

  // The columns must stand in the same order as "fields" in theirs.json, because compareRows pairs
  // the values of a typed row with the fields by position.
  static const store::Schema<theirs>& schema() {
    static const store::Schema<theirs> s{store::text("code", &theirs::code, 20),
                                         store::text("libelle", &theirs::libelle, 60),
                                         store::number("qte", &theirs::qte, 4),
                                         store::number("prix", &theirs::prix, 12, 2),
                                         store::number("solde", &theirs::solde, 14, 2),
                                         store::number("num", &theirs::num, 10),
                                         store::date("jour", &theirs::jour)};
    return s;
  }
};

// Values as literals, so that what the other program must read does not come from our codec.
// Empty day or stamp: the empty date.
struct OurCase {
  // Numbers stay text all the way into the JSON, so "-0.50" is passed on as written and never goes
  // through a double.
  const char* code;
  const char* label;
  const char* qty;
  const char* num;
  const char* price;
  const char* mont;
  const char* pct;
  const char* day;
  const char* stamp;
};

// The first two rows push the numbers to their full width, where the sign and the point count too:
// "999999999.99" and "-99999999.99" both take the 12 places of price. The third holds empty texts
// and zeros, the last small fractions and very early dates. A label of "é" also shows a width
// counted in UTF-8 bytes, since each takes two there and one in Windows-1252.
const OurCase kOurCases[] = {
    {"Chèque", "N° 12 – été, œuvre, « 5 € » à Fès", "9999", "9999999999", "999999999.99",
     "99999999999.99", "99.99", "2026-03-05", "2026-03-05T23:59:58.999"},
    // every character Windows-1252 has between 0x80 and 0x9F, then some of 0xA0..0xFF
    {" lead", "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡°²ÀÇÉÎÔÙàâçèéêëîïôöùûüÿ", "-999", "-999999999",
     "-99999999.99", "-9999999999.99", "-9.99", "", ""},
    {"", "", "0", "0", "0", "0", "0", "2000-02-29", "2000-02-29T12:00:00.001"},
    {"XXXXXXXXXXXXXXXXXXXX", "éééééééééééééééééééééééééééééééééééééééééééééééééééééééééééé", "1",
     "1", "0.05", "-0.50", "-0.01", "0001-01-01", "1900-01-01T00:00:00.000"},
};

// Used both for the clock during the write and for "updated" in ours.json, so the two cannot drift
// apart.
const QDate kUpdated(2026, 3, 5);

QString u8(const char* text) { return QString::fromUtf8(text); }

// A text that does not parse throws instead of becoming 0, which could pass for a real value; main
// turns the exception into exit status 1.
Decimal number(const char* text) {
  const auto value = Decimal::parse(u8(text));
  if (!value) throw store::StoreError(QStringLiteral("nombre illisible : %1").arg(u8(text)));
  return *value;
}

// An empty literal becomes JSON null, the same sign for a blank field that expectedValue
// understands in the other direction.
QJsonValue orNull(const char* text) { return *text ? QJsonValue(u8(text)) : QJsonValue(); }

// The flush belongs to the result: QFile buffers what it is given, so a failed write could
// otherwise surface only when the destructor closes the file, where nobody would see it.
bool saveJson(const QString& path, const QJsonObject& object) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(object).toJson()) > 0 &&
         file.flush();
}

// A file that cannot be opened throws, but text that is not valid JSON gives an empty object,
// hence no fields and no rows to compare with.
QJsonObject loadJson(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw store::StoreError(path + QStringLiteral(" illisible"));
  return QJsonDocument::fromJson(file.readAll()).object();
}

// The value of a FieldKind is the character of its type, so a plain cast gives the JSON text;
// readTheirs casts the same way back.
QJsonArray fieldsJson(const Fields& fields) {
  QJsonArray list;
  for (const auto& f : fields) {
    list.append(QJsonObject{{"name", f.name},
                            {"type", QString(QChar::fromLatin1(static_cast<char>(f.kind)))},
                            {"width", f.width},
                            {"decimals", f.decimals}});
  }
  return list;
}

int writeOurs(const QString& folder) {
  // The header's date of last update is today's.
  store::FixedClock clock(QDateTime(kUpdated, QTime(10, 0)));
  // Set before the database is created, so that the table is created and written under the fixed
  // date.
  store::setClock(&clock);
  Database db(folder, Database::Options{false});
  db.create<ours>(QStringLiteral("ours"));
  auto table = db.open<ours>(QStringLiteral("ours"));

  std::vector<ours> rows;
  QJsonArray expected;
  for (const auto& c : kOurCases) {
    // The row and its expected JSON come from the same literals in the same pass, so they share an
    // index. An empty day or stamp fails to parse and gives an invalid date, which stands for the
    // empty one.
    rows.push_back({u8(c.code), u8(c.label), u8(c.qty).toLongLong(), u8(c.num).toLongLong(),
                    number(c.price), number(c.mont), number(c.pct),
                    QDate::fromString(u8(c.day), Qt::ISODate),
                    QDateTime::fromString(u8(c.stamp), Qt::ISODateWithMs)});
    expected.append(QJsonObject{{"code", u8(c.code)},
                                {"label", u8(c.label)},
                                {"qty", u8(c.qty)},
                                {"num", u8(c.num)},
                                {"price", u8(c.price)},
                                {"mont", u8(c.mont)},
                                {"pct", u8(c.pct)},
                                {"day", orNull(c.day)},
                                {"stamp", orNull(c.stamp)}});
  }
  // A row deleted from the middle: the file the compaction rewrote is the one read.
  ours doomed = rows[0];
  // This code must differ from the code of every case, because the deletion below selects by code
  // alone and would take a real row with it.
  doomed.code = QStringLiteral("À SUPPRIMER");
  // Going in before index 2, the extra row makes the order case 0, case 1, doomed, case 2, case 3,
  // so rows stand on both sides of the gap.
  db.write([&] {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (i == 2) table.append(doomed);
      table.append(rows[i]);
    }
  });
  // A write of its own, so the row has really been stored before it is deleted. The expected rows
  // never include it.
  db.write([&] { table.deleteWhere(store::where(&ours::code, doomed.code)); });
  db.closeAll();
  // The clock is a local of this function, so the shared pointer has to be cleared before it goes
  // out of scope, and after closeAll so that closing still happens under the fixed date.
  store::setClock(nullptr);

  const QJsonObject out{{"updated", kUpdated.toString(Qt::ISODate)},
                        {"fields", fieldsJson(ours::schema().fields())},
                        {"rows", expected}};
  if (!saveJson(folder + QStringLiteral("/ours.json"), out)) {
    std::fprintf(stderr, "cannot write ours.json\n");
    return 1;
  }
  return 0;
}

// Texts are shown in quotes so that leading or trailing spaces can be seen in a difference. The
// last branch takes whatever is left to be a date-time; std::get throws if it is not.
QString shown(const Value& value) {
  if (const auto* t = std::get_if<QString>(&value)) return QStringLiteral("\"%1\"").arg(*t);
  if (const auto* n = std::get_if<Decimal>(&value)) return n->toString();
  if (const auto* d = std::get_if<QDate>(&value)) {
    return d->isValid() ? d->toString(Qt::ISODate) : QStringLiteral("(empty date)");
  }
  const auto& s = std::get<QDateTime>(value);
  return s.isValid() ? s.toString(Qt::ISODateWithMs) : QStringLiteral("(empty date-time)");
}

// What the other program stored: null is a blank field, which reads as 0 or the empty date.
Value expectedValue(FieldKind kind, const QJsonValue& json) {
  switch (kind) {
    case FieldKind::Text:
      // A null needs no test here, since toString gives an empty string for it.
      return json.toString();
    case FieldKind::Number:
      return json.isNull() ? Decimal(0) : number(json.toString().toUtf8().constData());
    case FieldKind::Date:
      return json.isNull() ? QDate() : QDate::fromString(json.toString(), Qt::ISODate);
    case FieldKind::DateTime:
      return json.isNull() ? QDateTime()
                           : QDateTime::fromString(json.toString(), Qt::ISODateWithMs);
  }
  return {};
}

// Adds one line per differing value and carries on, so a single run lists them all; `how` tells
// which of the two ways of reading found it.
void compareRows(const char* how, const Fields& fields, const std::vector<std::vector<Value>>& got,
                 const QJsonArray& want, QStringList& problems) {
  // With different counts, rows could be paired with the wrong partners, so only the counts are
  // reported.
  if (got.size() != static_cast<std::size_t>(want.size())) {
    problems
        << QStringLiteral("%1: %2 rows read, %3 written").arg(how).arg(got.size()).arg(want.size());
    return;
  }
  for (std::size_t r = 0; r < got.size(); ++r) {
    const QJsonObject row = want[static_cast<qsizetype>(r)].toObject();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // The wanted value is looked up by field name, the one read by position, so `fields` must
      // follow the column order of the table.
      const Value expected = expectedValue(fields[i].kind, row.value(fields[i].name));
      if (got[r][i] != expected) {
        problems << QStringLiteral("%1: row %2, field %3: read %4, written %5")
                        .arg(u8(how))
                        .arg(r + 1)
                        .arg(fields[i].name, shown(got[r][i]), shown(expected));
      }
    }
  }
}

// Reads the table twice, as untyped records and through a row type, and holds both against the
// same JSON. An empty list means no difference.
QStringList readTheirs(const QString& folder) {
  const QJsonObject want = loadJson(folder + QStringLiteral("/theirs.json"));
  QStringList problems;
  Fields fields;
  for (const auto& f : want.value("fields").toArray()) {
    const QJsonObject o = f.toObject();
    // The type must be a non-empty string, as its first character is taken as the kind.
    fields.push_back({o.value("name").toString(),
                      static_cast<FieldKind>(o.value("type").toString().at(0).toLatin1()),
                      o.value("width").toInt(), o.value("decimals").toInt()});
  }
  const QJsonArray rows = want.value("rows").toArray();

  Database db(folder, Database::Options{false});
  auto records = db.openRecords(QStringLiteral("theirs"));
  // Stops here because the comparisons below index the values of each record by these fields.
  if (records.fields() != fields) {
    problems << QStringLiteral("fields read differ from the fields written");
    return problems;
  }
  std::vector<std::vector<Value>> got;
  for (const auto& r : records.select()) got.push_back(r.values());
  compareRows("records", fields, got, rows, problems);

  // The same table through a row type: open<> refuses it unless the fields match exactly.
  auto typed = db.open<theirs>(QStringLiteral("theirs"));
  got.clear();
  for (const auto& r : typed.select()) {
    std::vector<Value> values;
    // Each column fetches its own member as a Value, which brings a typed row into the same shape
    // as a record.
    for (const auto& c : theirs::schema().columns()) values.push_back(c.get(r));
    got.push_back(std::move(values));
  }
  compareRows("typed rows", fields, got, rows, problems);
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong call exits with 2, here and for an unknown mode, so a script can tell it from the 1 of
  // a failed check.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s write|read FOLDER\n", argv[0]);
    return 2;
  }
  const QString mode = QString::fromLocal8Bit(argv[1]);
  const QString folder = QString::fromLocal8Bit(argv[2]);
  try {
    if (mode == QStringLiteral("write")) return writeOurs(folder);
    if (mode == QStringLiteral("read")) {
      const QStringList problems = readTheirs(folder);
      for (const auto& p : problems) std::fprintf(stderr, "%s\n", qPrintable(p));
      return problems.isEmpty() ? 0 : 1;
    }
  } catch (const store::StoreError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  }
  std::fprintf(stderr, "unknown mode %s\n", argv[1]);
  return 2;
}
