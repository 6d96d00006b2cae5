// The purchase papers at a shop's size, against SQLite doing the same work on the same rows:
// the opening of the purchase list (100 000 purchases joined to 2 000 suppliers) and one look-up
// of the part statistics (the part's purchases and its bought, sold and stock counts over
// 1 000 000 purchase lines, 1 000 000 sale lines and 100 000 lots).
//
// SQLite has the indexes a user would make (bench::indexAsAUserWould). SQLite holds money as
// INTEGER cents and dates as ISO TEXT.

#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench/bench_data.h"
#include "purchasing/part_statistics.h"
#include "purchasing/purchase_rows.h"
#include "store/database.h"

namespace {

using bench::Lite;
using bench::Statement;

// The line counts fit the formulas in fill: 1,000,000 purchase lines at ten each end exactly on
// purchase 100,000. Change one count and the lines may name purchases that have no header.
constexpr qint64 kSuppliers = 2'000;
constexpr qint64 kPurchases = 100'000;
constexpr qint64 kPurchaseLines = 1'000'000;
constexpr qint64 kSaleLines = 1'000'000;
constexpr qint64 kLots = 100'000;
constexpr qint64 kParts = 100'000;

// Members are destroyed in reverse order, so both engines close before the folder that holds their
// files is removed. dir must stay the first member.
struct Context {
  QTemporaryDir dir{QDir(QDir::tempPath()).filePath(QStringLiteral("orbilan-papers-XXXXXX"))};
  std::unique_ptr<store::Database> db;
  std::unique_ptr<Lite> lite;
  QString code;  // the part looked up
  std::string liteCode;
};

// Reaches the engines and the chosen code from timed functions that take no arguments. main sets
// it before fill.
Context* ctx = nullptr;

// Pads the number to six digits: 42 gives P000042 and 50,000 gives P050000.
QString partCode(qint64 i) { return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')); }
QString supplierId(qint64 i) { return QStringLiteral("F%1").arg(i); }

// One SQLite row: texts bound as UTF-8, numbers as integers.
template <class... Values>
void insert(Statement& statement, const Values&... values) {
  std::vector<std::string> texts;
  // With room reserved for one string per value, push_back never reallocates, so a text already
  // bound stays at its address until the step is done.
  texts.reserve(sizeof...(Values));
  int index = 0;
  auto bindOne = [&](const auto& value) {
    ++index;
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QString>) {
      texts.push_back(value.toStdString());
      statement.bind(index, texts.back());
    } else {
      statement.bind(index, static_cast<std::int64_t>(value));
    }
  };
  (bindOne(values), ...);
  statement.step();
  statement.reset();
}

void fill() {
  store::Database& db = *ctx->db;
  Lite& lite = *ctx->lite;
  for (const char* sql :
       {"CREATE TABLE frn(id_frn TEXT, nom_frn TEXT)",
        "CREATE TABLE pce(cd_pce TEXT, lib_pce TEXT)",
        "CREATE TABLE acht(num_acht INTEGER, date_acht TEXT, id_frn TEXT, mont_acht INTEGER)",
        "CREATE TABLE detacht(num_acht INTEGER, cd_pce TEXT, qte INTEGER, pu INTEGER, rem INTEGER)",
        "CREATE TABLE detvnt(num_vnt INTEGER, cd_pce TEXT, qte INTEGER, pu INTEGER)",
        "CREATE TABLE stk(cd_pce TEXT, id_dpt INTEGER, qte INTEGER, pu INTEGER)"}) {
    lite.exec(sql);
  }
  // The visitor is called with the row type of each table as template argument; the name test
  // keeps the six tables this benchmark fills.
  store::forEachDataTable([&]<class Row>(const QString& name) {
    if (name == "frn" || name == "acht" || name == "detacht" || name == "detvnt" || name == "stk" ||
        name == "pce") {
      db.create<Row>(name);
    }
  });
  // A fixed seed gives the same rows on each run, so times from different runs are taken on the
  // same data.
  std::mt19937_64 random(20261227);
  // Draws from 0 to n - 1. Each drawn value is first put in a row and then given to both engines;
  // drawing again for SQLite would make the two sides differ.
  auto pick = [&](qint64 n) { return static_cast<qint64>(random() % static_cast<quint64>(n)); };
  const QDate first(2015, 1, 2);

  lite.exec("BEGIN");
  db.write([&] {
    Statement insFrn(lite, "INSERT INTO frn VALUES(?1, ?2)");
    auto suppliers = db.open<store::frn>();
    for (qint64 i = 0; i < kSuppliers; ++i) {
      store::frn f;
      f.id_frn = supplierId(i);
      f.nom_frn = QStringLiteral("FOURNISSEUR %1").arg(i);
      suppliers.append(f);
      insert(insFrn, f.id_frn, f.nom_frn);
    }
    Statement insPce(lite, "INSERT INTO pce VALUES(?1, ?2)");
    auto parts = db.open<store::pce>();
    for (qint64 i = 0; i < kParts; ++i) {
      store::pce p;
      p.cd_pce = partCode(i);
      p.lib_pce = QStringLiteral("PIECE %1").arg(i);
      parts.append(p);
      insert(insPce, p.cd_pce, p.lib_pce);
    }
    Statement insAcht(lite, "INSERT INTO acht VALUES(?1, ?2, ?3, ?4)");
    auto purchases = db.open<store::acht>();
    for (qint64 n = 1; n <= kPurchases; ++n) {
      store::acht a;
      a.num_acht = n;
      // Forty purchases a day: purchase 40 falls on 2015-01-03 and purchase 100,000 is 2,500 days
      // after the first date, on 2021-11-06.
      a.date_acht = first.addDays(n / 40);
      a.id_frn = supplierId(pick(kSuppliers));
      a.id_dpt = 1;
      // From 0.00 to 99,999.99. Built from units at two decimals, so the mantissa bound below is
      // already the amount in cents.
      a.mont_acht = store::Decimal::fromUnits(pick(10'000'000), 2);
      purchases.append(a);
      insert(insAcht, n, a.date_acht.toString(Qt::ISODate), a.id_frn, a.mont_acht.mantissa());
    }
    Statement insLine(lite, "INSERT INTO detacht VALUES(?1, ?2, ?3, ?4, ?5)");
    auto lines = db.open<store::detacht>();
    for (qint64 i = 0; i < kPurchaseLines; ++i) {
      // Ten lines per purchase: i = 0 to 9 give purchase 1, and i = 999,999 gives purchase
      // 100,000. Values in braces are evaluated from left to right, so the draws for part,
      // quantity and price come in a fixed order.
      const store::detacht l{1 + i / 10, partCode(pick(kParts)), 1 + pick(50),
                             store::Decimal::fromUnits(100 + pick(100'000), 2), 0};
      lines.append(l);
      insert(insLine, l.num_acht, l.cd_pce, l.qte, l.pu.mantissa(), 0);
    }
    Statement insSale(lite, "INSERT INTO detvnt VALUES(?1, ?2, ?3, ?4)");
    auto sales = db.open<store::detvnt>();
    for (qint64 i = 0; i < kSaleLines; ++i) {
      store::detvnt s;
      // Five lines per sale number, up to 200,000. The statistics sum the lines by part code, so
      // no sale headers are stored.
      s.num_vnt = 1 + i / 5;
      s.cd_pce = partCode(pick(kParts));
      s.qte = 1 + pick(5);
      s.pu = store::Decimal::fromUnits(100 + pick(100'000), 2);
      sales.append(s);
      insert(insSale, s.num_vnt, s.cd_pce, s.qte, s.pu.mantissa());
    }
    Statement insLot(lite, "INSERT INTO stk VALUES(?1, ?2, ?3, ?4)");
    auto lots = db.open<store::stk>();
    for (qint64 i = 0; i < kLots; ++i) {
      store::stk s;
      s.cd_pce = partCode(pick(kParts));
      s.id_dpt = 1 + pick(5);
      // From 0 to 39, so some lots are empty and add nothing to the stock count.
      s.qte = pick(40);
      s.pu = store::Decimal::fromUnits(100 + pick(100'000), 2);
      lots.append(s);
      insert(insLot, s.cd_pce, s.id_dpt, s.qte, s.pu.mantissa());
    }
  });
  lite.exec("COMMIT");
  // Part 50,000, code P050000. The lines draw their parts evenly, so it can expect about ten
  // purchase lines and ten sale lines.
  ctx->code = partCode(kParts / 2);
  ctx->liteCode = ctx->code.toStdString();
}

// ---------------------------------------------------------------- the purchase list opening

std::size_t ourOpening() { return purchasing::purchaseRows(*ctx->db).size(); }

// Counts the joined rows. Suppliers are drawn from those stored, so the inner join drops no
// purchase, and the count can be compared with ours.
std::size_t liteOpening() {
  Statement s(*ctx->lite,
              "SELECT a.num_acht, a.mont_acht, a.date_acht, f.nom_frn FROM acht a "
              "JOIN frn f ON f.id_frn = a.id_frn");
  std::size_t n = 0;
  while (s.step()) {
    // Has the supplier name fetched for each row; counting alone would leave that work out of the
    // time.
    benchmark::DoNotOptimize(s.text(3));
    ++n;
  }
  return n;
}

// ---------------------------------------------------------------- one part look-up

struct LookUp {
  std::size_t purchases = 0;
  qint64 bought = 0, sold = 0, inStock = 0;
};

LookUp ourLookUp() {
  auto& db = *ctx->db;
  // An unknown code gives zeros in all four fields, the same result as liteLookUp, so the
  // comparison in main holds for that case too.
  if (!purchasing::partByExactCode(db, ctx->code)) return {};
  const auto rows = purchasing::purchaseRowsWithPart(db, ctx->code);
  const auto counts = purchasing::partCounts(db, ctx->code);
  return {rows.size(), counts.bought, counts.sold, counts.inStock};
}

// For queries that return one number for one part code. An aggregate without GROUP BY always gives
// a row, so the step needs no test, and coalesce in the sums turns the NULL of no matching lines
// into 0.
qint64 liteSum(const char* sql) {
  Statement s(*ctx->lite, sql);
  s.bind(1, ctx->liteCode);
  s.step();
  return s.integer(0);
}

LookUp liteLookUp() {
  LookUp out;
  if (liteSum("SELECT count(*) FROM (SELECT 1 FROM pce WHERE cd_pce = ?1 LIMIT 1)") == 0)
    return out;
  // Gives one row per purchase line, not per purchase: a part that stands twice on one purchase
  // counts twice.
  Statement rows(*ctx->lite,
                 "SELECT a.num_acht, a.date_acht, f.nom_frn, a.mont_acht FROM detacht d "
                 "JOIN acht a ON a.num_acht = d.num_acht JOIN frn f ON f.id_frn = a.id_frn "
                 "WHERE d.cd_pce = ?1 ORDER BY a.rowid");
  rows.bind(1, ctx->liteCode);
  while (rows.step()) ++out.purchases;
  // Codes that differ only in outer spaces count as the same part. A plain index on cd_pce cannot
  // serve a condition on trim(cd_pce).
  out.bought = liteSum("SELECT coalesce(sum(qte), 0) FROM detacht WHERE trim(cd_pce) = trim(?1)");
  out.sold = liteSum("SELECT coalesce(sum(qte), 0) FROM detvnt WHERE trim(cd_pce) = trim(?1)");
  out.inStock = liteSum("SELECT coalesce(sum(qte), 0) FROM stk WHERE trim(cd_pce) = trim(?1)");
  return out;
}

template <class Work>
void add(const char* name, Work work) {
  // The work only reads, so the library may choose the iteration count itself. Real time includes
  // waiting for the disk, and the five repetitions are shown as aggregates such as mean and
  // median.
  benchmark::RegisterBenchmark(name,
                               [work](benchmark::State& state) {
                                 for (auto _ : state) benchmark::DoNotOptimize(work());
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(5)
      ->DisplayAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Context context;
  ctx = &context;
  if (!context.dir.isValid()) {
    std::cerr << "cannot make a temporary folder\n";
    return 1;
  }
  context.db = std::make_unique<store::Database>(context.dir.path());
  context.lite =
      std::make_unique<Lite>(QDir(context.dir.path()).filePath(QStringLiteral("bench.sqlite")));
  std::cerr << "Filling both engines in " << context.dir.path().toStdString() << " ...\n";
  fill();
  bench::indexAsAUserWould(*ctx->lite);

  // Both sides must agree before their times mean anything.
  const LookUp ours = ourLookUp(), theirs = liteLookUp();
  // Compares the number of purchases listed and the four look-up figures. A difference ends the
  // run with 1 before anything is timed.
  if (ourOpening() != liteOpening() || ours.purchases != theirs.purchases ||
      ours.bought != theirs.bought || ours.sold != theirs.sold || ours.inStock != theirs.inStock) {
    std::cerr << "the two engines disagree\n";
    return 1;
  }
  std::cout << kPurchases << " purchases, " << kSuppliers << " suppliers, " << kPurchaseLines
            << " purchase lines, " << kSaleLines << " sale lines, " << kLots
            << " lots; the part looked up is on " << ours.purchases << " purchase lines.\n"
            << std::flush;

  add("purchase_list_opening/ours", ourOpening);
  add("purchase_list_opening/SQLite", liteOpening);
  add("part_statistics_lookup/ours", ourLookUp);
  add("part_statistics_lookup/SQLite", liteLookUp);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
