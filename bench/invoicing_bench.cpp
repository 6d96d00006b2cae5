// The day validation of counter vouchers, ours against SQLite on the same rows: 200,000
// vouchers of which 2,000 are the pending counter vouchers of the day, 1,000,000 voucher lines
// (three on each voucher of the day), 1,000,000 cash-book rows and 100,000 parts.
//
// The load: one pass over the vouchers for the day's pending counter vouchers, one over their
// lines, their names from one pass over the parts. The store, in one write block /
// transaction: the sale numbered after the highest, its lines, the vouchers marked in one
// pass, the cash-book row numbered after the highest, the audit row. SQLite has the
// indexes a user would make (bench::indexAsAUserWould). Each figure is the median of five runs; our
// vouchers of the day are set pending again before each timed store (not timed). The truck
// validation loads the same way.
//
// The departure sheet of a truck: 100,000 lots over 20 depots (5,000 on the truck), joined
// with their parts: ours one pass over the lots and one over the parts through one map;
// SQLite one query joining the two tables.
//
//   invoicing_bench

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench/bench_data.h"
#include "invoicing/departure_sheet.h"
#include "invoicing/voucher_sale.h"
#include "shell/current_user.h"
#include "store/database.h"
#include "store/tables.h"

namespace {

using bench::Lite;
using bench::Statement;

constexpr qint64 kVouchers = 200'000;
constexpr qint64 kDayVouchers = 2'000;
constexpr qint64 kVoucherLines = 1'000'000;
const QDate kDay(2026, 3, 10);

QString partCode(qint64 i) { return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')); }

// The vouchers of the day are spread through the table; the others are older or exploited.
bool ofTheDay(qint64 n) { return n % (kVouchers / kDayVouchers) == 0; }

void fillVouchers(store::Database& db, Lite& lite) {
  bench::fill(db, lite);  // reg and pce
  lite.exec(
      "CREATE TABLE bon(num_bon INTEGER, date_bon TEXT, tpe_cln INTEGER, exp INTEGER, bc TEXT)");
  lite.exec(
      "CREATE TABLE detbon(num_bon INTEGER, cd_pce TEXT, qte INTEGER, pu INTEGER, rem INTEGER)");
  lite.exec("CREATE TABLE vnt(num_vnt INTEGER, date_vnt TEXT, mont INTEGER, av INTEGER)");
  lite.exec(
      "CREATE TABLE detvnt(num_vnt INTEGER, cd_pce TEXT, qte INTEGER, pu INTEGER, rem INTEGER)");
  lite.exec("CREATE TABLE esp(action TEXT)");
  db.create<store::bon>();
  db.create<store::detbon>();
  auto vouchers = db.open<store::bon>();
  auto lines = db.open<store::detbon>();
  db.create<store::vnt>();
  db.create<store::detvnt>();
  db.create<store::esp>();
  lite.exec("BEGIN");
  Statement addVoucher(lite, "INSERT INTO bon VALUES(?, ?, ?, ?, '')");
  Statement addLine(lite, "INSERT INTO detbon VALUES(?, ?, ?, ?, 0)");
  qint64 linesLeft = kVoucherLines;
  db.write([&] {
    for (qint64 n = 1; n <= kVouchers; ++n) {
      store::bon b;
      b.num_bon = n;
      const bool day = ofTheDay(n);
      b.date_bon = day ? kDay : kDay.addDays(-1 - n % 300);
      b.tpe_cln = day ? 2 : 1 + n % 4;
      b.exp = day ? 0 : 1;
      vouchers.append(b);
      addVoucher.bind(1, n);
      const std::string date = b.date_bon.toString(Qt::ISODate).toStdString();
      addVoucher.bind(2, date);
      addVoucher.bind(3, b.tpe_cln);
      addVoucher.bind(4, b.exp);
      addVoucher.step();
      addVoucher.reset();
      const qint64 count = day ? 3 : std::min<qint64>(linesLeft, (n % 2) ? 5 : 6);
      for (qint64 k = 0; k < count && linesLeft > 0; ++k, --linesLeft) {
        store::detbon d;
        d.num_bon = n;
        d.cd_pce = partCode((n * 7 + k * 13) % bench::kPartRows);
        d.qte = 1 + k;
        d.pu = store::Decimal(100 + n % 50);
        lines.append(d);
        addLine.bind(1, n);
        const std::string code = d.cd_pce.toStdString();
        addLine.bind(2, code);
        addLine.bind(3, d.qte);
        addLine.bind(4, (100 + n % 50) * 100);
        addLine.step();
        addLine.reset();
      }
    }
  });
  lite.exec("COMMIT");
}

constexpr qint64 kLots = 100'000;
constexpr qint64 kDepots = 20;
constexpr qint64 kTruck = 3;

// The lots, on both sides; the departure sheet of the truck timed on both.
void departureSheet(store::Database& db, Lite& lite) {
  const std::vector<QString> codes = db.open<store::pce>().column(&store::pce::cd_pce);
  db.create<store::stk>();
  lite.exec(
      "CREATE TABLE stk(cd_pce TEXT, id_dpt INTEGER, qte INTEGER, pu INTEGER, pv INTEGER, "
      "date TEXT)");
  lite.exec("BEGIN");
  {
    Statement add(lite, "INSERT INTO stk VALUES(?, ?, ?, 1000, 1000, '2026-01-01')");
    db.write([&] {
      auto lots = db.open<store::stk>();
      for (qint64 i = 0; i < kLots; ++i) {
        const QString& code = codes[static_cast<std::size_t>((i * 37) % bench::kPartRows)];
        const qint64 depot = i % kDepots + 1;
        const qint64 qte = i % 7 - 1;  // some lots empty or below 0
        lots.append(store::stk{code, depot, qte, store::Decimal(10), store::Decimal(10),
                               QDate(2026, 1, 1)});
        const std::string text = code.toStdString();
        add.bind(1, text);
        add.bind(2, depot);
        add.bind(3, qte);
        add.step();
        add.reset();
      }
    });
  }
  lite.exec("COMMIT");
  bench::indexAsAUserWould(lite);

  std::size_t ours = 0;
  const double oursSheet = bench::medianMilliseconds([&] {
    ours = invoicing::departureLines(db.open<store::stk>(), db.open<store::pce>(), kTruck).size();
  });
  std::size_t theirs = 0;
  const double liteSheet = bench::medianMilliseconds([&] {
    theirs = 0;
    Statement sheet(lite,
                    "SELECT s.cd_pce, s.id_dpt, s.pu, s.qte, p.lib_pce, p.lib_mrq, "
                    "p.lib_tpe, p.lib_cat, p.cons_pce FROM stk s JOIN pce p "
                    "ON p.cd_pce = s.cd_pce WHERE s.id_dpt = ? AND s.qte > 0");
    sheet.bind(1, kTruck);
    while (sheet.step()) ++theirs;
  });
  std::printf("departure sheet of one truck among %lld lots and %lld parts\n",
              static_cast<long long>(kLots), static_cast<long long>(bench::kPartRows));
  std::printf("  sheet: ours %8.1f ms   SQLite %8.1f ms (%zu / %zu rows)\n", oursSheet, liteSheet,
              ours, theirs);
}

}  // namespace

int main() {
  QTemporaryDir dir(
      QDir(QDir::tempPath()).filePath(QStringLiteral("orbilan-invoicing-bench-XXXXXX")));
  store::Database db(dir.path());
  Lite lite(dir.filePath(QStringLiteral("bench.sqlite")));
  shell::setCurrentUser(QStringLiteral("COMPTABLE"), QStringLiteral("bench"));
  std::printf("filling...\n");
  fillVouchers(db, lite);
  bench::indexAsAUserWould(lite);
  db.create<store::cpt>();
  db.create<store::cln>();  // the sale's client is looked up by name
  db.write([&] {
    db.open<store::cpt>().append({7, QStringLiteral("CAISSE"), QStringLiteral("NUMERAIRE")});
  });

  std::vector<store::bon> found;
  std::vector<invoicing::InvoiceLine> taken;
  const double oursLoad = bench::medianMilliseconds([&] {
    found = invoicing::pendingVouchers(db.open<store::bon>(), [](const store::bon& b) {
      return b.tpe_cln == 2 && b.date_bon == kDay;
    });
    taken = invoicing::voucherLines(db.open<store::detbon>(), db.open<store::pce>(), found);
  });

  std::vector<std::int64_t> liteFound;
  const double liteLoad = bench::medianMilliseconds([&] {
    liteFound.clear();
    Statement day(lite, "SELECT num_bon FROM bon WHERE tpe_cln = 2 AND exp <> 1 AND date_bon = ?");
    const std::string date = kDay.toString(Qt::ISODate).toStdString();
    day.bind(1, date);
    while (day.step()) liteFound.push_back(day.integer(0));
    lite.exec("DROP TABLE IF EXISTS temp.chosen");
    lite.exec("CREATE TEMP TABLE chosen(num_bon INTEGER PRIMARY KEY)");
    Statement add(lite, "INSERT INTO temp.chosen VALUES(?)");
    for (auto n : liteFound) {
      add.bind(1, n);
      add.step();
      add.reset();
    }
    Statement lines(lite,
                    "SELECT d.num_bon, d.cd_pce, d.qte, d.pu FROM detbon d "
                    "WHERE d.num_bon IN (SELECT num_bon FROM temp.chosen)");
    std::map<QString, QString> names;
    while (lines.step()) names[lines.text(1).trimmed().toUpper()];
    Statement parts(lite, "SELECT cd_pce, lib_pce FROM pce");
    while (parts.step()) {
      const auto it = names.find(parts.text(0).trimmed().toUpper());
      if (it != names.end() && it->second.isEmpty()) it->second = parts.text(1);
    }
  });

  invoicing::VoucherSale sale;
  for (const auto& b : found) sale.vouchers.push_back(b.num_bon);
  sale.lines = taken;
  sale.payment.advance = invoicing::linesTotal(taken);
  sale.payment.cashAccount = QStringLiteral("CAISSE");
  sale.cashLabel = [](qint64) { return invoicing::dayTakingsLabel(); };
  auto pendingAgain = [&] {
    db.write([&] {
      db.open<store::bon>().replaceWhere(store::where(&store::bon::tpe_cln, 2), [](store::bon& b) {
        if (b.date_bon == kDay) b.exp = 0;
      });
    });
  };
  std::vector<double> oursRuns;
  for (int i = 0; i < 5; ++i) {
    pendingAgain();  // not timed
    const auto began = std::chrono::steady_clock::now();
    if (invoicing::storeVoucherSale(db, sale).refusal) std::printf("refused!\n");
    oursRuns.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
            .count());
  }
  std::sort(oursRuns.begin(), oursRuns.end());
  const double oursStore = oursRuns[oursRuns.size() / 2];

  const double liteStore = bench::medianMilliseconds([&] {
    lite.exec("BEGIN IMMEDIATE");
    Statement highest(lite, "SELECT coalesce(max(num_vnt), 0) FROM vnt");
    highest.step();
    const std::int64_t n = highest.integer(0) + 1;
    lite.exec(("INSERT INTO vnt VALUES(" + std::to_string(n) + ", '2026-03-10', 0, 0)").c_str());
    Statement line(lite, "INSERT INTO detvnt VALUES(?, ?, ?, ?, 0)");
    for (const auto& l : taken) {
      line.bind(1, n);
      const std::string code = l.cd_pce.toStdString();
      line.bind(2, code);
      line.bind(3, l.qte);
      line.bind(4, 100);
      line.step();
      line.reset();
    }
    lite.exec("UPDATE bon SET exp = 1 WHERE num_bon IN (SELECT num_bon FROM temp.chosen)");
    Statement cash(lite, "SELECT coalesce(max(num), 0) FROM reg");
    cash.step();
    lite.exec(("INSERT INTO reg VALUES(" + std::to_string(cash.integer(0) + 1) +
               ", '2026-03-10', 'ENTREE', 1, 7, 'Recette')")
                  .c_str());
    lite.exec("INSERT INTO esp VALUES('Facture de vente N° :')");
    lite.exec("COMMIT");
  });

  std::printf("day validation of %lld vouchers (%zu lines) among %lld vouchers and %lld lines\n",
              static_cast<long long>(found.size()), taken.size(), static_cast<long long>(kVouchers),
              static_cast<long long>(kVoucherLines));
  std::printf("  load : ours %8.1f ms   SQLite %8.1f ms (%zu vouchers)\n", oursLoad, liteLoad,
              liteFound.size());
  std::printf("  store: ours %8.1f ms   SQLite %8.1f ms\n", oursStore, liteStore);
  departureSheet(db, lite);
  return 0;
}
