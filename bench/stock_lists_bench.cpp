// The stock extracts, the photo-page values and the older parts window's list against SQLite
// doing the same joins, sums and sort on the same rows: 100,000 parts, 100,000 lots in 10
// depots, 100,000 photo rows, and a catalogue of 100,000 entries. SQLite has the indexes a user
// would make (bench::indexAsAUserWould); ours has none. Run by hand, not by ctest.

#include <array>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench/bench_data.h"
#include "purchasing/stock_lists.h"
#include "reference/older_parts.h"
#include "reference/photo_pages.h"
#include "store/database.h"

namespace {

// The same count sizes the lots, the photos and the catalogue. Positions in the code list are
// drawn through pick, which takes an int, so the value has to stay within int range.
constexpr qint64 kParts = bench::kPartRows;
constexpr int kDepots = 10;

// Members are destroyed in reverse order, so both engines close before the temporary folder is
// deleted. The folder has to stay declared first.
struct Context {
  QTemporaryDir dir{QDir(QDir::tempPath()).filePath(QStringLiteral("orbilan-stock-XXXXXX"))};
  std::unique_ptr<store::Database> db;
  std::unique_ptr<bench::Lite> lite;
  std::vector<reference::CatalogueEntry> catalogue;
};

// The benchmark functions reach the data through this pointer. It points at the Context in main
// from just before the fill until the benchmarks are shut down, and is null outside that span.
Context* ctx = nullptr;

// Each generated row goes to both sides in the same pass, so they hold the same data in the same
// order. Table order matters here: the catalogue query breaks ties on rowid.
void fill() {
  auto& db = *ctx->db;
  auto& lite = *ctx->lite;
  db.create<store::pce>(QStringLiteral("pce"));
  db.create<store::stk>(QStringLiteral("stk"));
  db.create<store::tof>(QStringLiteral("tof"));
  db.create<store::dpt>(QStringLiteral("dpt"));
  lite.exec(
      "CREATE TABLE pce(cd_pce TEXT, lib_pce TEXT, lib_mrq TEXT, lib_tpe TEXT, lib_cat TEXT, "
      "cons_pce TEXT, bar_pce TEXT, min_pce INTEGER, qte INTEGER)");
  lite.exec(
      "CREATE TABLE stk(cd_pce TEXT, id_dpt INTEGER, qte INTEGER, pu INTEGER, pv INTEGER, "
      "date TEXT)");
  lite.exec("CREATE TABLE tof(cd_pce TEXT, tof TEXT)");
  lite.exec("CREATE TABLE dpt(id_dpt INTEGER, lib_dpt TEXT)");
  lite.exec("CREATE TABLE cata(ord INTEGER, cd_pce TEXT)");

  bench::RowMaker maker(20261227);
  // mt19937_64 yields the same sequence on every platform and pick takes a plain remainder, so the
  // seed fixes the data. Each call advances the sequence: adding, dropping or reordering one draw
  // changes the rows after it.
  std::mt19937_64 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
  auto parts = db.open<store::pce>();
  auto lots = db.open<store::stk>();
  auto photos = db.open<store::tof>();
  auto depots = db.open<store::dpt>();
  std::vector<QString> codes;
  lite.exec("BEGIN");
  {
    bench::Statement insPce(lite, "INSERT INTO pce VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9)");
    bench::Statement insStk(lite, "INSERT INTO stk VALUES(?1,?2,?3,?4,?5,?6)");
    bench::Statement insTof(lite, "INSERT INTO tof VALUES(?1,?2)");
    bench::Statement insDpt(lite, "INSERT INTO dpt VALUES(?1,?2)");
    bench::Statement insCata(lite, "INSERT INTO cata VALUES(?1,?2)");
    db.write([&] {
      // Depots 1 to 9 exist; lots of depot 10 belong to a removed one.
      for (int d = 1; d < kDepots; ++d) {
        store::dpt row;
        row.id_dpt = d;
        row.lib_dpt = QStringLiteral("DEPOT %1").arg(d);
        depots.append(row);
        const std::string name = row.lib_dpt.toStdString();
        insDpt.bind(1, std::int64_t{d});
        insDpt.bind(2, name);
        insDpt.step();
        insDpt.reset();
      }
      for (qint64 i = 0; i < kParts; ++i) {
        const store::pce p = maker.part(i);
        codes.push_back(p.cd_pce);
        parts.append(p);
        const std::array<std::string, 7> texts = {p.cd_pce.toStdString(),  p.lib_pce.toStdString(),
                                                  p.lib_mrq.toStdString(), p.lib_tpe.toStdString(),
                                                  p.lib_cat.toStdString(), p.cons_pce.toStdString(),
                                                  p.bar_pce.toStdString()};
        // SQLite numbers its parameters from 1, hence c + 1. The array keeps the converted strings
        // alive until after step, which matters if bind holds a pointer and not a copy.
        for (int c = 0; c < 7; ++c) insPce.bind(c + 1, texts[static_cast<std::size_t>(c)]);
        insPce.bind(8, static_cast<std::int64_t>(p.min_pce));
        // The stock column of the part is stored as 0 on this side. The reserve query takes its
        // total from the lots, so it does not depend on this value.
        insPce.bind(9, std::int64_t{0});
        insPce.step();
        // SQLite refuses new values for a statement that has been stepped and not reset. The other
        // inserts follow the same cycle of bind, step and reset.
        insPce.reset();
      }
      for (qint64 i = 0; i < kParts; ++i) {
        store::stk lot;
        // Codes are drawn with replacement, so a part can have several lots or none. With 100,000
        // draws over 100,000 positions about 37% are never drawn, which the LEFT JOIN and coalesce
        // in the queries turn into a total of 0.
        lot.cd_pce = codes[static_cast<std::size_t>(pick(static_cast<int>(kParts)))];
        lot.id_dpt = pick(kDepots) + 1;
        // Runs from -5 to 34. Six of the 40 values are zero or less and fail the all-depots test
        // on qte, while the reserve query still adds them to the total. With one depot in ten
        // unknown, about 0.85 x 0.9 = 76.5% of the lots pass both filters.
        lot.qte = pick(40) - 5;
        // Prices are drawn in whole cents: pu from 1.00 to 1,000.99 and pv from 1.00 to 1,200.99.
        // SQLite stores the integer itself and ours the same value with two decimals, so nothing
        // is rounded.
        const std::int64_t puCents = pick(100000) + 100;
        const std::int64_t pvCents = pick(120000) + 100;
        lot.pu = store::Decimal::fromUnits(puCents, 2);
        lot.pv = store::Decimal::fromUnits(pvCents, 2);
        // The 2,000 possible days run from 2020-01-01 to 2025-06-22, so two lots of one part can
        // share a date. That is when the tie rule of the catalogue query counts.
        lot.date = QDate(2020, 1, 1).addDays(pick(2000));
        lots.append(lot);
        const std::string code = lot.cd_pce.toStdString();
        const std::string date = lot.date.toString(Qt::ISODate).toStdString();
        insStk.bind(1, code);
        insStk.bind(2, static_cast<std::int64_t>(lot.id_dpt));
        insStk.bind(3, static_cast<std::int64_t>(lot.qte));
        insStk.bind(4, puCents);
        insStk.bind(5, pvCents);
        insStk.bind(6, date);
        insStk.step();
        insStk.reset();
      }
      for (qint64 i = 0; i < kParts; ++i) {
        // The running number makes each path unique even when several photos share a code, so the
        // photo picked for a part can be told from the others.
        const store::tof photo{codes[static_cast<std::size_t>(pick(static_cast<int>(kParts)))],
                               QStringLiteral("/photos/%1.jpg").arg(i)};
        photos.append(photo);
        const std::string code = photo.cd_pce.toStdString();
        const std::string path = photo.tof.toStdString();
        insTof.bind(1, code);
        insTof.bind(2, path);
        insTof.step();
        insTof.reset();
      }
    });
    // Our side takes the catalogue as a vector and SQLite as the table cata. The column ord counts
    // from 1 and keeps the vector's order; a code drawn twice stays two entries.
    for (qint64 i = 0; i < kParts; ++i) {
      const QString& code = codes[static_cast<std::size_t>(pick(static_cast<int>(kParts)))];
      ctx->catalogue.push_back({code, {}});
      const std::string c = code.toStdString();
      insCata.bind(1, static_cast<std::int64_t>(i + 1));
      insCata.bind(2, c);
      insCata.step();
      insCata.reset();
    }
  }
  lite.exec("COMMIT");
}

// Steps through the whole result without reading a column, so no conversion to Qt types is timed.
// The statement is made anew on each call, which puts its preparation inside the measured time.
std::int64_t countRows(const char* sql) {
  bench::Statement s(*ctx->lite, sql);
  std::int64_t n = 0;
  while (s.step()) ++n;
  return n;
}

// The lots are summed per code before the join, over all depots. A part without lots counts as 0:
// with a minimum of 5 it is listed, with a minimum of 0 it is not, since 0 < 0 fails.
const char* kLiteReserve =
    "SELECT p.*, coalesce(t.total, 0) AS total FROM pce p "
    "LEFT JOIN (SELECT cd_pce, sum(qte) AS total FROM stk GROUP BY cd_pce) t "
    "ON t.cd_pce = p.cd_pce WHERE coalesce(t.total, 0) < p.min_pce ORDER BY p.cd_pce";

// The inner join on dpt drops lots whose depot has no row. Sorting on the depot's rowid gives the
// order in which the depots were stored, not that of their names.
const char* kLiteAllDepots =
    "SELECT s.cd_pce, s.id_dpt, s.pu, s.qte, p.lib_pce, p.lib_mrq, p.lib_tpe, p.lib_cat, "
    "p.cons_pce, d.lib_dpt FROM stk s JOIN pce p ON p.cd_pce = s.cd_pce "
    "JOIN dpt d ON d.id_dpt = s.id_dpt WHERE s.qte > 0 ORDER BY d.rowid, s.cd_pce";

// Per entry: the part's texts, its total stock, the proposed price of its newest lot (first
// in table order among equal dates) and its first photo.
const char* kLitePages =
    "WITH lots AS (SELECT cd_pce, pu, pv, row_number() OVER "
    "(PARTITION BY cd_pce ORDER BY date DESC, rowid) AS n, sum(qte) OVER "
    "(PARTITION BY cd_pce) AS total FROM stk), "
    "photos AS (SELECT cd_pce, tof, row_number() OVER (PARTITION BY cd_pce ORDER BY rowid) AS n "
    "FROM tof), "
    "parts AS (SELECT cd_pce, lib_pce, lib_mrq, lib_tpe, lib_cat, row_number() OVER "
    "(PARTITION BY cd_pce ORDER BY rowid) AS n FROM pce) "
    "SELECT c.ord, (c.ord - 1) / 5 + 1 AS pag, p.lib_pce, p.lib_mrq, p.lib_tpe, p.lib_cat, "
    "coalesce(l.pu + l.pv * 35 / 100, 0), coalesce(l.total, 0), coalesce(f.tof, '') "
    "FROM cata c LEFT JOIN parts p ON p.cd_pce = c.cd_pce AND p.n = 1 "
    "LEFT JOIN lots l ON l.cd_pce = c.cd_pce AND l.n = 1 "
    "LEFT JOIN photos f ON f.cd_pce = c.cd_pce AND f.n = 1 ORDER BY c.ord";

const char* kLitePartsList = "SELECT lib_pce, lib_mrq, lib_tpe FROM pce ORDER BY cd_pce";

template <class Work>
void timed(benchmark::State& state, Work work) {
  for (auto _ : state) benchmark::DoNotOptimize(work());
}

// The callable is copied into the registered lambda because it runs long after this function has
// returned. Wall-clock time is used so that waiting on the disk counts, which CPU time would leave
// out.
void add(const char* name, std::function<std::size_t()> work) {
  benchmark::RegisterBenchmark(name, [work](benchmark::State& s) { timed(s, work); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(3)
      ->DisplayAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Context context;
  ctx = &context;
  const QString folder = context.dir.path();
  context.db = std::make_unique<store::Database>(folder);
  context.lite =
      std::make_unique<bench::Lite>(QDir(folder).filePath(QStringLiteral("bench.sqlite")));
  std::cerr << "Filling both engines in " << folder.toStdString() << " ...\n";
  fill();
  bench::indexAsAUserWould(*ctx->lite);

  // Each of these three lists runs once on both sides before anything is timed, so first-use costs
  // stay out of their figures. The counts are printed for comparison by eye; a difference does not
  // stop the run.
  const std::size_t reserve = purchasing::partsBelowMinimum(*context.db).size();
  const std::size_t all = purchasing::allDepotsStock(*context.db).size();
  // This counts pages while SQLite's figure counts entries. By the query's formula, five entries
  // make a page: entry 100,000 falls on (100,000 - 1) / 5 + 1 = page 20,000.
  const std::size_t pages =
      reference::photoPages(*context.db, context.catalogue, reference::proposedPriceRule).size();
  std::cout << "reserve rows: ours " << reserve << ", SQLite " << countRows(kLiteReserve)
            << "\nall-depots rows: ours " << all << ", SQLite " << countRows(kLiteAllDepots)
            << "\ncatalogue: ours " << pages << " pages, SQLite " << countRows(kLitePages)
            << " entries\n"
            << std::flush;

  add("reserve/ours", [] { return purchasing::partsBelowMinimum(*ctx->db).size(); });
  add("reserve/SQLite", [] { return static_cast<std::size_t>(countRows(kLiteReserve)); });
  add("all_depots/ours", [] { return purchasing::allDepotsStock(*ctx->db).size(); });
  add("all_depots/SQLite", [] { return static_cast<std::size_t>(countRows(kLiteAllDepots)); });
  add("catalogue_pages/ours", [] {
    return reference::photoPages(*ctx->db, ctx->catalogue, reference::proposedPriceRule).size();
  });
  add("catalogue_pages/SQLite", [] { return static_cast<std::size_t>(countRows(kLitePages)); });
  add("parts_list/ours", [] { return reference::partsByReference(*ctx->db).size(); });
  add("parts_list/SQLite", [] { return static_cast<std::size_t>(countRows(kLitePartsList)); });
  // The older parts window's opening: its index by reference, then one part found.
  add("older_index/ours", [] {
    reference::PartIndex index;
    index.build(*ctx->db);
    // The index is rebuilt in each iteration, so the figure is the build plus one lookup. The part
    // sought is the last catalogue entry, whose code was drawn from the stored parts.
    return static_cast<std::size_t>(index.find(*ctx->db, ctx->catalogue.back().cd_pce).has_value());
  });
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ctx = nullptr;
  return 0;
}
