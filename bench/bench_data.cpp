/*
 * Builds the same made-up cash movements and parts in the application's own store and in an SQLite
 * file, so both can be timed on equal data. RowMaker produces the rows from a running random
 * state, fill() writes each one to both sides, and indexAsAUserWould() can then add indexes to the
 * SQLite side. Lite and Statement are thin owners of the SQLite handles that turn error codes into
 * exceptions; a Statement borrows the connection of its Lite and must be gone before it.
 * appendBatch() supplies further rows and medianMilliseconds() does the timing.
 */
#include "bench/bench_data.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <stdexcept>

#include <sqlite3.h>

namespace bench {

using store::Decimal;

LiteReg toLite(const reg& row) {
  return {row.num,
          row.date.toString(Qt::ISODate).toStdString(),
          row.op.toStdString(),
          row.mont.rounded(2).mantissa(),
          row.id_cpt,
          row.lib.toStdString()};
}

namespace {

// The callers below pick from these arrays with the size written out, such as pick(10) here and
// pick(5) for the banks. Shortening an array without changing those numbers would read past its
// end, and lengthening it would leave the new entries unused.
const std::array<const char*, 10> kClients = {
    "MOUSSAOUI Karim", "BENNANI Fatima", "EL AMRANI Youssef", "Garage Atlas",
    "Transports Rif",  "ALAOUI Hicham",  "Société Nord Auto", "TAZI Nadia",
    "Auto Pièces Sud", "CHRAIBI Mehdi"};
const std::array<const char*, 5> kBanks = {"BMCE", "Attijariwafa", "Banque Populaire", "CIH",
                                           "Société Générale"};
const std::array<const char*, 12> kMonths = {"janvier",   "février", "mars",     "avril",
                                             "mai",       "juin",    "juillet",  "août",
                                             "septembre", "octobre", "novembre", "décembre"};

struct Family {
  const char* code;
  const char* kind;
};
const std::array<Family, 10> kFamilies = {{{"FLT", "Filtre à huile"},
                                           {"PLQ", "Plaquettes de frein"},
                                           {"AMT", "Amortisseur avant"},
                                           {"BOU", "Bougie d'allumage"},
                                           {"COU", "Courroie de distribution"},
                                           {"RLT", "Roulement de roue"},
                                           {"ECL", "Ampoule H4 12V"},
                                           {"BAT", "Batterie 70Ah"},
                                           {"JNT", "Joint de culasse"},
                                           {"DSQ", "Disque de frein"}}};
const std::array<const char*, 10> kCars = {"Renault Clio 1.5 dCi",    "Peugeot 206 1.4 HDi",
                                           "Dacia Logan 1.6 MPI",     "Fiat Uno 1.0",
                                           "Toyota Hilux 2.5 D-4D",   "Mercedes 190 2.0",
                                           "VW Golf IV 1.9 TDI",      "Citroën Berlingo 1.6 HDi",
                                           "Hyundai Accent 1.5 CRDi", "Ford Transit 2.4 TDCi"};
const std::array<const char*, 3> kFuels = {"ESSENCE", "GASOIL", "STANDARD"};
const std::array<const char*, 10> kBrands = {"BOSCH", "VALEO",  "MANN",    "NGK",    "GATES",
                                             "SKF",   "FERODO", "PURFLUX", "MONROE", "VARTA"};

QString u(const char* text) { return QString::fromUtf8(text); }

// Row and done are normal answers of a step, so they count as success beside plain OK. The message
// is read from the connection at once, because a later call on it would replace the text.
void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
  }
}

}  // namespace

// Rows depend on the order of the random draws as well as on the starting value: adding, dropping
// or moving a pick() changes every row after it. The current day is kept between calls and only
// moves forward, so dates never decrease as the numbers rise.
reg RowMaker::cashRow(qint64 num) {
  // About two hundred movements a day, so a million rows span some fourteen years.
  if (pick(200) == 0) day_ = day_.addDays(1);
  reg r;
  r.num = num;
  r.date = day_;
  r.op = pick(100) < 55 ? QStringLiteral("ENTREE") : QStringLiteral("SORTIE");
  // Draws 100 to 5,000,099 units at two decimals, which is 1.00 to 50,000.99, so an amount is
  // never zero or negative.
  r.mont = Decimal::fromUnits(100 + static_cast<std::int64_t>(random_() % 5'000'000), 2);
  r.id_cpt = 1 + pick(kAccounts);
  // Drawn before the switch even though some of the texts do not use it.
  const int n = 1 + pick(99'999);
  switch (pick(8)) {
    case 0:
      r.lib = u("Avance sur la facture N°: %1").arg(n);
      break;
    case 1:
      r.lib = u("Règlement facture %1 client %2").arg(n).arg(u(kClients[pick(10)]));
      break;
    case 2:
      r.lib = u("Versement espèces banque %1").arg(u(kBanks[pick(5)]));
      break;
    case 3:
      r.lib = u("Chèque N° %1 — fournisseur %2").arg(n).arg(u(kBrands[pick(10)]));
      break;
    case 4:
      r.lib = u("Salaire %1 — mois de %2").arg(u(kClients[pick(10)])).arg(u(kMonths[pick(12)]));
      break;
    case 5:
      r.lib = u("Remboursement prêt %1, échéance %2/%3")
                  .arg(u(kBanks[pick(5)]))
                  .arg(1 + pick(12))
                  .arg(2012 + pick(14));
      break;
    case 6:
      r.lib = u("Frais bancaires %1 relevé %2").arg(u(kBanks[pick(5)])).arg(n);
      break;
    default:
      r.lib = u("Achat fournitures de bureau, bon N° %1").arg(n);
      break;
  }
  return r;
}

// The family follows from the index and not from chance, so families are spread evenly and a code
// can be worked out: index 123 gives 123 % 10 = 3, the fourth family, and the code BOU-000123. The
// index within the code keeps codes distinct.
pce RowMaker::part(qint64 index) {
  const Family& family = kFamilies[static_cast<std::size_t>(index % 10)];
  const char* brand = kBrands[pick(10)];
  pce p;
  p.cd_pce = QStringLiteral("%1-%2").arg(u(family.code)).arg(index, 6, 10, QLatin1Char('0'));
  p.lib_pce = u("%1 %2").arg(u(family.kind), u(kCars[pick(10)]));
  p.lib_mrq = u(brand);
  p.lib_tpe = u(family.kind);
  // A second draw, so the category can name another car than the designation does.
  p.lib_cat = u(kCars[pick(10)]);
  p.cons_pce = u(kFuels[pick(3)]);
  // The random part always has seven digits (1,000,000 to 9,999,999) and the index is padded to
  // six, which makes thirteen for an index below a million. Ending in the index keeps the barcodes
  // distinct.
  p.bar_pce =
      QString::number(pick(9'000'000) + 1'000'000) + QString::number(index).rightJustified(6, u'0');
  p.min_pce = pick(20);
  return p;
}

// SQLite usually hands back a handle even when opening fails, and a constructor that throws never
// reaches its destructor, so the handle is closed here before the throw. SQLite expects the path
// in UTF-8.
Lite::Lite(const QString& path) {
  const int rc = sqlite3_open(path.toUtf8().constData(), &db_);
  if (rc != SQLITE_OK) {
    sqlite3_close(db_);
    throw std::runtime_error("cannot open the SQLite file");
  }
}

// SQLite refuses to close a connection that still has unfinalized statements, so each Statement
// made from this object has to be destroyed first.
Lite::~Lite() { sqlite3_close(db_); }

void Lite::exec(const char* sql) {
  check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), db_, sql);
}

// Compiles only the first statement of the text, as the tail is not asked for. On failure SQLite
// leaves the statement null, so nothing leaks when the check throws.
Statement::Statement(const Lite& lite, const char* sql) : db_(lite.handle()) {
  check(sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr), db_, sql);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// Parameter numbers start at 1, while the column numbers of the readers below start at 0.
void Statement::bind(int index, std::int64_t value) {
  check(sqlite3_bind_int64(stmt_, index, value), db_, "bind");
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the string must stay alive and
// unchanged until the step has run. Passing a temporary would leave the statement reading freed
// memory.
void Statement::bind(int index, const std::string& text) {
  check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC),
        db_, "bind");
}

// True while a row is ready to read, false once the statement has finished. An insert does all its
// work in one call and returns false.
bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  check(rc, db_, "step");
  return rc == SQLITE_ROW;
}

// Needed between executions: SQLite rejects a new bind on a statement that has been stepped and
// not reset. The old bindings survive the reset until they are overwritten.
void Statement::reset() { check(sqlite3_reset(stmt_), db_, "reset"); }

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

// The text is fetched before its length because fetching may convert the value to UTF-8, and the
// length must be that of the converted bytes. A NULL column gives a null pointer with length 0 and
// so an empty string.
QString Statement::text(int column) const {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return QString::fromUtf8(bytes, sqlite3_column_bytes(stmt_, column));
}

// The statement must take its six parameters in the column order num, date, op, mont, id_cpt, lib.
// The converted row is held in a local so that the bound texts outlive the step.
void insertLite(Statement& insert, const reg& row) {
  const LiteReg l = toLite(row);
  insert.bind(1, l.num);
  insert.bind(2, l.date);
  insert.bind(3, l.op);
  insert.bind(4, l.cents);
  insert.bind(5, l.id_cpt);
  insert.bind(6, l.lib);
  insert.step();
  insert.reset();
}

// Of the tables fill() creates, the first eight entries apply; the others name tables it does not
// make. The index over id_cpt, op, date and mont holds every column needed to total one account
// over a period, so SQLite can answer from the index alone.
void indexAsAUserWould(Lite& lite) {
  static const char* const kIndexes[] = {
      "reg(num)",
      "reg(id_cpt)",
      "reg(date)",
      "reg(id_cpt, op, mont)",
      "reg(id_cpt, op, date, mont)",
      "pce(cd_pce)",
      "pce(lib_pce)",
      "pce(bar_pce)",
      "stk(cd_pce, id_dpt)",
      "stk(cd_pce, pu, id_dpt)",
      "stk(id_dpt)",
      "acht(num_acht)",
      "acht(date_acht)",
      "acht(id_frn)",
      "detacht(num_acht)",
      "detacht(cd_pce)",
      "vnt(num_vnt)",
      "vnt(date_vnt)",
      "vnt(id_cln)",
      "detvnt(num_vnt)",
      "detvnt(cd_pce)",
      "bon(num_bon)",
      "bon(date_bon)",
      "bon(exp)",
      "bon(id_cln)",
      "detbon(num_bon)",
      "crdfrn(num)",
      "crdfrn(id_frn)",
      "crdcln(num)",
      "crdcln(id_cln)",
      "chfrn(id_frn)",
      "chcln(id_cln)",
      "cln(id_cln)",
      "cln(nom_cln)",
      "frn(id_frn)",
      "dpt(id_dpt)",
      "alimdpt(num)",
      "detalimdpt(num)",
      "indis(cd_pce, id_dpt)",
      "tof(cd_pce)",
      "cata(cd_pce)",
      "payemp(cin_emp)",
  };
  // The number rises for each entry, including those that fail, so an index name is tied to its
  // place in the list. Inserting an entry in the middle shifts the names after it, and on a file
  // already indexed IF NOT EXISTS would then skip some of them.
  int n = 0;
  for (const char* on : kIndexes) {
    const std::string sql =
        "CREATE INDEX IF NOT EXISTS user_index_" + std::to_string(++n) + " ON " + on;
    // A table or column this bench does not have gives no index.
    sqlite3_exec(lite.handle(), sql.c_str(), nullptr, nullptr, nullptr);
  }
  // Run last so the planner's statistics include the new indexes.
  lite.exec("ANALYZE");
}

// Expects an SQLite file without these two tables, since a plain CREATE TABLE fails on an existing
// one. Each side gets all its rows in one write: SQLite would otherwise commit every insert
// separately, and the loading time would swamp everything. If something throws midway, COMMIT is
// not reached and SQLite drops the rows when the connection closes.
Targets fill(store::Database& db, Lite& lite) {
  db.create<reg>();
  db.create<pce>();
  auto cash = db.open<reg>();
  auto parts = db.open<pce>();
  // No PRIMARY KEY and no UNIQUE: either would give SQLite an index our tables do not have.
  lite.exec(
      "CREATE TABLE reg(num INTEGER, date TEXT, op TEXT, mont INTEGER, id_cpt INTEGER, "
      "lib TEXT)");
  lite.exec(
      "CREATE TABLE pce(cd_pce TEXT, lib_pce TEXT, lib_mrq TEXT, lib_tpe TEXT, lib_cat TEXT, "
      "cons_pce TEXT, bar_pce TEXT, min_pce INTEGER, qte INTEGER)");

  Targets targets;
  // Account numbers are drawn from 1 to kAccounts, so this one has rows only while kAccounts is at
  // least 7.
  targets.account = 7;
  RowMaker maker(20260305);
  lite.exec("BEGIN");
  {
    // The inner block finalizes both statements before the commit.
    Statement insertReg(lite, "INSERT INTO reg VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    Statement insertPce(lite, "INSERT INTO pce VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    db.write([&] {
      for (qint64 num = 1; num <= kCashRows; ++num) {
        const reg row = maker.cashRow(num);
        cash.append(row);
        insertLite(insertReg, row);
      }
      for (qint64 i = 0; i < kPartRows; ++i) {
        const pce p = maker.part(i);
        // A code ten rows from the end makes a search from the start read nearly the whole table.
        // With fewer than ten parts the condition is never met and the code stays unset.
        if (i == kPartRows - 10) targets.codeNearEnd = p.cd_pce;
        parts.append(p);
        // Holds the converted texts until the step is done, as the binds only keep pointers to
        // them.
        const std::array<std::string, 7> texts = {p.cd_pce.toStdString(),  p.lib_pce.toStdString(),
                                                  p.lib_mrq.toStdString(), p.lib_tpe.toStdString(),
                                                  p.lib_cat.toStdString(), p.cons_pce.toStdString(),
                                                  p.bar_pce.toStdString()};
        for (int c = 0; c < 7; ++c) insertPce.bind(c + 1, texts[static_cast<std::size_t>(c)]);
        insertPce.bind(8, static_cast<std::int64_t>(p.min_pce));
        insertPce.bind(9, static_cast<std::int64_t>(p.qte));
        insertPce.step();
        insertPce.reset();
      }
    });
  }
  lite.exec("COMMIT");
  return targets;
}

// Starts a maker of its own, so the batch does not depend on what fill() drew. fill() uses the
// numbers 1 to kCashRows, so a first number above that avoids duplicates, which the SQLite table
// would accept without complaint.
std::vector<reg> appendBatch(qint64 firstNum) {
  RowMaker maker(19991231);
  std::vector<reg> rows;
  rows.reserve(kAppendRows);
  for (int i = 0; i < kAppendRows; ++i) rows.push_back(maker.cashRow(firstNum + i));
  return rows;
}

// Runs the work five times, so work that appends rows leaves five batches behind. The middle value
// ignores a slow first run or a single disturbance: 30, 4, 5, 9 and 4 ms sort to 4, 4, 5, 9, 30
// and give 5. The steady clock is not affected by changes of the system time.
double medianMilliseconds(const std::function<void()>& work) {
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) {
    const auto began = std::chrono::steady_clock::now();
    work();
    runs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
            .count());
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

}  // namespace bench
