// The treasury's reads against SQLite on the same cash book: the global view of a month, one
// account's month with its balance, and a funds check. SQLite has the indexes a careful user
// would add, on reg(date) and reg(id_cpt, date); our tables have none. Each figure is the
// median of several warm runs.

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench/bench_data.h"
#include "store/cash_book.h"
#include "store/database.h"
#include "treasury/cash_book_views.h"

namespace {

using bench::Statement;
using store::Decimal;

constexpr int kRuns = 9;

double medianMs(const std::function<void()>& work) {
  std::vector<double> times;
  work();  // warm
  for (int i = 0; i < kRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    times.push_back(took.count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void report(const char* name, double ours, double theirs) {
  std::cout << name << " " << bench::kCashRows << ": ours " << ours << " ms, SQLite " << theirs
            << " ms, ratio " << ours / theirs << "\n";
}

struct Shop {
  QDate first;  // the period the views read: the last whole month of the book
  QDate last;
};

// 20 accounts, cash and bank alternating, and the cash book in both engines.
Shop fillShop(store::Database& db, bench::Lite& lite) {
  store::createDataTables(db);
  lite.exec("CREATE TABLE cpt(id_cpt INTEGER, lib_cpt TEXT, vnt_cpt TEXT)");
  lite.exec(
      "CREATE TABLE reg(num INTEGER, date TEXT, op TEXT, mont INTEGER, id_cpt INTEGER, "
      "lib TEXT)");
  auto accounts = db.open<store::cpt>();
  auto cash = db.open<store::reg>();
  bench::RowMaker maker(20260305);
  QDate lastDay;
  lite.exec("BEGIN");
  {
    Statement insertCpt(lite, "INSERT INTO cpt VALUES(?1, ?2, ?3)");
    Statement insertReg(lite, "INSERT INTO reg VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    db.write([&] {
      for (int id = 1; id <= bench::kAccounts; ++id) {
        const store::cpt c{id, QStringLiteral("COMPTE %1").arg(id),
                           id % 2 ? QStringLiteral("NUMERAIRE") : QStringLiteral("BANQUE")};
        accounts.append(c);
        const std::string name = c.lib_cpt.toStdString();
        const std::string kind = c.vnt_cpt.toStdString();
        insertCpt.bind(1, static_cast<std::int64_t>(id));
        insertCpt.bind(2, name);
        insertCpt.bind(3, kind);
        insertCpt.step();
        insertCpt.reset();
      }
      for (qint64 num = 1; num <= bench::kCashRows; ++num) {
        const store::reg row = maker.cashRow(num);
        lastDay = row.date;
        cash.append(row);
        const bench::LiteReg l = bench::toLite(row);
        insertReg.bind(1, l.num);
        insertReg.bind(2, l.date);
        insertReg.bind(3, l.op);
        insertReg.bind(4, l.cents);
        insertReg.bind(5, l.id_cpt);
        insertReg.bind(6, l.lib);
        insertReg.step();
        insertReg.reset();
      }
    });
  }
  lite.exec("COMMIT");
  lite.exec("CREATE INDEX reg_date ON reg(date)");
  lite.exec("CREATE INDEX reg_account_date ON reg(id_cpt, date)");
  lite.exec("ANALYZE");
  const QDate month(lastDay.year(), lastDay.month(), 1);
  const QDate first = month.addMonths(-1);
  return {first, month.addDays(-1)};
}

std::string iso(const QDate& d) { return d.toString(Qt::ISODate).toStdString(); }

}  // namespace

int main() {
  QTemporaryDir dir(QDir(QDir::tempPath()).filePath(QStringLiteral("orbilan-bench-XXXXXX")));
  if (!dir.isValid()) {
    std::cerr << "cannot make a temporary folder\n";
    return 1;
  }
  store::Database db(dir.path());
  bench::Lite lite(QDir(dir.path()).filePath(QStringLiteral("bench.sqlite")));
  std::cerr << "Filling both engines (" << bench::kCashRows << " cash-book rows over "
            << bench::kAccounts << " accounts) ...\n";
  const Shop shop = fillShop(db, lite);
  const std::string from = iso(shop.first);
  const std::string to = iso(shop.last);
  constexpr qint64 kAccount = 7;

  // The global view: opening balances by kind before the period, the period's rows with their
  // account, the period's sums by kind.
  Statement opening(lite,
                    "SELECT c.vnt_cpt, sum(CASE r.op WHEN 'ENTREE' THEN r.mont ELSE -r.mont END) "
                    "FROM reg r JOIN cpt c ON c.id_cpt = r.id_cpt WHERE r.date < ?1 "
                    "GROUP BY c.vnt_cpt");
  Statement period(lite,
                   "SELECT r.date, r.num, r.op, r.lib, r.mont, c.lib_cpt, c.vnt_cpt "
                   "FROM reg r JOIN cpt c ON c.id_cpt = r.id_cpt "
                   "WHERE r.date BETWEEN ?1 AND ?2 ORDER BY r.rowid");
  qint64 ourRows = 0;
  qint64 theirRows = 0;
  const double oursGlobal = medianMs([&] {
    const auto p = treasury::cashBookPeriod(db, shop.first, shop.last);
    ourRows = static_cast<qint64>(p.rows.size());
  });
  const double theirsGlobal = medianMs([&] {
    opening.bind(1, from);
    while (opening.step()) {
    }
    opening.reset();
    period.bind(1, from);
    period.bind(2, to);
    theirRows = 0;
    std::int64_t in = 0;
    while (period.step()) {
      ++theirRows;
      in += period.integer(4);
      (void)period.text(3);
    }
    period.reset();
  });
  if (ourRows != theirRows) {
    std::cerr << "period rows differ: ours " << ourRows << ", SQLite " << theirRows << "\n";
    return 1;
  }
  std::cout << "Period " << from << " to " << to << ": " << ourRows << " rows.\n";
  report("cashbook", oursGlobal, theirsGlobal);

  // One account's month and its balance over all its rows.
  Statement accountRows(lite,
                        "SELECT date, num, op, lib, mont FROM reg "
                        "WHERE id_cpt = ?1 AND date BETWEEN ?2 AND ?3 ORDER BY rowid");
  Statement balance(lite,
                    "SELECT sum(CASE op WHEN 'ENTREE' THEN mont ELSE -mont END) FROM reg "
                    "WHERE id_cpt = ?1");
  const double oursAccount = medianMs([&] {
    const auto lines = treasury::accountPeriod(db, kAccount, shop.first, shop.last);
    const Decimal b = store::accountBalance(db.open<store::reg>(), kAccount);
    (void)lines;
    (void)b;
  });
  const double theirsAccount = medianMs([&] {
    accountRows.bind(1, kAccount);
    accountRows.bind(2, from);
    accountRows.bind(3, to);
    while (accountRows.step()) (void)accountRows.text(3);
    accountRows.reset();
    balance.bind(1, kAccount);
    balance.step();
    balance.reset();
  });
  report("account", oursAccount, theirsAccount);

  const double oursFunds = medianMs([&] {
    (void)store::checkFunds(db.open<store::reg>(), kAccount, Decimal(1000),
                            store::FundsMessage::Account);
  });
  const double theirsFunds = medianMs([&] {
    balance.bind(1, kAccount);
    balance.step();
    balance.reset();
  });
  report("funds check", oursFunds, theirsFunds);
  return 0;
}
