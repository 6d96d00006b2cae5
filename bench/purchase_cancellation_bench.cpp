// Loading and cancelling a 50-line purchase against 100,000 lots and 1,000,000 cash-book rows:
// ours by loadPurchase, partsMoved and cancelPurchase, SQLite doing the same reads and writes
// on the same rows in the same run.
//
// The SQLite side is what a careful SQLite user writes: one transaction per cancellation, the
// purchase's lines joined to the parts in one query, each line's lot found by a query, money as
// INTEGER cents. SQLite has the indexes a user would make (bench::indexAsAUserWould); ours has
// none.

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QDir>

#include "bench/bench_data.h"
#include "bench/engines.h"
#include "purchasing/purchase_cancellation.h"
#include "purchasing/stored_purchase.h"
#include "store/database.h"
#include "store/document_links.h"
#include "store/stock.h"
#include "store/tables.h"

namespace {

using bench::Statement;
using store::Decimal;

// Each purchase must load whole for its cancellation to count, so fill picks the parts in such a
// way that the 50 lines fall on 50 different lots.
constexpr int kLines = 50;
constexpr int kPurchases = 20;  // enough for every timed cancellation; the last is only loaded
const QDate kDay(2026, 3, 2);

// Holds the two engines and one counter per engine. A cancellation uses up its purchase, so the
// counters run separately and both sides work through purchases 1, 2, 3 and so on in the same
// order.
struct Context : bench::Engines {
  int nextOurs = 1;
  int nextLite = 1;
};

// The timed functions take no arguments and reach the engines through this pointer. main sets it
// before fill and clears it after the benchmarks are shut down.
Context* ctx = nullptr;

// Ends the process from inside a timed run. Since it does not return, the code after a failed
// check can rely on the value tested, as liteCancel does with p.
[[noreturn]] void fail(const char* why) {
  std::cerr << why << "\n";
  std::abort();
}

// Money goes to SQLite as a count of cents, 10.00 as 1000. liteLoad matches lot prices by
// equality, so fill and the look-up must convert in the same way.
std::int64_t cents(const Decimal& d) { return d.rounded(2).mantissa(); }
std::string utf8(const QString& s) { return s.toStdString(); }

// One lot per part in depot 1; purchases 1..kPurchases of 50 lines each on parts spread over the
// table, each with an advance row, a pending cheque and a rest on credit.
void fill() {
  auto& db = *ctx->db;
  auto& lite = *ctx->lite;
  // pce and reg are used further down but not created there, so this call has to come first.
  bench::fill(db, lite);
  db.create<store::stk>();
  db.create<store::acht>();
  db.create<store::detacht>();
  db.create<store::frn>();
  db.create<store::chfrn>();
  db.create<store::crdfrn>();
  db.create<store::esp>();
  lite.exec(
      "CREATE TABLE stk(cd_pce TEXT, id_dpt INTEGER, qte INTEGER, pu INTEGER, pv INTEGER, "
      "date TEXT)");
  lite.exec(
      "CREATE TABLE acht(num_acht INTEGER, date_acht TEXT, id_frn TEXT, id_dpt INTEGER, "
      "mont_acht INTEGER, av_acht INTEGER, ann TEXT, date_ann TEXT)");
  lite.exec(
      "CREATE TABLE detacht(num_acht INTEGER, cd_pce TEXT, qte INTEGER, pu INTEGER, "
      "rem INTEGER)");
  lite.exec("CREATE TABLE frn(id_frn TEXT, nom_frn TEXT)");
  lite.exec(
      "CREATE TABLE chfrn(num_chfrn TEXT, mont_chfrn INTEGER, dtok_chfrn TEXT, id_frn TEXT, "
      "obs TEXT)");
  lite.exec(
      "CREATE TABLE crdfrn(num INTEGER, date TEXT, op TEXT, mont INTEGER, id_frn TEXT, "
      "obs TEXT)");
  lite.exec("CREATE TABLE esp(user TEXT, login TEXT, date TEXT, action TEXT)");

  const auto parts = db.open<store::pce>().select();
  auto lots = db.open<store::stk>();
  auto headers = db.open<store::acht>();
  auto lines = db.open<store::detacht>();
  auto cashBook = db.open<store::reg>();
  // Numbers continue above the row count: with 1,000,000 rows firstNum is 1,000,001 and purchase 1
  // gets cash row 1,000,002, the same in both engines.
  const qint64 firstNum = static_cast<qint64>(cashBook.size()) + 1;
  lite.exec("BEGIN");
  // The literals repeat what our side appends: depot 1 and 1000 pieces per lot. A change on one
  // side must be made on the other, or the engines no longer hold the same rows.
  Statement lot(lite, "INSERT INTO stk VALUES(?1, 1, 1000, ?2, ?3, '2026-03-02')");
  Statement header(lite, "INSERT INTO acht VALUES(?1, '2026-03-02', 'F1', 1, ?2, ?3, '', '')");
  // The 1000 is rem in hundredths, equal to Decimal(10) on our side; liteLoad turns it back with
  // fromUnits(1000, 2).
  Statement line(lite, "INSERT INTO detacht VALUES(?1, ?2, 2, ?3, 1000)");
  Statement advance(lite, "INSERT INTO reg VALUES(?1, '2026-03-02', 'SORTIE', ?2, 3, ?3)");
  Statement cheque(lite, "INSERT INTO chfrn VALUES(?1, 10000, '', 'F1', ?2)");
  db.write([&] {
    db.open<store::frn>().append({"F1", "ALPHA", "", "", "", ""});
    lite.exec("INSERT INTO frn VALUES('F1', 'ALPHA')");
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const Decimal gross = Decimal::fromUnits(1000 + static_cast<std::int64_t>(i % 700), 2);
      // The lot stores the net price as pu, and a purchase line finds its lot by it: liteLoad
      // works out the net price again from the line's gross price and rem.
      const Decimal net = store::netUnitPrice(gross, Decimal(10));
      lots.append({parts[i].cd_pce, 1, 1000, net, gross, kDay});
      const std::string code = utf8(parts[i].cd_pce);
      lot.bind(1, code);
      lot.bind(2, cents(net));
      lot.bind(3, cents(gross));
      lot.step();
      lot.reset();
    }
    for (int n = 1; n <= kPurchases; ++n) {
      Decimal total;
      for (int l = 0; l < kLines; ++l) {
        // With 100,000 parts nothing wraps: the highest index is 49 * 1999 + 20 * 37 = 98,691.
        // Purchase 1 takes parts 37, 2036, 4035 and so on. The shift between purchases is at most
        // 703, less than 1999, so no two purchases share a lot and cancelling one leaves the
        // others' stock as it was.
        const std::size_t i = (static_cast<std::size_t>(l) * 1999 + n * 37) % parts.size();
        const Decimal gross = Decimal::fromUnits(1000 + static_cast<std::int64_t>(i % 700), 2);
        lines.append({n, parts[i].cd_pce, 2, gross, Decimal(10)});
        // Rounded line by line, so the total is a sum of whole cents.
        total += (store::lineValue(2, gross, Decimal(10))).rounded(2);
        line.bind(1, n);
        const std::string code = utf8(parts[i].cd_pce);
        line.bind(2, code);
        line.bind(3, cents(gross));
        line.step();
        line.reset();
      }
      store::acht h;
      h.num_acht = n;
      h.date_acht = kDay;
      h.id_frn = QStringLiteral("F1");
      h.id_dpt = 1;
      h.mont_acht = total;
      // With this advance of 50 and the cheque of 100 below, the rest is the total less 150. No
      // crdfrn row is stored for it; liteCancel gets it by subtraction.
      h.av_acht = Decimal(50);
      headers.append(h);
      header.bind(1, n);
      header.bind(2, cents(total));
      header.bind(3, 5000);
      header.step();
      header.reset();
      cashBook.append({firstNum + n, kDay, "SORTIE", Decimal(50), 3, store::advanceLink(n)});
      advance.bind(1, firstNum + n);
      advance.bind(2, 5000);
      const std::string link = utf8(store::advanceLink(n));
      advance.bind(3, link);
      advance.step();
      advance.reset();
      store::chfrn c;
      c.num_chfrn = QStringLiteral("CH-%1").arg(n);
      c.mont_chfrn = Decimal(100);
      c.id_frn = QStringLiteral("F1");
      c.obs = store::chequeLink(n);
      db.open<store::chfrn>().append(c);
      const std::string number = utf8(c.num_chfrn);
      const std::string remark = utf8(c.obs);
      cheque.bind(1, number);
      cheque.bind(2, remark);
      cheque.step();
      cheque.reset();
    }
  });
  lite.exec("COMMIT");
}

// ---------------------------------------------------------------- ours

bool ourLoad() {
  auto& db = *ctx->db;
  return db.read([&] {
    // Loads the last purchase, which stays uncancelled while fewer than 20 cancellations run. The
    // && keeps an empty result from being dereferenced, so a missing purchase gives false.
    const auto p = purchasing::loadPurchase(db, kPurchases);
    return p && !purchasing::partsMoved(db.open<store::stk>(), *p);
  });
}

void ourCancel() {
  // A set return value means a refusal. The counter moves on with each call, so no purchase is
  // cancelled twice.
  if (purchasing::cancelPurchase(*ctx->db, ctx->nextOurs++)) fail("ours: cancellation refused");
}

// ---------------------------------------------------------------- SQLite

struct LiteLine {
  std::string code;
  std::int64_t quantity = 0;
  std::int64_t net = 0;
  std::string name;
};

struct LitePurchase {
  std::int64_t total = 0, advance = 0, chequeRow = 0, cheque = 0;
  std::string supplier, supplierName;
  std::vector<LiteLine> lines;
  std::vector<std::int64_t> lots;  // each line's lot, when every one holds its line
};

// Reads what the cancellation needs and writes nothing. Gives nullopt when the purchase is absent
// or marked OUI, or when a line's lot is missing or too small. A missing supplier or cheque does
// not stop it: the name stays empty and chequeRow stays 0.
std::optional<LitePurchase> liteLoad(int n) {
  auto& lite = *ctx->lite;
  LitePurchase p;
  Statement header(
      lite,
      "SELECT mont_acht, av_acht, id_frn FROM acht WHERE num_acht = ?1 AND ann <> 'OUI' "
      "LIMIT 1");
  header.bind(1, n);
  if (!header.step()) return std::nullopt;
  p.total = header.integer(0);
  p.advance = header.integer(1);
  p.supplier = utf8(header.text(2));  // kept: bound below
  Statement supplier(lite, "SELECT nom_frn FROM frn WHERE id_frn = ?1 LIMIT 1");
  supplier.bind(1, p.supplier);
  if (supplier.step()) p.supplierName = utf8(supplier.text(0));
  Statement cheque(lite,
                   "SELECT rowid, mont_chfrn FROM chfrn WHERE obs = ?1 AND id_frn = ?2 LIMIT 1");
  const std::string link = utf8(store::chequeLink(n));
  cheque.bind(1, link);
  cheque.bind(2, p.supplier);
  if (cheque.step()) {
    p.chequeRow = cheque.integer(0);
    p.cheque = cheque.integer(1);
  }
  // The left join keeps a line whose part has no pce row, so its quantity is still tested and
  // lowered.
  Statement lines(lite,
                  "SELECT d.cd_pce, d.qte, d.pu, d.rem, p.lib_pce FROM detacht d "
                  "LEFT JOIN pce p ON p.cd_pce = d.cd_pce WHERE d.num_acht = ?1");
  lines.bind(1, n);
  while (lines.step()) {
    const Decimal gross = Decimal::fromUnits(lines.integer(2), 2);
    const Decimal rem = Decimal::fromUnits(lines.integer(3), 2);
    p.lines.push_back({utf8(lines.text(0)), lines.integer(1),
                       cents(store::netUnitPrice(gross, rem)), utf8(lines.text(4))});
  }
  // The movement test: each line's lot holds its line.
  Statement lot(lite,
                "SELECT rowid, qte FROM stk WHERE cd_pce = ?1 AND pu = ?2 AND id_dpt = 1 "
                "ORDER BY rowid LIMIT 1");
  for (const auto& l : p.lines) {
    lot.bind(1, l.code);
    lot.bind(2, l.net);
    // The quantity is read only once a row was found. A lot of 1000 passes for a line of 2; a lot
    // of 1 ends the load.
    if (!lot.step() || lot.integer(1) < l.quantity) return std::nullopt;
    // Filled in step with lines: lots[i] belongs to lines[i], and liteCancel relies on that.
    p.lots.push_back(lot.integer(0));
    lot.reset();
  }
  return p;
}

bool liteLoadOnly() { return liteLoad(kPurchases).has_value(); }

void liteCancel() {
  auto& lite = *ctx->lite;
  const int n = ctx->nextLite++;
  lite.exec("BEGIN");
  // Loaded inside the transaction, so the rows tested and the rows changed belong to one unit.
  const auto p = liteLoad(n);
  if (!p) fail("SQLite: purchase not loaded");
  Statement advance(
      lite, "SELECT id_cpt FROM reg WHERE lib = ?1 AND op = 'SORTIE' AND mont = ?2 LIMIT 1");
  const std::string advanceText = utf8(store::advanceLink(n));
  advance.bind(1, advanceText);
  advance.bind(2, p->advance);
  if (!advance.step()) fail("SQLite: advance row not found");
  // The money goes back to the account that paid the advance, which is account 3 for the rows of
  // fill.
  const std::int64_t account = advance.integer(0);
  Statement mark(lite, "UPDATE acht SET ann = 'OUI', date_ann = '2026-03-10' WHERE num_acht = ?1");
  mark.bind(1, n);
  mark.step();
  // Cancelling a purchase takes its goods out of stock: 1000 - 2 leaves 998.
  Statement lower(lite, "UPDATE stk SET qte = qte - ?1 WHERE rowid = ?2");
  for (std::size_t i = 0; i < p->lines.size(); ++i) {
    lower.bind(1, p->lines[i].quantity);
    lower.bind(2, p->lots[i]);
    lower.step();
    lower.reset();
  }
  const std::string label = utf8(purchasing::kCancelLink + QString::number(n));
  // The aggregate gives exactly one row to insert. reg has rows from the fill, while crdfrn starts
  // empty and needs coalesce below to number its first row 1.
  Statement back(
      lite, "INSERT INTO reg SELECT max(num) + 1, '2026-03-10', 'ENTREE', ?1, ?2, ?3 FROM reg");
  back.bind(1, p->advance);
  back.bind(2, account);
  back.bind(3, label);
  back.step();
  Statement close(lite, "UPDATE chfrn SET dtok_chfrn = '2026-03-10', obs = ?1 WHERE rowid = ?2");
  const std::string chequeText = utf8(purchasing::kCancelChequeLink + QString::number(n));
  close.bind(1, chequeText);
  close.bind(2, p->chequeRow);
  close.step();
  Statement credit(
      lite,
      "INSERT INTO crdfrn SELECT coalesce(max(num), 0) + 1, '2026-03-10', 'PAYEE', ?1, "
      "?2, ?3 FROM crdfrn");
  // The part still owed, in cents: a total of 1200.00 gives 120000 - 5000 - 10000 = 105000.
  credit.bind(1, p->total - p->advance - p->cheque);
  credit.bind(2, p->supplier);
  credit.bind(3, label);
  credit.step();
  lite.exec(
      "INSERT INTO esp VALUES('COMPTABLE', 'amina', '2026-03-10', "
      "'Annulation facture d''achat')");
  lite.exec("COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Context context;
  ctx = &context;
  if (!context.open()) return 1;
  const QString folder = context.dir.path();
  std::cerr << "Filling both engines in " << folder.toStdString() << " ...\n";
  try {
    fill();
    // Built after the fill, so the bulk inserts do not have to maintain the indexes.
    bench::indexAsAUserWould(*ctx->lite);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  // A trial load of purchase 20 on each side. It only reads, so it uses up no purchase before the
  // timing.
  if (!ourLoad() || !liteLoadOnly()) {
    std::cerr << "the purchases do not load alike\n";
    return 1;
  }
  std::cout << bench::kCashRows << " cash-book rows, " << bench::kPartRows << " parts and lots; "
            << kLines
            << "-line purchases. Ours: default Database options (fsync per block); "
               "SQLite: its defaults and the indexes a user would make.\n"
            << std::flush;
  bench::addDocumentWork("load/ours", ourLoad, 5);
  bench::addDocumentWork("load/SQLite", liteLoadOnly, 5);
  bench::addDocumentWork("cancel/ours", ourCancel, 5);
  bench::addDocumentWork("cancel/SQLite", liteCancel, 5);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ctx = nullptr;
  return 0;
}
