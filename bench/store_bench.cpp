// The table store against SQLite, doing the same work on the same data in the same folder.
//
// Both sides are timed warm (the files were just written), each with its own defaults: our
// Database flushes every write block to disk; SQLite keeps its rollback journal and
// synchronous=FULL. Neither side has an index: our tables have none, and the SQLite tables are
// plain rowid tables without PRIMARY KEY or UNIQUE. SQLite holds money as INTEGER cents, what a
// careful SQLite user does for exact sums (REAL would round), and ISO dates as TEXT.

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "bench/bench_data.h"
#include "store/database.h"
#include "store/numbering.h"

namespace {

using bench::LiteReg;
using bench::pce;
using bench::reg;
using bench::Statement;
using store::Decimal;
using store::where;

// Destruction runs from the last member up: the prepared statements go before the connection they
// belong to, the tables before their database, and the folder last. Keep new statements below
// lite.
struct Context {
  QTemporaryDir dir{QDir(QDir::tempPath()).filePath(QStringLiteral("orbilan-bench-XXXXXX"))};
  std::unique_ptr<store::Database> db;
  std::unique_ptr<bench::Lite> lite;
  store::Table<reg> cash;
  store::Table<pce> parts;
  bench::Targets targets;
  std::string liteCode;  // targets.codeNearEnd in UTF-8, bound without a copy
  std::vector<reg> batch;
  std::vector<LiteReg> liteBatch;
  std::unique_ptr<Statement> liteSum;
  std::unique_ptr<Statement> liteMax;
  std::unique_ptr<Statement> liteFind;
  std::unique_ptr<Statement> liteInsert;
};

Context* ctx = nullptr;
// A named string with static lifetime, so the text bound in liteBalance stays valid through step
// without building a temporary on each call.
const std::string kEntree = "ENTREE";

// ---------------------------------------------------------------- ours

Decimal ourBalance() {
  // Both conditions must hold: entries of the target account only, not a balance net of
  // withdrawals. The SQL sum has the same two conditions.
  return ctx->cash.sum(&reg::mont,
                       where(&reg::id_cpt, ctx->targets.account) && where(&reg::op, "ENTREE"));
}

qint64 ourHighest() { return store::nextNumber(ctx->cash, &reg::num); }

std::optional<pce> ourLocate() {
  return ctx->parts.locate(where(&pce::cd_pce, ctx->targets.codeNearEnd));
}

// The whole batch goes into one write block, the counterpart of the single transaction in
// liteAppend. Each iteration appends the same rows again, so their numbers repeat, and neither
// table may demand unique numbers.
void ourAppend() {
  ctx->db->write([] {
    for (const reg& row : ctx->batch) ctx->cash.append(row);
  });
}

// ---------------------------------------------------------------- SQLite

std::int64_t liteBalance() {
  Statement& s = *ctx->liteSum;
  s.bind(1, static_cast<std::int64_t>(ctx->targets.account));
  s.bind(2, kEntree);
  s.step();
  const std::int64_t cents = s.integer(0);
  // The result is read before the reset, since a reset statement has no current row. Without the
  // reset the next call could not bind its values.
  s.reset();
  return cents;
}

qint64 liteHighest() {
  Statement& s = *ctx->liteMax;
  s.step();
  const std::int64_t highest = s.integer(0);
  s.reset();
  // The query gives the highest number in use while nextNumber gives the one after it, so 1 is
  // added to make the two results comparable.
  return highest + 1;
}

std::optional<pce> liteLocate() {
  Statement& s = *ctx->liteFind;
  s.bind(1, ctx->liteCode);
  std::optional<pce> found;
  if (s.step()) {
    // The row is copied into a part before the statement is reset. Building its seven texts is
    // part of the measured time, as our locate also returns a whole part.
    found = pce{s.text(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6)};
  }
  s.reset();
  return found;
}

void liteAppend() {
  ctx->lite->exec("BEGIN");
  Statement& s = *ctx->liteInsert;
  for (const LiteReg& r : ctx->liteBatch) {
    s.bind(1, r.num);
    s.bind(2, r.date);
    s.bind(3, r.op);
    s.bind(4, r.cents);
    s.bind(5, r.id_cpt);
    s.bind(6, r.lib);
    s.step();
    s.reset();
  }
  ctx->lite->exec("COMMIT");
}

// ---------------------------------------------------------------- harness

template <class Work>
void timed(benchmark::State& state, Work work) {
  for (auto _ : state) {
    // DoNotOptimize needs a value, so the two append functions, which return nothing, take the
    // first branch. For the others it keeps the compiler from dropping the call's result.
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
    } else {
      auto result = work();
      benchmark::DoNotOptimize(result);
    }
  }
}

// Each operation is timed over several repetitions and shown as their mean, median and spread;
// the summary takes the median, which other work on the machine disturbs least.
template <class Work>
benchmark::internal::Benchmark* add(const char* name, Work work, int repetitions) {
  // The pointer is returned so that a caller can set more options, as the append benchmarks do
  // with their iteration count. The library owns the object; it must not be deleted.
  return benchmark::RegisterBenchmark(name, [work](benchmark::State& s) { timed(s, work); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Repetitions(repetitions)
      ->DisplayAggregatesOnly(true);
}

// The console table, keeping each benchmark's median time, in milliseconds.
class Recorder : public benchmark::ConsoleReporter {
 public:
  // Colour codes are written when standard output is a terminal and left out when it goes to a
  // file or a pipe.
  Recorder() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // A benchmark with a single repetition has no median, so its one run is taken as it is. With
      // several repetitions the median aggregate is kept and the mean and spread are passed over.
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.error_occurred || !(single || median)) continue;
      // The adjusted time is per iteration in the run's own unit. Dividing by the unit's
      // multiplier gives seconds: 12.5 in milliseconds becomes 12.5 / 1000 = 0.0125 s, stored as
      // 12.5 ms.
      const double seconds =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      // The key is the bare registered name, such as balance/ours, without the suffixes for
      // repetitions and real time that the console shows. The lookups at the end of main rely on
      // that.
      medians_[run.run_name.function_name] = seconds * 1e3;
    }
    // The base class prints the table, so without this call the medians would be kept but nothing
    // shown.
    ConsoleReporter::ReportRuns(runs);
  }

  // Empty when the benchmark did not run, for instance because a filter on the command line left
  // it out.
  std::optional<double> milliseconds(const std::string& name) const {
    const auto it = medians_.find(name);
    if (it == medians_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, double> medians_;
};

std::string pragma(const char* name) {
  Statement s(*ctx->lite, (std::string("PRAGMA ") + name).c_str());
  s.step();
  return s.text(0).toStdString();
}

// Decimal megabytes, rounded down: 1,999,999 bytes show as 1.
qint64 megabytes(const QString& path) { return QFileInfo(path).size() / 1'000'000; }

// Both engines must give the same answers before their times mean anything.
bool sameAnswers() {
  // The checks do not stop at the first difference, so one run reports every mismatch.
  bool ok = true;
  const Decimal ours = ourBalance();
  const std::int64_t theirs = liteBalance();
  // At two decimals the mantissa is the amount in cents, 12.34 being 1234, which compares exactly
  // with SQLite's integer.
  if (ours.rounded(2).mantissa() != theirs) {
    std::cerr << "balance differs: ours " << ours.toString(2).toStdString() << ", SQLite " << theirs
              << " cents\n";
    ok = false;
  }
  if (ourHighest() != liteHighest()) {
    std::cerr << "highest differs: ours " << ourHighest() << ", SQLite " << liteHighest() << "\n";
    ok = false;
  }
  const auto a = ourLocate();
  const auto b = liteLocate();
  // The two emptiness tests come first because the comparisons after them dereference both
  // results.
  if (!a || !b || a->cd_pce != b->cd_pce || a->lib_pce != b->lib_pce || a->bar_pce != b->bar_pce) {
    std::cerr << "locate differs\n";
    ok = false;
  }
  return ok;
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
  const QString folder = context.dir.path();
  context.db = std::make_unique<store::Database>(folder);
  context.lite =
      std::make_unique<bench::Lite>(QDir(folder).filePath(QStringLiteral("bench.sqlite")));

  std::cerr << "Filling both engines (" << bench::kCashRows << " cash-book rows, "
            << bench::kPartRows << " parts) in " << folder.toStdString() << " ...\n";
  context.targets = bench::fill(*context.db, *context.lite);
  bench::indexAsAUserWould(*context.lite);
  context.liteCode = context.targets.codeNearEnd.toStdString();
  context.cash = context.db->open<reg>();
  context.parts = context.db->open<pce>();
  // Numbering starts right after the rows already filled, so the first appended batch continues
  // the cash book.
  context.batch = bench::appendBatch(bench::kCashRows + 1);
  // The batch is converted ahead of time, so the append benchmark does not charge SQLite for
  // turning Qt values into its own types.
  for (const reg& r : context.batch) context.liteBatch.push_back(bench::toLite(r));
  // These statements are prepared once and reused, so their preparation is not part of any SQLite
  // figure. They are made after the fill, which creates the tables they name.
  context.liteSum = std::make_unique<Statement>(
      *context.lite, "SELECT sum(mont) FROM reg WHERE id_cpt = ?1 AND op = ?2");
  context.liteMax = std::make_unique<Statement>(*context.lite, "SELECT max(num) FROM reg");
  context.liteFind = std::make_unique<Statement>(
      *context.lite,
      "SELECT cd_pce, lib_pce, lib_mrq, lib_tpe, lib_cat, cons_pce, bar_pce FROM pce "
      "WHERE cd_pce = ?1 LIMIT 1");
  context.liteInsert =
      std::make_unique<Statement>(*context.lite, "INSERT INTO reg VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  // Stops before any timing if the engines disagree. It also runs each read once on both sides, so
  // the timed runs start warm.
  if (!sameAnswers()) return 1;

  std::cout << "Data folder " << folder.toStdString() << ": reg " << context.cash.size()
            << " rows, pce " << context.parts.size() << " rows.\n"
            << "No indexes on either side (our tables have none; SQLite tables are plain rowid "
               "tables).\n"
            << "SQLite " << sqlite3_libversion()
            << " defaults: journal_mode=" << pragma("journal_mode")
            << ", synchronous=" << pragma("synchronous") << " (2 = FULL); money as INTEGER cents.\n"
            << "Ours: default Database options, each write block flushed with fsync.\n"
            << "Files: reg.dbf " << megabytes(context.db->pathOf(QStringLiteral("reg")))
            << " MB, pce.dbf " << megabytes(context.db->pathOf(QStringLiteral("pce")))
            << " MB, bench.sqlite "
            << megabytes(QDir(folder).filePath(QStringLiteral("bench.sqlite")))
            << " MB (fixed-width records against SQLite's variable-length ones).\n"
            << "append adds " << bench::kAppendRows
            << " rows per iteration to the cash book in one write block / one transaction.\n"
            << std::flush;

  add("balance/ours", ourBalance, 5);
  add("balance/SQLite", liteBalance, 5);
  add("highest/ours", ourHighest, 5);
  add("highest/SQLite", liteHighest, 5);
  add("locate/ours", ourLocate, 5);
  add("locate/SQLite", liteLocate, 5);
  // Last, so that the scans above see exactly the rows filled; each iteration grows the table.
  add("append/ours", ourAppend, 3)->Iterations(10);
  // A fixed count keeps the library from choosing its own, which would grow the two tables by
  // different amounts. Ten iterations in three repetitions add 30 batches to each side.
  add("append/SQLite", liteAppend, 3)->Iterations(10);

  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();

  // An operation with either side missing is skipped. The ratio is our time over SQLite's, so 30
  // ms against 20 ms prints 1.50 and a value below 1 means ours was faster.
  for (const char* op : {"balance", "highest", "append", "locate"}) {
    const auto ours = recorder.milliseconds(std::string(op) + "/ours");
    const auto theirs = recorder.milliseconds(std::string(op) + "/SQLite");
    if (!ours || !theirs) continue;
    std::printf("%s: ours %.1f ms, SQLite %.1f ms, ratio %.2f\n", op, *ours, *theirs,
                *ours / *theirs);
  }
  ctx = nullptr;
  return 0;
}
