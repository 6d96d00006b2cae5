// Storing stock movements against 100,000 lots: a 50-line transfer, a 50-line unavailable
// move and a carry-forward, each by its storing function, against SQLite doing the same reads
// and updates on the same rows in the same run.
//
// The SQLite side is what a careful SQLite user writes: one transaction per document, the
// first lot of an identity found by a query per line, money as INTEGER cents. Neither side has
// an index on the lots (ours never has one; the SQLite table is a plain rowid table).

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QDir>

#include "bench/bench_data.h"
#include "bench/engines.h"
#include "purchasing/stock_movements.h"
#include "store/database.h"
#include "store/tables.h"
#include "store/text.h"

namespace {

using bench::Statement;
using store::Decimal;

constexpr qint64 kLots = 100'000;
constexpr int kLines = 50;

// With the depot, these two fields identify a lot. The price is held in cents so that the SQL side
// can compare integers.
struct Lot {
  std::string code;
  std::int64_t cents = 0;
};

// The three documents are built once in fill and stored again in each run, so the same lots are
// hit every time.
struct Context : bench::Engines {
  std::vector<Lot> chosen;  // the lots the documents take from, spread over the table
  purchasing::TransferEntry transfer;
  purchasing::UnavailableEntry unavailable;
  purchasing::CarryForwardEntry carry;
};

Context* ctx = nullptr;

// Three consecutive rows share a code: rows 0, 1 and 2 give REF-000000 and row 2001 gives
// REF-000667. The last row, 99,999, is alone under REF-033333.
QString codeOf(qint64 i) { return QStringLiteral("REF-%1").arg(i / 3, 6, 10, QLatin1Char('0')); }

// Three lots per part in depot 1 at three prices; a few in depot 2.
void fill() {
  store::createDataTables(*ctx->db);
  auto& lite = *ctx->lite;
  lite.exec(
      "CREATE TABLE stk(cd_pce TEXT, id_dpt INTEGER, qte INTEGER, pu INTEGER, pv INTEGER, "
      "date TEXT)");
  lite.exec(
      "CREATE TABLE alimdpt(num INTEGER, date TEXT, resp TEXT, id_dpt1 INTEGER, "
      "id_dpt2 INTEGER)");
  lite.exec("CREATE TABLE detalimdpt(num INTEGER, cd_pce TEXT, qte INTEGER)");
  lite.exec("CREATE TABLE indis(cd_pce TEXT, id_dpt INTEGER, qte INTEGER)");
  lite.exec("CREATE TABLE esp(user TEXT, login TEXT, date TEXT, action TEXT)");
  auto lots = ctx->db->open<store::stk>(QStringLiteral("stk"));
  Statement insert(lite, "INSERT INTO stk VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  const std::string day = "2025-01-02";
  lite.exec("BEGIN");
  ctx->db->write([&] {
    for (qint64 i = 0; i < kLots; ++i) {
      // Rows 0, 97, 194 and so on go to depot 2, so the first part has its row 0 there and rows 1
      // and 2 in depot 1.
      const qint64 depot = i % 97 == 0 ? 2 : 1;
      // The lots of one part are 250 cents apart, so code and price together name a single lot.
      // Row 2001 gives 1000 + 0 x 250 + 667 % 500 = 1167 cents.
      const std::int64_t cents = 1000 + (i % 3) * 250 + (i / 3) % 500;
      // The quantity of 1,000,000 is far above what the runs remove, at one piece per line, so
      // repeated transfers do not use up a lot.
      const store::stk lot{codeOf(i),
                           depot,
                           1'000'000,
                           Decimal::fromUnits(cents, 2),
                           Decimal::fromUnits(cents + 500, 2),
                           QDate(2025, 1, 2)};
      lots.append(lot);
      const std::string code = lot.cd_pce.toStdString();
      insert.bind(1, code);
      insert.bind(2, depot);
      insert.bind(3, lot.qte);
      insert.bind(4, cents);
      insert.bind(5, cents + 500);
      insert.bind(6, day);
      insert.step();
      insert.reset();
      // The step is 100,000 / 50 = 2,000 rows, so the candidates are rows 1, 2001, 4001 and so on,
      // each of a different part. Lots of depot 2 are passed over because the documents take from
      // depot 1.
      if (depot == 1 && i % (kLots / kLines) == 1 && ctx->chosen.size() < kLines)
        ctx->chosen.push_back({code, cents});
    }
    // The documents below name their depots and the responsible person by text, so these rows have
    // to carry exactly the same names. The SQL side writes the depot ids 1 and 2 directly.
    ctx->db->open<store::dpt>(QStringLiteral("dpt")).append({1, "MAGASIN", "", "FIXE", "OUI"});
    ctx->db->open<store::dpt>(QStringLiteral("dpt")).append({2, "CAMION", "", "MOBILE", "OUI"});
    store::emp responsible;
    responsible.nom_emp = QStringLiteral("KARIMI");
    ctx->db->open<store::emp>(QStringLiteral("emp")).append(responsible);
    store::pce part;
    part.cd_pce = QString::fromStdString(ctx->chosen.front().code);
    ctx->db->open<store::pce>(QStringLiteral("pce")).append(part);
  });
  lite.exec("COMMIT");

  std::vector<purchasing::MovementLine> lines;
  for (const Lot& l : ctx->chosen)
    lines.push_back({QString::fromStdString(l.code), Decimal::fromUnits(l.cents, 2), 1});
  ctx->transfer = {QStringLiteral("MAGASIN"), QStringLiteral("CAMION"), QStringLiteral("KARIMI"),
                   lines};
  // The SQL side has the outcome of this entry written out: quantity 40, pv 12000 cents, and pu
  // 10800 cents, which is 120 less 10%. Changing a figure here means changing that statement too.
  ctx->unavailable = {QStringLiteral("MAGASIN"), lines};
  ctx->carry = {QString::fromStdString(ctx->chosen.front().code), QStringLiteral("MAGASIN"), 40,
                Decimal(120), Decimal(10)};
}

// ---------------------------------------------------------------- ours

void ourTransfer() {
  // A refused document would be timed as if it had been stored, so a refusal ends the program. The
  // two functions below do the same.
  if (purchasing::storeTransfer(*ctx->db, ctx->transfer).refusal) std::abort();
}
void ourUnavailable() {
  if (purchasing::storeUnavailable(*ctx->db, ctx->unavailable).refusal) std::abort();
}
void ourCarryForward() {
  if (purchasing::storeCarryForward(*ctx->db, ctx->carry).refusal) std::abort();
}

// ---------------------------------------------------------------- SQLite

std::optional<std::pair<std::int64_t, std::int64_t>> liteLot(const std::string& code,
                                                             std::int64_t cents,
                                                             std::int64_t depot) {
  // Returns the rowid and quantity of the first matching lot in table order, or nothing if there
  // is none. The statement is prepared on each call, so a document pays for it once per line.
  Statement s(*ctx->lite,
              "SELECT rowid, qte FROM stk WHERE cd_pce = ?1 AND pu = ?2 AND id_dpt = ?3 "
              "ORDER BY rowid LIMIT 1");
  s.bind(1, code);
  s.bind(2, cents);
  s.bind(3, depot);
  if (!s.step()) return std::nullopt;
  return std::make_pair(s.integer(0), s.integer(1));
}

// The quantity is signed: -1 takes a piece out, 1 puts one in. The date is changed along with it,
// so a lot shows its last movement.
void liteAddToLot(std::int64_t rowid, std::int64_t quantity) {
  Statement s(*ctx->lite, "UPDATE stk SET qte = qte + ?1, date = '2026-03-10' WHERE rowid = ?2");
  s.bind(1, quantity);
  s.bind(2, rowid);
  s.step();
}

void liteAudit(const std::string& action) {
  Statement s(*ctx->lite, "INSERT INTO esp VALUES('COMPTABLE', 'amina', '2026-03-10', ?1)");
  s.bind(1, action);
  s.step();
}

// Checks every lot first, then writes: what our function does, in SQL.
void liteTakeOut(std::int64_t depot) {
  std::vector<std::int64_t> rowids;
  for (const Lot& l : ctx->chosen) {
    const auto lot = liteLot(l.code, l.cents, depot);
    // A missing or empty lot aborts before any update has run. Two lines on the same lot would
    // both see the quantity as it was before the document; the chosen lots are all different, so
    // that does not arise.
    if (!lot || lot->second < 1) std::abort();
    rowids.push_back(lot->first);
  }
  for (std::int64_t rowid : rowids) liteAddToLot(rowid, -1);
}

void liteTransfer() {
  auto& lite = *ctx->lite;
  lite.exec("BEGIN");
  // On an empty table max is NULL and coalesce makes the first number 1. Reading it inside the
  // transaction keeps the number and its header row together.
  Statement highest(lite, "SELECT coalesce(max(num), 0) + 1 FROM alimdpt");
  highest.step();
  const std::int64_t n = highest.integer(0);
  Statement header(lite, "INSERT INTO alimdpt VALUES(?1, '2026-03-10', 'KARIMI', 1, 2)");
  header.bind(1, n);
  header.step();
  liteTakeOut(1);
  Statement line(lite, "INSERT INTO detalimdpt VALUES(?1, ?2, 1)");
  Statement added(lite, "INSERT INTO stk VALUES(?1, 2, 1, ?2, 0, '2026-03-10')");
  for (const Lot& l : ctx->chosen) {
    line.bind(1, n);
    line.bind(2, l.code);
    line.step();
    line.reset();
    // The first transfer finds no lot of this code and price in depot 2 and inserts one. Later
    // transfers find that row and add 1, so the lots table grows in the first run alone.
    if (const auto lot = liteLot(l.code, l.cents, 2)) {
      liteAddToLot(lot->first, 1);
    } else {
      added.bind(1, l.code);
      added.bind(2, l.cents);
      added.step();
      added.reset();
    }
  }
  liteAudit("Alimentation dépôt : 2");
  lite.exec("COMMIT");
}

void liteUnavailable() {
  auto& lite = *ctx->lite;
  lite.exec("BEGIN");
  liteTakeOut(1);
  // The match is on code and depot without the price, unlike the lots. The first document inserts
  // a row for each line and the following ones raise its quantity.
  Statement find(lite, "SELECT rowid FROM indis WHERE cd_pce = ?1 AND id_dpt = 1 LIMIT 1");
  Statement grow(lite, "UPDATE indis SET qte = qte + 1 WHERE rowid = ?1");
  Statement added(lite, "INSERT INTO indis VALUES(?1, 1, 1)");
  for (const Lot& l : ctx->chosen) {
    find.bind(1, l.code);
    if (find.step()) {
      grow.bind(1, find.integer(0));
      grow.step();
      grow.reset();
    } else {
      added.bind(1, l.code);
      added.step();
      added.reset();
    }
    // The query is still on its row when the search succeeded, so it is reset on both paths before
    // the next code is bound.
    find.reset();
  }
  liteAudit("Indisponible :");
  lite.exec("COMMIT");
}

void liteCarryForward() {
  auto& lite = *ctx->lite;
  lite.exec("BEGIN");
  // The first lot in table order receives the whole carried quantity. For REF-000000 row 0 is in
  // depot 2, so that lot is row 1, with rowid 2.
  Statement first(lite, "SELECT min(rowid) FROM stk WHERE cd_pce = ?1 AND id_dpt = 1");
  first.bind(1, ctx->chosen.front().code);
  first.step();
  const std::int64_t rowid = first.integer(0);
  Statement set(lite,
                "UPDATE stk SET qte = 40, date = '2026-03-10', pv = 12000, pu = 10800 "
                "WHERE rowid = ?1");
  set.bind(1, rowid);
  set.step();
  // The part's other lots in the depot are emptied. The test on qte skips those already at 0, so
  // from the second run on this statement changes nothing.
  Statement others(lite,
                   "UPDATE stk SET qte = 0 WHERE cd_pce = ?1 AND id_dpt = 1 AND rowid <> ?2 "
                   "AND qte <> 0");
  others.bind(1, ctx->chosen.front().code);
  others.bind(2, rowid);
  others.step();
  liteAudit("Modifier report stock");
  lite.exec("COMMIT");
}

// ---------------------------------------------------------------- harness

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Context context;
  ctx = &context;
  if (!context.open()) return 1;
  const QString folder = context.dir.path();
  std::cerr << "Filling both engines with " << kLots << " lots in " << folder.toStdString()
            << " ...\n";
  fill();
  bench::indexAsAUserWould(*ctx->lite);
  std::cout
      << "stk " << kLots << " lots; each document has " << kLines
      << " lines spread over the table. Ours: default Database options (fsync per block); "
         "SQLite: its defaults, one transaction per document, the indexes a user would make.\n"
      << std::flush;

  // Benchmarks run in the order they are registered, and that order matters. The carry-forward
  // reprices the first chosen lot to 10800 cents, after which liteTakeOut would no longer find it
  // at its old price and would abort. The transfer and the unavailable move therefore come first.
  bench::addDocumentWork("transfer/ours", ourTransfer, 10);
  bench::addDocumentWork("transfer/SQLite", liteTransfer, 10);
  bench::addDocumentWork("unavailable/ours", ourUnavailable, 10);
  bench::addDocumentWork("unavailable/SQLite", liteUnavailable, 10);
  bench::addDocumentWork("carryforward/ours", ourCarryForward, 10);
  bench::addDocumentWork("carryforward/SQLite", liteCarryForward, 10);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ctx = nullptr;
  return 0;
}
