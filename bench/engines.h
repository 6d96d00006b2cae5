#pragma once

#include <memory>
#include <type_traits>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench/bench_data.h"
#include "store/database.h"

// What the benchmarks of whole documents share: a temporary folder holding our data folder and
// the SQLite file beside it, and one way of timing a document's work.
namespace bench {

struct Engines {
  QTemporaryDir dir{QDir(QDir::tempPath()).filePath(QStringLiteral("orbilan-bench-XXXXXX"))};
  std::unique_ptr<store::Database> db;
  std::unique_ptr<Lite> lite;

  // Opens both engines in the folder; false when it could not be made.
  bool open() {
    if (!dir.isValid()) return false;
    db = std::make_unique<store::Database>(dir.path());
    lite = std::make_unique<Lite>(QDir(dir.path()).filePath(QStringLiteral("bench.sqlite")));
    return true;
  }
};

// Times `work` a fixed number of times per repetition (each run changes the data, so the count
// stays the same for both engines), in milliseconds of real time, three repetitions summed up.
template <class Work>
benchmark::internal::Benchmark* addDocumentWork(const char* name, Work work, int iterations) {
  return benchmark::RegisterBenchmark(name,
                                      [work](benchmark::State& s) {
                                        for (auto _ : s) {
                                          if constexpr (std::is_void_v<decltype(work())>) {
                                            work();
                                          } else {
                                            benchmark::DoNotOptimize(work());
                                          }
                                        }
                                      })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(iterations)
      ->Repetitions(3)
      ->DisplayAggregatesOnly(true);
}

}  // namespace bench
