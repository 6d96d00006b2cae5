// Whole documents: storing a 20-line purchase (advance, cheque and rest) with the system's own
// storePurchase, against SQLite doing the same reads and writes in one transaction with the
// indexes a user would create, on the same rows, in the same run. Then the part look-up of the
// purchase window and the list of the parts window, ours only.
//
//   document_bench [SIZE...]   sizes of the cash book and the purchase lines (default 10000
//                              100000 1000000); purchases, parts and lots are a tenth of it
//
// Each figure is the median of several stores after one warm-up, the machine's other work
// disturbing the median least. Both sides flush to disk at each document: our Database
// flushes each write block, SQLite keeps its rollback journal and synchronous=FULL.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench/bench_data.h"
#include "documents/part_lookup.h"
#include "purchasing/purchase_part_lookup.h"
#include "purchasing/purchase_store.h"
#include "reference/parts.h"
#include "shell/current_user.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/tables.h"

namespace {

using bench::Lite;
using bench::Statement;
using store::Decimal;

constexpr int kRuns = 7;
constexpr int kLines = 20;
const QDate kToday(2026, 3, 10);

double medianMs(const std::function<void()>& work) {
  work();  // warm-up
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const auto began = std::chrono::steady_clock::now();
    work();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

QString partCode(qint64 i) { return QStringLiteral("REF-%1").arg(i, 7, 10, QLatin1Char('0')); }

struct Shop {
  QTemporaryDir dir{QDir(QDir::tempPath()).filePath(QStringLiteral("orbilan-docbench-XXXXXX"))};
  std::unique_ptr<store::Database> db;
  std::unique_ptr<Lite> lite;
  qint64 parts = 0;
};

// The same rows in both engines: the cash book and the purchase lines at `size`, a tenth as
// many purchases, parts and lots.
void fill(Shop& shop, qint64 size) {
  const QString folder = shop.dir.path();
  shop.db = std::make_unique<store::Database>(folder);
  store::createDataTables(*shop.db);
  shop.lite = std::make_unique<Lite>(QDir(folder).filePath(QStringLiteral("bench.sqlite")));
  Lite& lite = *shop.lite;
  lite.exec(
      "CREATE TABLE reg(num INTEGER, date TEXT, op TEXT, mont INTEGER, id_cpt INTEGER, lib TEXT)");
  lite.exec("CREATE TABLE pce(cd_pce TEXT, lib_pce TEXT, bar_pce TEXT)");
  lite.exec(
      "CREATE TABLE stk(cd_pce TEXT, id_dpt INTEGER, qte INTEGER, pu INTEGER, pv INTEGER, date "
      "TEXT)");
  lite.exec(
      "CREATE TABLE acht(num_acht INTEGER, date_acht TEXT, id_frn TEXT, id_dpt INTEGER, "
      "frs INTEGER, mont INTEGER, av INTEGER, numf INTEGER, datef TEXT, bl INTEGER, ann TEXT)");
  lite.exec(
      "CREATE TABLE detacht(num_acht INTEGER, cd_pce TEXT, qte INTEGER, pu INTEGER, rem INTEGER)");
  lite.exec(
      "CREATE TABLE crdfrn(num INTEGER, date TEXT, op TEXT, mont INTEGER, id_frn TEXT, obs TEXT)");
  lite.exec(
      "CREATE TABLE chfrn(num TEXT, date TEXT, mont INTEGER, dtdb TEXT, id_frn TEXT, obs TEXT, "
      "id_cpt INTEGER)");
  lite.exec("CREATE TABLE esp(user TEXT, login TEXT, date TEXT, action TEXT)");
  lite.exec("CREATE TABLE frn(id_frn TEXT, nom_frn TEXT)");
  lite.exec("CREATE TABLE dpt(id_dpt INTEGER, lib_dpt TEXT)");
  lite.exec("CREATE TABLE cpt(id_cpt INTEGER, lib_cpt TEXT, vnt_cpt TEXT)");
  lite.exec("INSERT INTO frn VALUES('F1','ALPHA')");
  lite.exec("INSERT INTO dpt VALUES(1,'MAGASIN')");
  lite.exec("INSERT INTO cpt VALUES(1,'CAISSE','NUMERAIRE'),(2,'BMCE','BANQUE')");

  store::Database& db = *shop.db;
  const qint64 tenth = size / 10;
  shop.parts = tenth;
  bench::RowMaker maker(20260310);
  lite.exec("BEGIN");
  db.write([&] {
    store::frn supplier;
    supplier.id_frn = QStringLiteral("F1");
    supplier.nom_frn = QStringLiteral("ALPHA");
    db.open<store::frn>().append(supplier);
    store::dpt depot;
    depot.id_dpt = 1;
    depot.lib_dpt = QStringLiteral("MAGASIN");
    depot.tpe_dpt = QStringLiteral("FIXE");
    db.open<store::dpt>().append(depot);
    db.open<store::cpt>().append({1, QStringLiteral("CAISSE"), QStringLiteral("NUMERAIRE")});
    db.open<store::cpt>().append({2, QStringLiteral("BMCE"), QStringLiteral("BANQUE")});

    auto cash = db.open<store::reg>();
    Statement reg(lite, "INSERT INTO reg VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    for (qint64 num = 1; num <= size; ++num) {
      store::reg row = maker.cashRow(num);
      if (num == 1) {  // the cash account's money
        row.op = QStringLiteral("ENTREE");
        row.mont = Decimal(1'000'000'000);
        row.id_cpt = 1;
      }
      cash.append(row);
      const bench::LiteReg l = bench::toLite(row);
      reg.bind(1, l.num);
      reg.bind(2, l.date);
      reg.bind(3, l.op);
      reg.bind(4, l.cents);
      reg.bind(5, l.id_cpt);
      reg.bind(6, l.lib);
      reg.step();
      reg.reset();
    }
    auto parts = db.open<store::pce>();
    auto lots = db.open<store::stk>();
    Statement pce(lite, "INSERT INTO pce VALUES(?1, ?2, ?3)");
    Statement stk(lite, "INSERT INTO stk VALUES(?1, 1, 5, 1000, 1000, '2026-01-01')");
    for (qint64 i = 0; i < tenth; ++i) {
      store::pce p = maker.part(i);
      p.cd_pce = partCode(i);
      parts.append(p);
      lots.append(store::stk{p.cd_pce, 1, 5, Decimal(10), Decimal(10), QDate(2026, 1, 1)});
      const std::string code = p.cd_pce.toStdString();
      const std::string name = p.lib_pce.toStdString();
      const std::string bar = p.bar_pce.toStdString();
      pce.bind(1, code);
      pce.bind(2, name);
      pce.bind(3, bar);
      pce.step();
      pce.reset();
      stk.bind(1, code);
      stk.step();
      stk.reset();
    }
    auto headers = db.open<store::acht>();
    auto lines = db.open<store::detacht>();
    Statement acht(lite,
                   "INSERT INTO acht VALUES(?1, '2026-01-01', 'F1', 1, 0, 10000, 0, ?1, "
                   "'2026-01-01', 0, '')");
    Statement detacht(lite, "INSERT INTO detacht VALUES(?1, ?2, 1, ?3, 0)");
    for (qint64 n = 1; n <= tenth; ++n) {
      store::acht h;
      h.num_acht = n;
      h.date_acht = QDate(2026, 1, 1);
      h.id_frn = QStringLiteral("F1");
      h.id_dpt = 1;
      h.mont_acht = Decimal(100);
      h.numf = n;
      headers.append(h);
      acht.bind(1, n);
      acht.step();
      acht.reset();
      for (int k = 0; k < 10; ++k) {
        const qint64 part = (n * 10 + k) % tenth;
        const Decimal price = Decimal::fromUnits(1000 + n % 500, 2);
        lines.append({n, partCode(part), 1, price, Decimal(0)});
        const std::string code = partCode(part).toStdString();
        detacht.bind(1, n);
        detacht.bind(2, code);
        detacht.bind(3, static_cast<std::int64_t>(1000 + n % 500));
        detacht.step();
        detacht.reset();
      }
    }
  });
  lite.exec("COMMIT");
  lite.exec("CREATE INDEX acht_num ON acht(num_acht)");
  lite.exec("CREATE INDEX detacht_num ON detacht(num_acht)");
  lite.exec("CREATE INDEX detacht_code ON detacht(cd_pce)");
  lite.exec("CREATE INDEX pce_code ON pce(cd_pce)");
  lite.exec("CREATE INDEX stk_lot ON stk(cd_pce, pu, id_dpt)");
  lite.exec("CREATE INDEX reg_account ON reg(id_cpt)");
  lite.exec("CREATE INDEX reg_num ON reg(num)");
  lite.exec("CREATE INDEX crdfrn_num ON crdfrn(num)");
}

purchasing::PurchaseEntry entry(const Shop& shop, int round) {
  purchasing::PurchaseEntry e;
  e.supplierId = QStringLiteral("F1");
  e.supplierName = QStringLiteral("ALPHA");
  e.depotName = QStringLiteral("MAGASIN");
  e.documentNumber = 900'000 + round;
  e.documentDate = kToday;
  for (int k = 0; k < kLines; ++k) {
    e.lines.push_back({partCode((round * 37 + k * 101) % shop.parts), 2, Decimal(10), Decimal(0)});
  }
  e.payment.total = purchasing::linesTotal(e.lines);
  e.payment.advance = Decimal(100);
  e.payment.cashAccount = QStringLiteral("CAISSE");
  e.payment.cheque = Decimal(50);
  e.payment.chequeNumber = QStringLiteral("CH1");
  e.payment.debitDate = kToday.addDays(30);
  e.payment.bankAccount = QStringLiteral("BMCE");
  return e;
}

// What storePurchase reads and writes, as SQLite with its indexes does it.
void litePurchase(Shop& shop, const purchasing::PurchaseEntry& e) {
  Lite& lite = *shop.lite;
  const auto one = [&](const char* sql, const std::function<void(Statement&)>& bind = {}) {
    Statement s(lite, sql);
    if (bind) bind(s);
    s.step();
    return s.integer(0);
  };
  lite.exec("BEGIN");
  one("SELECT count(*) FROM frn WHERE id_frn = 'F1' AND nom_frn = 'ALPHA'");
  one("SELECT id_dpt FROM dpt WHERE lib_dpt = 'MAGASIN'");
  one("SELECT id_cpt FROM cpt WHERE lib_cpt = 'CAISSE'");
  one("SELECT coalesce(sum(CASE op WHEN 'ENTREE' THEN mont ELSE -mont END), 0) FROM reg "
      "WHERE id_cpt = 1");
  one("SELECT id_cpt FROM cpt WHERE lib_cpt = 'BMCE'");
  const std::int64_t n = one("SELECT coalesce(max(num_acht), 0) + 1 FROM acht");
  one("INSERT INTO acht VALUES(?1, '2026-03-10', 'F1', 1, 0, 40000, 10000, 900000, "
      "'2026-03-10', 0, '')",
      [&](Statement& s) { s.bind(1, n); });
  Statement line(lite, "INSERT INTO detacht VALUES(?1, ?2, 2, 1000, 0)");
  Statement find(lite,
                 "SELECT rowid FROM stk WHERE cd_pce = ?1 AND pu = 1000 AND id_dpt = 1 LIMIT 1");
  Statement update(lite, "UPDATE stk SET qte = qte + 2, date = '2026-03-10' WHERE rowid = ?1");
  Statement insert(lite, "INSERT INTO stk VALUES(?1, 1, 2, 1000, 1000, '2026-03-10')");
  for (const auto& l : e.lines) {
    const std::string code = l.code.toStdString();
    line.bind(1, n);
    line.bind(2, code);
    line.step();
    line.reset();
    find.bind(1, code);
    if (find.step()) {
      update.bind(1, find.integer(0));
      update.step();
      update.reset();
    } else {
      insert.bind(1, code);
      insert.step();
      insert.reset();
    }
    find.reset();
  }
  const std::int64_t cashNum = one("SELECT coalesce(max(num), 0) + 1 FROM reg");
  one("INSERT INTO reg VALUES(?1, '2026-03-10', 'SORTIE', 10000, 1, 'Avance sur la facture')",
      [&](Statement& s) { s.bind(1, cashNum); });
  one("INSERT INTO chfrn VALUES('CH1', '2026-03-10', 5000, '2026-04-09', 'F1', 'Chèque', 2)");
  const std::int64_t credit = one("SELECT coalesce(max(num), 0) + 1 FROM crdfrn");
  one("INSERT INTO crdfrn VALUES(?1, '2026-03-10', 'CREDIT', 25000, 'F1', 'Reste')",
      [&](Statement& s) { s.bind(1, credit); });
  one("INSERT INTO esp VALUES('COMPTABLE', 'bench', '2026-03-10 09:30', 'Facture d''achat')");
  lite.exec("COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<qint64> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoll(argv[i]));
  if (sizes.empty()) sizes = {10'000, 100'000, 1'000'000};
  store::FixedClock clock(QDateTime(kToday, QTime(9, 30)));
  store::setClock(&clock);
  shell::setCurrentUser(QStringLiteral("COMPTABLE"), QStringLiteral("bench"));
  std::printf(
      "Medians of %d runs after a warm-up; the machine may be shared, so figures are "
      "noisy.\n",
      kRuns);
  for (const qint64 size : sizes) {
    Shop shop;
    std::cerr << "Filling " << size << " cash-book rows and purchase lines ...\n";
    fill(shop, size);
    // The filled files reach the disk before the timing, so that neither side's flushes wait
    // for the writing-back of the filling.
    ::sync();
    int round = 0;
    const double ours = medianMs([&] {
      const auto outcome = purchasing::storePurchase(*shop.db, entry(shop, ++round));
      if (outcome.refusal) {
        std::cerr << "refused: " << outcome.refusal->text.toStdString() << "\n";
        std::exit(1);
      }
    });
    round = 0;
    const double theirs = medianMs([&] { litePurchase(shop, entry(shop, ++round)); });
    std::printf("purchase %lld: ours %.1f ms, SQLite %.1f ms, ratio %.2f\n",
                static_cast<long long>(size), ours, theirs, ours / theirs);
    std::fflush(stdout);
    if (size == 1'000'000) {
      auto purchases = shop.db->open<store::acht>();
      auto lines = shop.db->open<store::detacht>();
      auto parts = shop.db->open<store::pce>();
      int k = 0;
      const auto lookUp = [&] {
        const QString code = partCode((++k * 7919) % shop.parts);
        const auto part = documents::partByCode(parts, code);  // as the windows find it
        const Decimal price =
            purchasing::lastPurchasePrice(purchases, lines, code, QStringLiteral("F1"));
        if (!part || price < 0) std::exit(1);
      };
      // The first look-up of a session, apart: nothing it reads may be ready before it.
      const auto began = std::chrono::steady_clock::now();
      lookUp();
      const double first =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
              .count();
      const double lookup = medianMs(lookUp);
      std::printf("lookup %lld: ours %.1f ms (the first of the session %.1f ms)\n",
                  static_cast<long long>(shop.parts), lookup, first);
      const double list = medianMs([&] {
        const auto all = reference::partList(*shop.db);
        if (static_cast<qint64>(all.size()) != shop.parts) std::exit(1);
      });
      std::printf("parts window %lld: ours %.1f ms\n", static_cast<long long>(shop.parts), list);
    }
  }
  store::setClock(nullptr);
  return 0;
}
