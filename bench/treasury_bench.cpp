// The treasury's reads against SQLite on the same cash book: the global view of a month, one
// account's month with its balance, and a funds check. SQLite has the indexes a careful user
// would add, on reg(date) and reg(id_cpt, date); our tables have none. Each figure is the
// median of several warm runs.

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench/bench_data.h"
#include "store/cash_book.h"
#include "store/database.h"
#include "treasury/balance_sheet.h"
#include "treasury/cash_book_views.h"
#include "treasury/parties.h"
#include "treasury/pay_store.h"

namespace {

using bench::Statement;
using store::Decimal;

// An odd count, so the median is the time of a real run: the fifth of nine sorted times, at index
// 4.
constexpr int kRuns = 9;

// The work runs ten times in all, once untimed and nine times measured. It therefore has to be
// repeatable: statements must be reset and counters set back to zero inside it.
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

// The row count is a label giving the size of the table read, not the number of rows returned. The
// default suits the cash book; the ledgers pass their own. A ratio above 1 means ours was slower.
void report(const char* name, double ours, double theirs, qint64 rows = bench::kCashRows) {
  std::cout << name << " " << rows << ": ours " << ours << " ms, SQLite " << theirs << " ms, ratio "
            << ours / theirs << "\n";
}

// An invalid date gives an empty string, which fillLedgers depends on for cheques that have not
// been cashed.
std::string iso(const QDate& d) { return d.toString(Qt::ISODate).toStdString(); }

constexpr qint64 kLedgerRows = 1'000'000;
constexpr int kClients = 100'000;
constexpr int kCheques = 100'000;

// 100,000 clients, a client ledger of a million rows (credits and payments at random) and
// 100,000 client cheques, a tenth of them pending, in both engines.
void fillLedgers(store::Database& db, bench::Lite& lite) {
  lite.exec("CREATE TABLE cln(id_cln TEXT, nom_cln TEXT, adr_cln TEXT)");
  lite.exec(
      "CREATE TABLE crdcln(num INTEGER, date TEXT, op TEXT, mont INTEGER, id_cln TEXT, obs TEXT)");
  lite.exec(
      "CREATE TABLE chcln(num_chcln TEXT, date TEXT, mont_chcln INTEGER, dtdb_chcln TEXT, "
      "dtok_chcln TEXT, id_cln TEXT, obs TEXT)");
  auto clients = db.open<store::cln>();
  auto ledger = db.open<store::crdcln>();
  auto cheques = db.open<store::chcln>();
  // A fixed seed makes each run measure the same rows. Each draw moves the sequence on, so adding
  // or removing one alters everything generated after it.
  std::mt19937_64 random(42);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
  const QDate day(2020, 1, 1);
  lite.exec("BEGIN");
  {
    Statement insertCln(lite, "INSERT INTO cln VALUES(?1, ?2, '')");
    Statement insertCrd(lite, "INSERT INTO crdcln VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    Statement insertCh(lite, "INSERT INTO chcln VALUES(?1, ?2, ?3, ?4, ?5, ?6, '')");
    db.write([&] {
      for (int i = 1; i <= kClients; ++i) {
        // Ids run from CL1 to CL100000. The ledger and the cheques draw theirs from the same
        // range, so every row has a client to join to.
        const store::cln c{
            QStringLiteral("CL%1").arg(i), QStringLiteral("CLIENT NUMERO %1").arg(i), {}};
        clients.append(c);
        const std::string id = c.id_cln.toStdString();
        const std::string name = c.nom_cln.toStdString();
        insertCln.bind(1, id);
        insertCln.bind(2, name);
        insertCln.step();
        insertCln.reset();
      }
      for (qint64 n = 1; n <= kLedgerRows; ++n) {
        // Members in a braced list are evaluated from left to right, which fixes the order of the
        // three draws. Passed as ordinary call arguments, their order would be up to the compiler.
        const store::crdcln r{n,
                              day.addDays(n / 300),
                              pick(3) ? QStringLiteral("CREDIT") : QStringLiteral("PAYEE"),
                              Decimal::fromUnits(100 + pick(1'000'000), 2),
                              QStringLiteral("CL%1").arg(1 + pick(kClients)),
                              QStringLiteral("Reste sur la facture N°: %1").arg(n)};
        ledger.append(r);
        // The converted texts are held in named variables so that they outlive step, whether or
        // not bind makes a copy.
        const std::string date = iso(r.date), op = r.op.toStdString(), id = r.id_cln.toStdString(),
                          obs = r.obs.toStdString();
        insertCrd.bind(1, n);
        insertCrd.bind(2, date);
        insertCrd.bind(3, op);
        // Rounded to two decimals, the mantissa is the number of cents, which is what the INTEGER
        // column holds.
        insertCrd.bind(4, r.mont.rounded(2).mantissa());
        insertCrd.bind(5, id);
        insertCrd.bind(6, obs);
        insertCrd.step();
        insertCrd.reset();
      }
      for (int n = 1; n <= kCheques; ++n) {
        store::chcln c;
        c.num_chcln = QString::number(n);
        c.date = day.addDays(n / 30);
        c.mont_chcln = Decimal::fromUnits(100 + pick(1'000'000), 2);
        c.dtdb_chcln = c.date.addDays(30);
        // One draw in ten is 0 and leaves the cashing date unset, which marks the cheque as
        // pending. About 10,000 of the 100,000 end up so; the others count as cashed on their
        // planned date.
        if (pick(10)) c.dtok_chcln = c.dtdb_chcln;
        c.id_cln = QStringLiteral("CL%1").arg(1 + pick(kClients));
        cheques.append(c);
        const std::string num = c.num_chcln.toStdString(), date = iso(c.date),
                          planned = iso(c.dtdb_chcln), id = c.id_cln.toStdString();
        const std::string cashed = iso(c.dtok_chcln);
        insertCh.bind(1, num);
        insertCh.bind(2, date);
        insertCh.bind(3, c.mont_chcln.rounded(2).mantissa());
        insertCh.bind(4, planned);
        insertCh.bind(5, cashed);
        insertCh.bind(6, id);
        insertCh.step();
        insertCh.reset();
      }
    });
  }
  lite.exec("COMMIT");
  // The unset dates were bound as empty text, while the pending query looks for NULL. Without this
  // step SQLite would find no pending cheque and the counts would differ. It comes before the
  // index on the column, which is then built on the final values.
  lite.exec("UPDATE chcln SET dtok_chcln = NULL WHERE dtok_chcln = ''");
  lite.exec("CREATE INDEX crdcln_client ON crdcln(id_cln)");
  lite.exec("CREATE INDEX chcln_cashed ON chcln(dtok_chcln)");
  // Gathers statistics for SQLite's query planner, so it has to follow both the rows and the
  // indexes it describes.
  lite.exec("ANALYZE");
}

// Both days belong to the period, matching BETWEEN in the queries.
struct Shop {
  QDate first;  // the period the views read: the last whole month of the book
  QDate last;
};

// 20 accounts, cash and bank alternating, and the cash book in both engines.
Shop fillShop(store::Database& db, bench::Lite& lite) {
  // The later fills open our tables without creating them, so this call has to come first.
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
        // Odd ids are cash accounts and even ones bank accounts. Account 7, which main reads, is
        // therefore a cash account.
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
        // After the loop this holds the date of the last row written, not the latest date found.
        // The period is worked out from it, which supposes that the rows come in date order.
        lastDay = row.date;
        cash.append(row);
        bench::insertLite(insertReg, row);
      }
    });
  }
  lite.exec("COMMIT");
  lite.exec("CREATE INDEX reg_date ON reg(date)");
  // The account comes first in the index because the query fixes it to one value and then takes a
  // range of dates within it.
  lite.exec("CREATE INDEX reg_account_date ON reg(id_cpt, date)");
  lite.exec("ANALYZE");
  // Goes to the first of the last row's month, then one month back. If that row were dated
  // 2024-03-17, the period would be 2024-02-01 to 2024-02-29. The final month is left out because
  // it may be incomplete.
  const QDate month(lastDay.year(), lastDay.month(), 1);
  const QDate first = month.addMonths(-1);
  return {first, month.addDays(-1)};
}

constexpr int kLots = 100'000;
constexpr qint64 kPayRows = 1'000'000;
constexpr int kEmployees = 500;

// 100,000 stock lots and an employee pay ledger of a million rows over 500 employees, in both
// engines, and the other tables the balance sheet reads (empty on both sides).
void fillStaffAndStock(store::Database& db, bench::Lite& lite) {
  lite.exec(
      "CREATE TABLE stk(cd_pce TEXT, id_dpt INTEGER, qte INTEGER, pu INTEGER, pv INTEGER, date "
      "TEXT)");
  lite.exec(
      "CREATE TABLE payemp(cin_emp TEXT, date TEXT, op TEXT, mont INTEGER, lib TEXT, an INTEGER, "
      "mois TEXT)");
  lite.exec(
      "CREATE TABLE crdfrn(num INTEGER, date TEXT, op TEXT, mont INTEGER, id_frn TEXT, obs TEXT)");
  // This table and the three after it stay empty and have few columns, enough for the balance
  // sheet queries to run against them.
  lite.exec("CREATE TABLE chfrn(num_chfrn TEXT, mont_chfrn INTEGER, dtok_chfrn TEXT)");
  lite.exec("CREATE TABLE immo(lib TEXT, val INTEGER)");
  lite.exec("CREATE TABLE crdbnq(id_cpt INTEGER, mont INTEGER, per INTEGER)");
  lite.exec("CREATE TABLE detcrdbnq(id_cpt INTEGER)");
  auto lots = db.open<store::stk>();
  auto pay = db.open<store::payemp>();
  std::mt19937_64 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
  lite.exec("BEGIN");
  {
    Statement insertStk(lite, "INSERT INTO stk VALUES(?1, ?2, ?3, ?4, 0, '2025-01-01')");
    Statement insertPay(lite, "INSERT INTO payemp VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    db.write([&] {
      for (int i = 0; i < kLots; ++i) {
        // Each code has exactly one lot here, with a quantity from 0 to 49 and a price from 1.00
        // to 1,000.99. The sale price is zero on both sides.
        const store::stk lot{QStringLiteral("P%1").arg(i),
                             1 + pick(10),
                             pick(50),
                             Decimal::fromUnits(100 + pick(100'000), 2),
                             Decimal(),
                             QDate(2025, 1, 1)};
        lots.append(lot);
        const std::string code = lot.cd_pce.toStdString();
        insertStk.bind(1, code);
        insertStk.bind(2, lot.id_dpt);
        insertStk.bind(3, lot.qte);
        insertStk.bind(4, lot.pu.rounded(2).mantissa());
        insertStk.step();
        insertStk.reset();
      }
      const QStringList& months = treasury::monthNames();
      for (qint64 n = 0; n < kPayRows; ++n) {
        // Drawn ahead of the row because two of its fields use it, the label and the month column.
        // It is random and does not follow the row's date.
        const int month = pick(12);
        // The rows are spread over 500 employees, about 2,000 each. Three in four are SORTIE. The
        // year moves on every 100,000 rows, from 2015 to 2024.
        const store::payemp row{
            QStringLiteral("E%1").arg(1 + pick(kEmployees)),
            QDate(2015, 1, 1).addDays(n / 300),
            pick(4) ? QStringLiteral("SORTIE") : QStringLiteral("ENTREE"),
            Decimal::fromUnits(100 + pick(500'000), 2),
            QStringLiteral("Solde Mois: %1/%2").arg(months[month]).arg(2015 + n / 100'000),
            2015 + n / 100'000,
            months[month]};
        pay.append(row);
        const std::string cin = row.cin_emp.toStdString(), date = iso(row.date),
                          op = row.op.toStdString(), lib = row.lib.toStdString(),
                          mois = row.mois.toStdString();
        insertPay.bind(1, cin);
        insertPay.bind(2, date);
        insertPay.bind(3, op);
        insertPay.bind(4, row.mont.rounded(2).mantissa());
        insertPay.bind(5, lib);
        insertPay.bind(6, row.an);
        insertPay.bind(7, mois);
        insertPay.step();
        insertPay.reset();
      }
    });
  }
  lite.exec("COMMIT");
  lite.exec("CREATE INDEX payemp_person ON payemp(cin_emp)");
  lite.exec("ANALYZE");
}

}  // namespace

int main() {
  // The folder is declared before both engines, and the statements come after them. Destruction in
  // reverse order then finalises the statements, closes the engines and deletes the folder last.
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
  // Called again after each later fill, on the same connection, to cover the tables added since.
  // It therefore has to accept indexes that already exist.
  bench::indexAsAUserWould(lite);
  const std::string from = iso(shop.first);
  const std::string to = iso(shop.last);
  constexpr qint64 kAccount = 7;

  // The global view: opening balances by kind before the period, the period's rows with their
  // account, the period's sums by kind.
  Statement opening(lite,
                    "SELECT c.vnt_cpt, sum(CASE r.op WHEN 'ENTREE' THEN r.mont ELSE -r.mont END) "
                    "FROM reg r JOIN cpt c ON c.id_cpt = r.id_cpt WHERE r.date < ?1 "
                    "GROUP BY c.vnt_cpt");
  // Rows come back in table order, the order in which the cash book was written, rather than
  // sorted by date.
  Statement period(lite,
                   "SELECT r.date, r.num, r.op, r.lib, r.mont, c.lib_cpt, c.vnt_cpt "
                   "FROM reg r JOIN cpt c ON c.id_cpt = r.id_cpt "
                   "WHERE r.date BETWEEN ?1 AND ?2 ORDER BY r.rowid");
  qint64 ourRows = 0;
  qint64 theirRows = 0;
  // The row count is taken out of the lambda so that it can be compared with SQLite's once both
  // have been timed.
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
    // Set back on each run, since the lambda runs ten times. Without this the count would be ten
    // times too high and the comparison below would fail.
    theirRows = 0;
    std::int64_t in = 0;
    while (period.step()) {
      ++theirRows;
      in += period.integer(4);
      (void)period.text(3);
    }
    period.reset();
  });
  // A figure is worth printing only if both sides returned the same number of rows. The later
  // comparisons also end the program when they differ.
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
  // No date limit: the balance covers the account's whole history, whereas the rows above are
  // those of the month.
  Statement balance(lite,
                    "SELECT sum(CASE op WHEN 'ENTREE' THEN mont ELSE -mont END) FROM reg "
                    "WHERE id_cpt = ?1");
  // Both reads are timed together as one figure, and the SQLite side likewise runs its two
  // statements in one go.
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
  // SQLite is timed on the balance alone, without the comparison against the amount of 1000 that
  // our check is given.
  const double theirsFunds = medianMs([&] {
    balance.bind(1, kAccount);
    balance.step();
    balance.reset();
  });
  report("funds check", oursFunds, theirsFunds);

  std::cerr << "Filling the client ledger (" << kLedgerRows << " rows, " << kClients << " clients, "
            << kCheques << " cheques) ...\n";
  fillLedgers(db, lite);
  bench::indexAsAUserWould(lite);
  // An id within the generated range. A million rows over 100,000 clients make about ten per
  // client, so this measures finding a few rows in a large ledger.
  const QString client = QStringLiteral("CL4242");
  const std::string liteClient = client.toStdString();
  Statement statement(
      lite, "SELECT date, num, op, obs, mont FROM crdcln WHERE id_cln = ?1 ORDER BY rowid");
  std::size_t ourLines = 0;
  std::size_t theirLines = 0;
  const double oursStatement =
      medianMs([&] { ourLines = treasury::ledgerOf(db, treasury::Party::Client, client).size(); });
  const double theirsStatement = medianMs([&] {
    statement.bind(1, liteClient);
    theirLines = 0;
    while (statement.step()) {
      ++theirLines;
      (void)statement.text(3);
    }
    statement.reset();
  });
  if (ourLines != theirLines) {
    std::cerr << "statement differs: ours " << ourLines << ", SQLite " << theirLines << "\n";
    return 1;
  }
  report("statement", oursStatement, theirsStatement, kLedgerRows);

  // The LEFT JOIN keeps clients without any ledger row, and coalesce shows them at 0. Grouping on
  // rowid rather than on the name keeps two clients of the same name apart.
  Statement credits(lite,
                    "SELECT c.nom_cln, coalesce(sum(CASE r.op WHEN 'CREDIT' THEN r.mont "
                    "WHEN 'PAYEE' THEN -r.mont ELSE 0 END), 0) FROM cln c "
                    "LEFT JOIN crdcln r ON r.id_cln = c.id_cln GROUP BY c.rowid ORDER BY c.rowid");
  // The first list of a session folds the whole ledger; the later ones only what was added.
  const auto firstStart = std::chrono::steady_clock::now();
  (void)treasury::creditList(db, treasury::Party::Client);
  const std::chrono::duration<double, std::milli> first =
      std::chrono::steady_clock::now() - firstStart;
  std::cout << "credit list, first of the session " << kLedgerRows << ": ours " << first.count()
            << " ms\n";
  // Measured after the separate first call above, so this is the cost of a repeated list within
  // one session.
  const double oursCredits =
      medianMs([&] { (void)treasury::creditList(db, treasury::Party::Client); });
  const double theirsCredits = medianMs([&] {
    while (credits.step()) (void)credits.text(0);
    credits.reset();
  });
  report("credit list", oursCredits, theirsCredits, kLedgerRows);

  // An inner join, so a cheque whose client is unknown would not be listed. The rows keep the
  // order in which the cheques were stored.
  Statement pending(
      lite,
      "SELECT c.nom_cln, h.mont_chcln, h.num_chcln, h.dtdb_chcln FROM chcln h "
      "JOIN cln c ON c.id_cln = h.id_cln WHERE h.dtok_chcln IS NULL ORDER BY h.rowid");
  std::size_t ourPending = 0;
  std::size_t theirPending = 0;
  const double oursPending = medianMs(
      [&] { ourPending = treasury::pendingChequeList(db, treasury::Party::Client).size(); });
  const double theirsPending = medianMs([&] {
    theirPending = 0;
    while (pending.step()) {
      ++theirPending;
      (void)pending.text(0);
    }
    pending.reset();
  });
  if (ourPending != theirPending) {
    std::cerr << "pending cheques differ: ours " << ourPending << ", SQLite " << theirPending
              << "\n";
    return 1;
  }
  report("pending cheques", oursPending, theirsPending, kCheques);

  std::cerr << "Filling the lots (" << kLots << ") and the pay ledger (" << kPayRows
            << " rows) ...\n";
  fillStaffAndStock(db, lite);
  bench::indexAsAUserWould(lite);
  // One statement for each figure of the sheet, and the SQLite time covers them all in sequence. A
  // query added here is prepared and timed without further change. Some read the tables that were
  // left empty.
  const char* const sheetQueries[] = {
      "SELECT sum(qte * pu) FROM stk",
      "SELECT c.vnt_cpt, sum(CASE r.op WHEN 'ENTREE' THEN r.mont ELSE -r.mont END) FROM reg r "
      "JOIN cpt c ON c.id_cpt = r.id_cpt GROUP BY c.vnt_cpt",
      "SELECT sum(CASE op WHEN 'CREDIT' THEN mont WHEN 'PAYEE' THEN -mont ELSE 0 END) FROM crdcln",
      "SELECT sum(CASE op WHEN 'CREDIT' THEN mont WHEN 'PAYEE' THEN -mont ELSE 0 END) FROM crdfrn",
      "SELECT sum(mont_chcln) FROM chcln WHERE dtok_chcln IS NULL",
      "SELECT sum(mont_chfrn) FROM chfrn WHERE dtok_chfrn IS NULL",
      "SELECT sum(val) FROM immo",
      "SELECT l.mont, l.per, (SELECT count(*) FROM detcrdbnq d WHERE d.id_cpt = l.id_cpt) FROM "
      "crdbnq l",
  };
  // Held by pointer, so the vector can grow without copying or moving a prepared statement.
  std::vector<std::unique_ptr<Statement>> sheet;
  for (const char* sql : sheetQueries) sheet.push_back(std::make_unique<Statement>(lite, sql));
  {
    // A workstation that opens the balance sheet first in its session folds the cash book and
    // the ledgers for the first time.
    store::Database fresh(dir.path());
    // The clock starts once the second Database has been opened, so the figure covers building the
    // sheet but not opening the folder.
    const auto sheetStart = std::chrono::steady_clock::now();
    (void)treasury::balanceSheet(fresh);
    const std::chrono::duration<double, std::milli> firstSheet =
        std::chrono::steady_clock::now() - sheetStart;
    std::cout << "bilan, first of the session " << bench::kCashRows << ": ours "
              << firstSheet.count() << " ms\n";
  }
  // This uses the long-lived Database, which has already read the cash book and the client ledger,
  // in contrast to the fresh one above.
  const double oursSheet = medianMs([&] { (void)treasury::balanceSheet(db); });
  const double theirsSheet = medianMs([&] {
    for (auto& q : sheet) {
      while (q->step()) (void)q->integer(0);
      q->reset();
    }
  });
  report("bilan", oursSheet, theirsSheet);

  Statement payRows(lite,
                    "SELECT date, op, lib, mont FROM payemp WHERE cin_emp = ?1 ORDER BY rowid");
  // One of the 500 generated employees, with about 2,000 rows expected out of the million.
  const QString person = QStringLiteral("E250");
  const std::string litePerson = person.toStdString();
  std::size_t ourPay = 0;
  std::size_t theirPay = 0;
  const double oursPay = medianMs(
      [&] { ourPay = treasury::payStatement(db, treasury::Staff::Employee, person).size(); });
  const double theirsPay = medianMs([&] {
    payRows.bind(1, litePerson);
    // Counted afresh in each run, so the value compared below is that of the last run alone.
    theirPay = 0;
    while (payRows.step()) {
      ++theirPay;
      (void)payRows.text(2);
    }
    payRows.reset();
  });
  if (ourPay != theirPay) {
    std::cerr << "pay statement differs: ours " << ourPay << ", SQLite " << theirPay << "\n";
    return 1;
  }
  report("pay statement", oursPay, theirsPay, kPayRows);
  return 0;
}
