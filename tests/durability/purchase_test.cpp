#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <random>
#include <stdexcept>

#include <fcntl.h>

#include <QDir>
#include <QFile>

#include "reference/depots.h"
#include "store/database.h"
#include "store/file_io.h"
#include "store/tables.h"
#include "tests/durability/purchases.h"
#include "tests/durability/test_io.h"
#include "tests/durability/worker_process.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::chrono;
using durability::checkPurchases;
using durability::WorkerProcess;
using store::Database;
using testing_support::TempFolder;

const QString kJournal = QStringLiteral("orbilan.jnl");

::testing::AssertionResult whole(Database& db, qint64& stored,
                                 const store::Decimal& opening = durability::kOpening) {
  try {
    stored = checkPurchases(db, opening);
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << e.what();
  }
  return ::testing::AssertionSuccess();
}

// A copy storing purchases is killed at random moments, a hundred times and more: whoever opens
// the folder next finds every purchase whole or not at all, the shared lots exactly what the
// stored lines brought. A copy that keeps the folder open throughout, and one that checks it
// again while each writer works, see the same. Each kill starts a program, so this runs for a few
// seconds: fewer kills would seldom land inside a commit.
TEST(KilledPurchases, AreWholeOrAbsent) {
  constexpr int kKills = 120;
  const std::uint64_t seed = durability::runSeed();
  SCOPED_TRACE("replay with ORBILAN_DURABILITY_SEED=" + std::to_string(seed));
  std::mt19937_64 random(seed);

  TempFolder folder;
  durability::prepareShop(folder.path());
  const std::string path = folder.path().toStdString();
  Database open(folder.path());
  qint64 stored = 0;
  ASSERT_TRUE(whole(open, stored));

  WorkerProcess reader({"check", path});
  microseconds perPurchase{0};
  int journalsLeft = 0;
  qint64 committed = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    {
      WorkerProcess writer({"purchase", path, "0", std::to_string(kill + 1)});
      writer.start();
      reader.start();  // one more check, while the writer works
      ASSERT_TRUE(writer.waitFor('s'));
      if (perPurchase.count() == 0) {
        const auto began = steady_clock::now();
        ASSERT_TRUE(writer.waitFor('c'));
        perPurchase = duration_cast<microseconds>(steady_clock::now() - began);
        ASSERT_TRUE(writer.waitFor('s'));
      }
      std::uniform_int_distribution<qint64> delayUs(0, perPurchase.count() * 3);
      writer.watch(microseconds(delayUs(random)));
      writer.kill();
      committed += writer.commits();
    }
    if (QFile::exists(folder.file(kJournal))) ++journalsLeft;
    Database next(folder.path());
    ASSERT_TRUE(whole(next, stored));
    // Killed between its commit and its report, the writer may have stored one more.
    ASSERT_GE(stored, committed);
    ASSERT_LE(stored, committed + 1);
    committed = stored;
    EXPECT_FALSE(QFile::exists(folder.file(kJournal)));
    qint64 seen = 0;
    ASSERT_TRUE(whole(open, seen));
    ASSERT_EQ(seen, stored);
  }
  // It stops by itself only at a purchase half stored.
  reader.start();
  while (reader.commits() < kKills + 1) {
    ASSERT_TRUE(reader.waitFor('c')) << "the reader saw a purchase half stored";
  }
  reader.kill();
  std::cout << stored << " purchases over " << kKills << " kills, " << journalsLeft
            << " journals left to the next copy\n";
  EXPECT_GT(stored, 0);
}

// Four copies store purchases into one folder at once, their advances from one cash account
// that holds exactly what they all take: every number once, the balance exact, and no advance
// refused (a worker exits at a refusal), which a stale balance or number would cause.
TEST(SeveralCopies, StorePurchasesAtTheSameTime) {
  constexpr int kCopies = 4;
  constexpr qint64 kEach = 25;
  const store::Decimal opening = durability::kAdvance * store::Decimal(kCopies * kEach);
  TempFolder folder;
  durability::prepareShop(folder.path(), opening);
  const std::string path = folder.path().toStdString();
  std::vector<std::unique_ptr<WorkerProcess>> copies;
  for (int i = 0; i < kCopies; ++i) {
    copies.push_back(std::make_unique<WorkerProcess>(
        std::vector<std::string>{"purchase", path, std::to_string(kEach), std::to_string(i + 1)}));
  }
  for (auto& c : copies) c->start();
  for (auto& c : copies) EXPECT_EQ(c->wait(), 0);
  Database db(folder.path());
  qint64 stored = 0;
  ASSERT_TRUE(whole(db, stored, opening));
  EXPECT_EQ(stored, kCopies * kEach);
}

using Picture = std::map<QString, QByteArray>;

// The files of a data folder but its lock, by name.
Picture pictureOf(const QString& folder) {
  Picture files;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files)) {
    if (name == QStringLiteral("orbilan.lck")) continue;
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly)) files[name] = f.readAll();
  }
  return files;
}

using durability::Installed;
using durability::restore;
using durability::TestIo;

// A shop with two purchases stored, the third one to come.
class PurchaseCrash : public ::testing::Test {
 protected:
  void SetUp() override {
    durability::prepareShop(folder_.path());
    durability::setUpStoring();
    Database db(folder_.path(), Database::Options{false});
    for (qint64 i = 1; i <= 2; ++i) {
      ASSERT_FALSE(purchasing::storePurchase(db, durability::purchaseEntry(1, i)).refusal);
    }
  }
  TempFolder folder_;
};

// Killed before any call that changes a file, the purchase is there whole or not at all.
TEST_F(PurchaseCrash, AtEveryPointLeavesItWholeOrAbsent) {
  TestIo io(folder_.path());
  {
    Database db(folder_.path());
    Installed installed(io);
    io.takePictures();
    ASSERT_FALSE(purchasing::storePurchase(db, durability::purchaseEntry(1, 3)).refusal);
  }
  ASSERT_GE(io.pictures().size(), 8u);
  std::map<qint64, int> outcomes;
  for (std::size_t i = 0; i < io.pictures().size(); ++i) {
    SCOPED_TRACE("killed before file call " + std::to_string(i + 1));
    TempFolder killed;
    restore(io.pictures()[i], killed.path());
    Database db(killed.path());
    qint64 stored = 0;
    ASSERT_TRUE(whole(db, stored));
    ++outcomes[stored];
  }
  for (const auto& [purchases, times] : outcomes) {
    EXPECT_TRUE(purchases == 2 || purchases == 3)
        << purchases << " purchases, " << times << " times";
  }
  Database db(folder_.path());
  qint64 stored = 0;
  ASSERT_TRUE(whole(db, stored));
  EXPECT_EQ(stored, 3);
}

// Whichever write or flush of a purchase fails, storing it throws and leaves nothing of it; the
// same entry stored again is stored once.
TEST_F(PurchaseCrash, AFailedWriteOrFlushLeavesNothingAndARetryStoresOnce) {
  TestIo counting(folder_.path());
  {
    TempFolder copy;
    restore(pictureOf(folder_.path()), copy.path());
    Database db(copy.path(), Database::Options{false});
    Installed installed(counting);
    ASSERT_FALSE(purchasing::storePurchase(db, durability::purchaseEntry(1, 3)).refusal);
  }
  struct Case {
    TestIo::Call call;
    int nth;
  };
  std::vector<Case> cases;
  for (int n = 1; n <= counting.pwrites(); ++n) cases.push_back({TestIo::Call::Pwrite, n});
  TestIo flushes(folder_.path());
  {
    TempFolder copy;
    restore(pictureOf(folder_.path()), copy.path());
    Database db(copy.path());
    Installed installed(flushes);
    ASSERT_FALSE(purchasing::storePurchase(db, durability::purchaseEntry(1, 3)).refusal);
  }
  for (int n = 1; n <= flushes.fsyncs(); ++n) cases.push_back({TestIo::Call::Fsync, n});
  int refused = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE((c.call == TestIo::Call::Pwrite ? "write " : "flush ") + std::to_string(c.nth));
    TempFolder copy;
    restore(pictureOf(folder_.path()), copy.path());
    // Flushed to the disk only where the flushes are what fails.
    Database db(copy.path(), Database::Options{c.call == TestIo::Call::Fsync});
    TestIo io(copy.path());
    bool threw = false;
    Installed installed(io);
    io.fail(c.call, c.nth);
    try {
      purchasing::storePurchase(db, durability::purchaseEntry(1, 3));
    } catch (const store::StoreError&) {
      threw = true;
    }
    qint64 stored = 0;
    ASSERT_TRUE(whole(db, stored));
    if (!threw) {
      // Every flush of the commit comes before the journal's removal: none fails unseen.
      ADD_FAILURE() << "the failure went unreported, " << stored << " purchases stored";
      continue;
    }
    ++refused;
    EXPECT_EQ(stored, 2);
    ASSERT_FALSE(purchasing::storePurchase(db, durability::purchaseEntry(1, 3)).refusal);
    Database next(copy.path());
    ASSERT_TRUE(whole(next, stored));
    EXPECT_EQ(stored, 3);
  }
  EXPECT_GE(refused, counting.pwrites());
}

// Deleting a depot with its lots: killed at any point, both are there or both are gone.
TEST(DepotDeletionCrash, LeavesTheDepotAndItsLotsOrNeither) {
  TempFolder folder;
  durability::prepareShop(folder.path());
  durability::setUpStoring();
  {
    Database db(folder.path());
    db.write([&] {
      store::dpt depot;
      depot.id_dpt = 2;
      depot.lib_dpt = QStringLiteral("CAMION");
      depot.tpe_dpt = QStringLiteral("MOBILE");
      db.open<store::dpt>().append(depot);
      auto lots = db.open<store::stk>();
      for (int i = 0; i < 200; ++i) {
        lots.append(store::stk{QStringLiteral("P%1").arg(i), 1 + i % 2, 0, store::Decimal(1),
                               store::Decimal(1), QDate(2026, 1, 1)});
      }
    });
  }
  TestIo io(folder.path());
  {
    Database db(folder.path());
    Installed installed(io);
    io.takePictures();
    ASSERT_FALSE(reference::deleteDepot(db, 2));
  }
  std::map<std::pair<qint64, qint64>, int> outcomes;  // (depots, lots) left
  for (std::size_t i = 0; i < io.pictures().size(); ++i) {
    SCOPED_TRACE("killed before file call " + std::to_string(i + 1));
    TempFolder killed;
    restore(io.pictures()[i], killed.path());
    Database db(killed.path());
    const auto depots = db.open<store::dpt>().count(store::where(&store::dpt::id_dpt, 2));
    const auto lots = db.open<store::stk>().count(store::where(&store::stk::id_dpt, 2));
    ++outcomes[{depots, lots}];
    EXPECT_TRUE((depots == 1 && lots == 100) || (depots == 0 && lots == 0))
        << depots << " depot, " << lots << " lots";
    EXPECT_EQ(db.open<store::stk>().count(store::where(&store::stk::id_dpt, 1)), 100);
  }
  EXPECT_EQ(outcomes.size(), 2u);
}

}  // namespace
