// Whole documents at a shop's size, ours against SQLite doing the same reads and writes in one
// transaction per document, with the indexes a SQLite user would make (and the covering ones on
// the cash book), on the same rows, in the same run:
//
//   purchase N     a 20-line purchase (advance, cheque and rest), half its lines a new lot
//   sale N         a 20-line direct sale from the shop's depot
//   validation N   the day's 50 counter vouchers, spread over the voucher table, into one sale
//   lookup N       a part by its code and its last purchase price
//   vat N          the monthly VAT of one month
//   first purchase N, first sale N   the first document of a fresh process
//   parts window 100000              the parts window's opening, offscreen (ours only)
//   flushes per document             the disk flushes of one purchase
//
//   document_bench [SIZE...]   cash-book rows and lines of purchases, sales and vouchers
//                              (default 10000 100000 1000000); 100,000 parts at every size
//   document_bench --fill FOLDER SIZE              a folder kept, for a profiler
//   document_bench --first ours|cold|lite purchase|sale FOLDER ROUND   one first document
//                                                   (cold: without the figures kept)
//   document_bench --window FOLDER                 the parts window's opening alone
//
// Each side is warmed up once, then the two alternate for nine pairs, twice; the figure is the
// median of the eighteen (the machine may be shared). Both sides flush to disk at each
// document: our Database flushes each write block, SQLite keeps its rollback journal and
// synchronous=FULL.

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>

#include "bench/document_shop.h"
#include "reference/art.h"
#include "shell/current_user.h"
#include "store/clock.h"
#include "store/file_io.h"
#include "ui/environment.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPairs = 9;
constexpr int kPasses = 2;

double msSince(Clock::time_point began) {
  return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Ours and SQLite alternating; `prepare` runs untimed before each timed run.
std::pair<double, double> pairs(const std::function<void()>& ours,
                                const std::function<void()>& theirs,
                                const std::function<void()>& prepare = {}) {
  const auto timed = [&](const std::function<void()>& work) {
    if (prepare) prepare();
    const auto began = Clock::now();
    work();
    return msSince(began);
  };
  timed(ours);
  timed(theirs);
  std::vector<double> a;
  std::vector<double> b;
  for (int pass = 0; pass < kPasses; ++pass) {
    for (int i = 0; i < kPairs; ++i) {
      a.push_back(timed(ours));
      b.push_back(timed(theirs));
    }
  }
  return {median(a), median(b)};
}

void print(const char* what, qint64 size, std::pair<double, double> t) {
  std::printf("%s %lld: ours %.3f ms, SQLite %.3f ms, ratio %.2f\n", what,
              static_cast<long long>(size), t.first, t.second, t.first / t.second);
  std::fflush(stdout);
}

// The flushes SQLite makes, counted by a file system shim over its default one.
namespace lite_count {

int syncs = 0;
sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;
sqlite3_io_methods methods;

struct File {
  sqlite3_file base;
  sqlite3_file* inner;
};
sqlite3_file* in(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* f = reinterpret_cast<File*>(file);
  f->inner = reinterpret_cast<sqlite3_file*>(f + 1);
  const int rc = real->xOpen(real, name, f->inner, flags, outFlags);
  if (!f->inner->pMethods) {
    file->pMethods = nullptr;
    return rc;
  }
  const sqlite3_io_methods* m = f->inner->pMethods;
  methods.iVersion = std::min(m->iVersion, 3);
  methods.xClose = [](sqlite3_file* x) { return in(x)->pMethods->xClose(in(x)); };
  methods.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
    return in(x)->pMethods->xRead(in(x), b, n, o);
  };
  methods.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
    return in(x)->pMethods->xWrite(in(x), b, n, o);
  };
  methods.xTruncate = [](sqlite3_file* x, sqlite3_int64 s) {
    return in(x)->pMethods->xTruncate(in(x), s);
  };
  methods.xSync = [](sqlite3_file* x, int how) {
    ++syncs;
    return in(x)->pMethods->xSync(in(x), how);
  };
  methods.xFileSize = [](sqlite3_file* x, sqlite3_int64* s) {
    return in(x)->pMethods->xFileSize(in(x), s);
  };
  methods.xLock = [](sqlite3_file* x, int l) { return in(x)->pMethods->xLock(in(x), l); };
  methods.xUnlock = [](sqlite3_file* x, int l) { return in(x)->pMethods->xUnlock(in(x), l); };
  methods.xCheckReservedLock = [](sqlite3_file* x, int* r) {
    return in(x)->pMethods->xCheckReservedLock(in(x), r);
  };
  methods.xFileControl = [](sqlite3_file* x, int op, void* a) {
    return in(x)->pMethods->xFileControl(in(x), op, a);
  };
  methods.xSectorSize = [](sqlite3_file* x) { return in(x)->pMethods->xSectorSize(in(x)); };
  methods.xDeviceCharacteristics = [](sqlite3_file* x) {
    return in(x)->pMethods->xDeviceCharacteristics(in(x));
  };
  methods.xShmMap = [](sqlite3_file* x, int r, int s, int e, void volatile** p) {
    return in(x)->pMethods->xShmMap(in(x), r, s, e, p);
  };
  methods.xShmLock = [](sqlite3_file* x, int o, int n, int how) {
    return in(x)->pMethods->xShmLock(in(x), o, n, how);
  };
  methods.xShmBarrier = [](sqlite3_file* x) { in(x)->pMethods->xShmBarrier(in(x)); };
  methods.xShmUnmap = [](sqlite3_file* x, int d) { return in(x)->pMethods->xShmUnmap(in(x), d); };
  methods.xFetch = [](sqlite3_file* x, sqlite3_int64 o, int n, void** p) {
    return in(x)->pMethods->xFetch(in(x), o, n, p);
  };
  methods.xUnfetch = [](sqlite3_file* x, sqlite3_int64 o, void* p) {
    return in(x)->pMethods->xUnfetch(in(x), o, p);
  };
  file->pMethods = &methods;
  return rc;
}

// Made the default file system before the first connection opens.
void install() {
  real = sqlite3_vfs_find(nullptr);
  shim = *real;
  shim.zName = "counting";
  shim.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  shim.xOpen = open;
  sqlite3_vfs_register(&shim, 1);
}

}  // namespace lite_count

std::string selfPath() {
  char path[PATH_MAX] = {};
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string("document_bench");
}

// Where the bench's runs keep their figures between processes: inside the shop's folder, so
// that they go with it.
QString keptFiguresOf(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("kept figures"));
}

// The first document of a fresh process, run as a child: prints its milliseconds.
int firstDocument(const std::string& side, const std::string& kind, const QString& folder,
                  int round) {
  bench::Shop shop;
  const auto began = Clock::now();
  if (side == "ours" || side == "cold") {
    shop.db = std::make_unique<store::Database>(folder);
    // As the program does: the figures the last run kept, unless the run is a cold one.
    if (side == "ours") shop.db->keepFiguresIn(keptFiguresOf(folder));
    if (kind == "purchase") {
      if (purchasing::storePurchase(*shop.db, bench::shopPurchase(round)).refusal) return 1;
    } else if (sales::storeSale(*shop.db, bench::shopSale(round)).refusal) {
      return 1;
    }
  } else {
    shop.lite =
        std::make_unique<bench::Lite>(QDir(folder).filePath(QStringLiteral("bench.sqlite")));
    if (kind == "purchase") {
      bench::litePurchase(shop, bench::shopPurchase(round));
    } else {
      bench::liteSale(shop, bench::shopSale(round));
    }
  }
  std::printf("%.3f\n", msSince(began));
  return 0;
}

double childMs(const std::string& side, const std::string& kind, const QString& folder, int round) {
  const std::string command = "'" + selfPath() + "' --first " + side + " " + kind + " '" +
                              folder.toStdString() + "' " + std::to_string(round);
  FILE* child = ::popen(command.c_str(), "r");
  double ms = -1;
  if (!child || std::fscanf(child, "%lf", &ms) != 1) ms = -1;
  if (child && ::pclose(child) != 0) ms = -1;
  if (ms < 0) {
    std::cerr << "the fresh process failed: " << command << "\n";
    std::exit(1);
  }
  return ms;
}

void firstDocuments(bench::Shop& shop, int& round) {
  const QString folder = shop.dir.path();
  // The figures this process made go to the next run, as when the program closes.
  shop.db->keepFiguresIn(keptFiguresOf(folder));
  shop.db->closeAll();
  for (const std::string kind : {"purchase", "sale"}) {
    std::vector<double> ours;
    std::vector<double> theirs;
    std::vector<double> cold;
    // Each of our runs starts from what the one before kept, as the program started again on
    // one workstation; SQLite's runs leave our files alone.
    for (int i = 0; i < 5; ++i) {
      ours.push_back(childMs("ours", kind, folder, ++round));
      theirs.push_back(childMs("lite", kind, folder, ++round));
    }
    // Without them, as at the first start on a workstation, or where another workstation
    // rewrote the tables since (a rewrite in place or a compaction makes them again).
    for (int i = 0; i < 5; ++i) cold.push_back(childMs("cold", kind, folder, ++round));
    // What the cold runs changed is taken up by the next run's own folding.
    childMs("ours", kind, folder, ++round);
    const std::string what = "first " + kind;
    print(what.c_str(), shop.size, {median(ours), median(theirs)});
    std::printf("%s %lld, no figures kept: ours %.3f ms\n", what.c_str(),
                static_cast<long long>(shop.size), median(cold));
  }
}

void flushes(bench::Shop& shop, int& round) {
  // Our flushes (fsync and fdatasync of files and folders), as the real file I/O counts them.
  std::uint64_t before = store::flushCount();
  purchasing::storePurchase(*shop.db, bench::shopPurchase(++round));
  const int ours = static_cast<int>(store::flushCount() - before);
  before = store::flushCount();
  sales::storeSale(*shop.db, bench::shopSale(++round));
  const int oursSale = static_cast<int>(store::flushCount() - before);
  lite_count::syncs = 0;
  bench::litePurchase(shop, bench::shopPurchase(++round));
  const int theirs = lite_count::syncs;
  lite_count::syncs = 0;
  bench::liteSale(shop, bench::shopSale(++round));
  std::printf("flushes per document: ours %d, SQLite %d (a sale: ours %d, SQLite %d)\n", ours,
              theirs, oursSale, lite_count::syncs);
}

void partsWindow(bench::Shop& shop, int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::setData(shop.db.get());
  std::vector<double> times;
  for (int i = 0; i < 1 + kPairs; ++i) {
    const auto began = Clock::now();
    {
      reference::ArtWindow window;
      window.show();
      QCoreApplication::processEvents();
      if (i > 0) times.push_back(msSince(began));
    }
    QCoreApplication::processEvents();
  }
  ui::setData(nullptr);
  std::printf("parts window %lld: ours %.2f ms\n", static_cast<long long>(bench::kShopParts),
              median(times));
}

}  // namespace

int main(int argc, char** argv) {
  store::FixedClock clock(QDateTime(bench::kShopToday, QTime(9, 30)));
  store::setClock(&clock);
  shell::setCurrentUser(QStringLiteral("COMPTABLE"), QStringLiteral("bench"));
  lite_count::install();
  if (argc == 4 && std::strcmp(argv[1], "--fill") == 0) {
    // A folder kept for a profiler: document_bench --fill FOLDER SIZE, then --first on it.
    bench::Shop shop;
    shop.dir.setAutoRemove(false);
    bench::fillShop(shop, std::atoll(argv[3]));
    shop.db.reset();
    shop.lite.reset();
    const QString to = QString::fromLocal8Bit(argv[2]);
    return QDir().rename(shop.dir.path(), to) ? 0 : 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "--window") == 0) {
    bench::Shop shop;
    bench::reopenShop(shop, QString::fromLocal8Bit(argv[2]));
    partsWindow(shop, argc, argv);
    return 0;
  }
  if (argc == 6 && std::strcmp(argv[1], "--first") == 0) {
    return firstDocument(argv[2], argv[3], QString::fromLocal8Bit(argv[4]), std::atoi(argv[5]));
  }
  std::vector<qint64> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoll(argv[i]));
  if (sizes.empty()) sizes = {10'000, 100'000, 1'000'000};
  std::printf(
      "Medians of %d runs a side, alternating, after a warm-up; the machine may be "
      "shared, so figures are noisy.\n",
      kPairs * kPasses);
  int round = 0;
  for (std::size_t s = 0; s < sizes.size(); ++s) {
    const qint64 size = sizes[s];
    bench::Shop shop;
    std::cerr << "Filling " << size << " rows ...\n";
    bench::fillShop(shop, size);
    // The filled files reach the disk before the timing, so that neither side's flushes wait
    // for the writing-back of the filling.
    ::sync();
    print("purchase", size,
          pairs([&] { purchasing::storePurchase(*shop.db, bench::shopPurchase(++round)); },
                [&] { bench::litePurchase(shop, bench::shopPurchase(round)); }));
    print("sale", size,
          pairs(
              [&] {
                if (sales::storeSale(*shop.db, bench::shopSale(++round)).refusal) std::exit(1);
              },
              [&] { bench::liteSale(shop, bench::shopSale(round)); }));
    print("validation", size,
          pairs([&] { bench::oursValidation(shop); }, [&] { bench::liteValidation(shop); },
                [&] { bench::vouchersPendingAgain(shop); }));
    print(
        "lookup", size,
        pairs([&] { bench::oursLookup(shop, ++round); }, [&] { bench::liteLookup(shop, round); }));
    print("vat", size, pairs([&] { bench::oursVat(shop); }, [&] { bench::liteVat(shop); }));
    // The same documents with neither side flushing: what each does besides waiting for the
    // disk.
    {
      bench::Shop quiet;
      quiet.size = size;
      quiet.dayVouchers = shop.dayVouchers;
      quiet.dayVoucherRows = shop.dayVoucherRows;
      quiet.db =
          std::make_unique<store::Database>(shop.dir.path(), store::Database::Options{false});
      quiet.lite = std::make_unique<bench::Lite>(
          QDir(shop.dir.path()).filePath(QStringLiteral("bench.sqlite")));
      quiet.lite->exec("PRAGMA synchronous=OFF");
      print("purchase, no flushes,", size,
            pairs([&] { purchasing::storePurchase(*quiet.db, bench::shopPurchase(++round)); },
                  [&] { bench::litePurchase(quiet, bench::shopPurchase(round)); }));
      print("sale, no flushes,", size,
            pairs([&] { sales::storeSale(*quiet.db, bench::shopSale(++round)); },
                  [&] { bench::liteSale(quiet, bench::shopSale(round)); }));
      print("validation, no flushes,", size,
            pairs([&] { bench::oursValidation(quiet); }, [&] { bench::liteValidation(quiet); },
                  [&] { bench::vouchersPendingAgain(quiet); }));
    }
    flushes(shop, round);
    firstDocuments(shop, round);
    if (s + 1 == sizes.size()) partsWindow(shop, argc, argv);
  }
  store::setClock(nullptr);
  return 0;
}
