// A running copy of the application reduced to one kind of store, started and killed by the
// durability tests.
//
//   durability_worker append FOLDER ROWS WRITER   appends ROWS numbered rows (0: until killed)
//   durability_worker delete FOLDER               deletes the rows group by group, one
//                                                 compaction each, until the table is empty
//   durability_worker purchase FOLDER N WRITER    stores N purchases (0: until killed)
//   durability_worker check FOLDER                checks every purchase whole at each byte on
//                                                 its standard input ('c' after each check);
//                                                 exits 5 at the first purchase half stored
//
// It writes 'r' on standard output once the table is open and waits for one byte on standard
// input before working, so that the test can start several copies at the same moment. Then it
// writes 's' before each write block and 'c' once the block returned: a 'c' is a commit the
// table must keep whatever happens next.
//
// Both run without fsync: a killed process leaves its writes in the page cache, where the next
// open sees them, so fsync changes nothing these tests can observe, and thousands of them
// would make the run last many seconds on a real disk.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "store/database.h"
#include "store/numbering.h"
#include "tests/durability/numbered_rows.h"
#include "tests/durability/purchases.h"

namespace {

using durability::kTable;
using durability::ledger;

void report(char event) {
  while (::write(STDOUT_FILENO, &event, 1) != 1) {
    if (errno != EINTR) std::_Exit(3);
  }
}

void awaitStart() {
  char go = 0;
  while (::read(STDIN_FILENO, &go, 1) < 0) {
    if (errno != EINTR) std::_Exit(3);
  }
}

void append(const QString& folder, qint64 rows, qint64 writer) {
  store::Database db(folder, store::Database::Options{false});
  auto table = db.open<ledger>(kTable);
  report('r');
  awaitStart();
  for (qint64 i = 0; rows == 0 || i < rows; ++i) {
    report('s');
    db.write([&] {
      const qint64 num = store::nextNumber(table, &ledger::num);
      table.append(durability::numberedRow(num, writer));
    });
    report('c');
  }
}

void deleteByGroup(const QString& folder) {
  store::Database db(folder, store::Database::Options{false});
  auto table = db.open<ledger>(kTable);
  report('r');
  awaitStart();
  for (;;) {
    report('s');
    const bool more = db.write([&] {
      const auto group = table.min(&ledger::id_cpt);
      if (!group) return false;
      table.deleteWhere(store::where(&ledger::id_cpt, *group));
      return true;
    });
    if (!more) return;
    report('c');
  }
}

void storePurchases(const QString& folder, qint64 count, qint64 writer) {
  durability::setUpStoring();
  store::Database db(folder, store::Database::Options{false});
  report('r');
  awaitStart();
  for (qint64 i = 1; count == 0 || i <= count; ++i) {
    report('s');
    const auto outcome = purchasing::storePurchase(db, durability::purchaseEntry(writer, i));
    if (outcome.refusal) {
      std::fprintf(stderr, "durability_worker: refused: %s\n",
                   outcome.refusal->text.toLocal8Bit().constData());
      std::_Exit(4);
    }
    report('c');
  }
}

void checkAgain(const QString& folder) {
  store::Database db(folder, store::Database::Options{false});
  report('r');
  for (;;) {
    awaitStart();
    try {
      durability::checkPurchases(db);
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "durability_worker: %s\n", e.what());
      std::_Exit(5);
    }
    report('c');
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto usage = [] {
    std::fprintf(stderr,
                 "usage: durability_worker append FOLDER ROWS WRITER | delete FOLDER | "
                 "purchase FOLDER N WRITER | check FOLDER\n");
    return 2;
  };
  if (argc < 3) return usage();
  const QString folder = QString::fromLocal8Bit(argv[2]);
  try {
    if (std::strcmp(argv[1], "append") == 0 && argc == 5) {
      append(folder, std::atoll(argv[3]), std::atoll(argv[4]));
    } else if (std::strcmp(argv[1], "delete") == 0 && argc == 3) {
      deleteByGroup(folder);
    } else if (std::strcmp(argv[1], "purchase") == 0 && argc == 5) {
      storePurchases(folder, std::atoll(argv[3]), std::atoll(argv[4]));
    } else if (std::strcmp(argv[1], "check") == 0 && argc == 3) {
      checkAgain(folder);
    } else {
      return usage();
    }
  } catch (const store::StoreError& e) {
    std::fprintf(stderr, "durability_worker: %s\n", e.message().toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
