// Storing a sale and the earlier price of a part, ours against SQLite on the same rows: a cash
// book of 1,000,000 rows, 1,000,000 sale lines, 100,000 lots and 100,000 parts.
//
// Both sides do the same work for one sale of 20 lines inside one write block / transaction:
// find the client, depot and cash account by name, each line's part by code, read the depot's
// lots of those parts once and lower them oldest first, number the sale, the cash-book row and
// the credit row by the highest number + 1, and append the header, lines, money rows and audit
// row. SQLite has the indexes a user would make (bench::indexAsAUserWould). The earlier price reads
// the client's sales and the part's lines once each. Cancelling one of those sales finds it, its
// lines, advance, cheque and credit rows, gives its 20 lines back to the depot's lots and writes
// the counter-rows; the list of sale numbers reads `num_vnt` alone. A counter voucher of 20 lines
// against 1,000,000 voucher lines and the same lots, and the earlier price over the voucher lines,
// likewise. A return of 10 rows on a sale (5 parts given back to their lots, 5 taken in exchange,
// the difference in cash) finds the sale and its lines, moves the depot's lots of those parts read
// once each way, numbers the cash row and appends it with the audit row.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench/bench_data.h"
#include "sales/sale_cancel.h"
#include "sales/sale_return.h"
#include "sales/sale_rules.h"
#include "sales/sale_store.h"
#include "sales/voucher_store.h"
#include "shell/current_user.h"
#include "store/database.h"
#include "store/stock.h"
#include "store/tables.h"

namespace {

using bench::Statement;
using store::Decimal;

// Numbers 1 to 100,000 are taken by the fill, for sales and for vouchers alike. The first sale or
// voucher stored in a timed run therefore becomes 100,001, and main counts on this when it lists
// the sales to cancel.
constexpr qint64 kSales = 100'000;
constexpr qint64 kLinesPerSale = 10;  // 1,000,000 sale lines
constexpr qint64 kLots = 100'000;
constexpr qint64 kParts = 100'000;
constexpr int kClients = 2'000;
constexpr int kDepots = 5;
// Lines of the timed sale and voucher, unlike kLinesPerSale, which sizes the rows stored
// beforehand.
constexpr int kSaleLines = 20;

QString partCode(qint64 i) { return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')); }
// Client 17 has the id C0017 and, in fill, the name CLIENT 17. The timed sale gives the name and
// both engines have to find the id.
QString clientId(qint64 i) { return QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')); }

// dir comes first so that it is destroyed last, after both engines have closed their files. The
// entries are prepared once by fill and shared by both sides, which keeps the building of input
// out of the times. The sale and voucher are stored again unchanged in each iteration, while a
// return is used once.
struct Context {
  QTemporaryDir dir{QDir(QDir::tempPath()).filePath(QStringLiteral("orbilan-sale-bench-XXXXXX"))};
  std::unique_ptr<store::Database> db;
  std::unique_ptr<bench::Lite> lite;
  sales::SaleEntry entry;
  QString earlierCode;
  QString earlierClient;
  sales::VoucherEntry voucher;
  std::vector<sales::SaleReturnEntry> returns;  // one per iteration, on sales of the fill
  QString earlierVoucherCode;
  QString earlierVoucherClient;
};
Context* ctx = nullptr;

void fill() {
  store::Database& db = *ctx->db;
  bench::Lite& lite = *ctx->lite;
  // Creates the tables on our side. The SQLite tables below are written by hand, and many inserts
  // name no columns, so the column order here must agree with the order of values there.
  store::createDataTables(db);
  lite.exec(
      "CREATE TABLE reg(num INTEGER, date TEXT, op TEXT, mont INTEGER, id_cpt INTEGER, lib TEXT)");
  lite.exec(
      "CREATE TABLE vnt(num_vnt INTEGER, date_vnt TEXT, id_cln TEXT, id_dpt INTEGER, "
      "frs_vnt INTEGER, mont_vnt INTEGER, av_vnt INTEGER, ann TEXT, date_ann TEXT)");
  lite.exec(
      "CREATE TABLE detvnt(num_vnt INTEGER, cd_pce TEXT, qte INTEGER, pu INTEGER, "
      "rem INTEGER, bc TEXT)");
  lite.exec(
      "CREATE TABLE stk(cd_pce TEXT, id_dpt INTEGER, qte INTEGER, pu INTEGER, pv INTEGER, "
      "date TEXT)");
  lite.exec("CREATE TABLE pce(cd_pce TEXT, lib_pce TEXT)");
  lite.exec("CREATE TABLE cln(id_cln TEXT, nom_cln TEXT)");
  lite.exec("CREATE TABLE dpt(id_dpt INTEGER, lib_dpt TEXT)");
  lite.exec("CREATE TABLE cpt(id_cpt INTEGER, lib_cpt TEXT, vnt_cpt TEXT)");
  lite.exec(
      "CREATE TABLE chcln(num_chcln TEXT, date TEXT, mont_chcln INTEGER, dtdb_chcln TEXT, "
      "dtok_chcln TEXT, id_cln TEXT, obs TEXT)");
  lite.exec(
      "CREATE TABLE crdcln(num INTEGER, date TEXT, op TEXT, mont INTEGER, id_cln TEXT, "
      "obs TEXT)");
  lite.exec("CREATE TABLE esp(user TEXT, login TEXT, date TEXT, action TEXT)");
  lite.exec(
      "CREATE TABLE bon(num_bon INTEGER, date_bon TEXT, tpe_cln INTEGER, id_cln TEXT, "
      "id_dpt INTEGER, cin_rpr TEXT, bc TEXT, mont_bon INTEGER, fact INTEGER, exp INTEGER, "
      "ann TEXT)");
  lite.exec(
      "CREATE TABLE detbon(num_bon INTEGER, cd_pce TEXT, lib_pce TEXT, qte INTEGER, "
      "pu INTEGER, rem INTEGER, bc TEXT)");
  lite.exec("CREATE TABLE usr(user TEXT, login TEXT, pwd TEXT, id_dpt INTEGER)");

  // Fixed seeds make the rows the same on each run. Each value is drawn once and passed to both
  // engines, so the two sides hold the same data.
  std::mt19937_64 random(20261227);
  auto pick = [&](qint64 n) { return static_cast<qint64>(random() % static_cast<quint64>(n)); };
  bench::RowMaker maker(20260305);
  lite.exec("BEGIN");
  db.write([&] {
    auto reg = db.open<store::reg>();
    Statement insReg(lite, "INSERT INTO reg VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    // The cash book is numbered 1 to kCashRows without gaps, so the highest number + 1 is the row
    // count + 1 on both sides.
    for (qint64 num = 1; num <= bench::kCashRows; ++num) {
      const store::reg row = maker.cashRow(num);
      reg.append(row);
      bench::insertLite(insReg, row);
    }
    auto sales = db.open<store::vnt>();
    auto lines = db.open<store::detvnt>();
    // ann is written as '' and not left out: NULL <> 'OUI' is not true in SQL, so liteReturn would
    // find none of these sales. The depot is 1, which decides where the returns move their parts.
    Statement insVnt(lite, "INSERT INTO vnt(num_vnt, id_cln, id_dpt, ann) VALUES(?1, ?2, 1, '')");
    Statement insLine(lite, "INSERT INTO detvnt VALUES(?1, ?2, 1, ?3, 0, '')");
    for (qint64 n = 1; n <= kSales; ++n) {
      store::vnt h;
      h.num_vnt = n;
      h.id_cln = clientId(pick(kClients));
      h.id_dpt = 1;
      sales.append(h);
      insVnt.bind(1, n);
      const std::string id = h.id_cln.toStdString();
      insVnt.bind(2, id);
      insVnt.step();
      insVnt.reset();
      for (qint64 k = 0; k < kLinesPerSale; ++k) {
        const QString code = partCode(pick(kParts));
        // Prices run from 10.00 to 1,009.99. The upper end matters for the returns built further
        // down, whose difference has to stay above 0.
        const std::int64_t cents = 1000 + pick(100'000);
        lines.append({n, code, 1, Decimal::fromUnits(cents, 2), Decimal(0), {}});
        insLine.bind(1, n);
        const std::string c = code.toStdString();
        insLine.bind(2, c);
        insLine.bind(3, cents);
        insLine.step();
        insLine.reset();
      }
      // Takes the client and the last part of sale 50,000, so the earlier price search has at
      // least one match. A later sale with the same client and part would win, on both sides
      // alike.
      if (n == kSales / 2) {
        ctx->earlierClient = h.id_cln;
        ctx->earlierCode = lines.at(lines.size() - 1).cd_pce;
      }
    }
    auto vouchers = db.open<store::bon>();
    auto voucherLines = db.open<store::detbon>();
    // These vouchers belong to depot 2 and to a drawn client; the timed ones are stored without a
    // client.
    Statement insBon(lite,
                     "INSERT INTO bon(num_bon, tpe_cln, id_cln, id_dpt) VALUES(?1, 1, ?2, 2)");
    Statement insDetbon(lite, "INSERT INTO detbon VALUES(?1, ?2, 'FILTRE', 1, ?3, 0, '')");
    for (qint64 n = 1; n <= kSales; ++n) {
      store::bon b;
      b.num_bon = n;
      b.tpe_cln = 1;
      b.id_cln = clientId(pick(kClients));
      b.id_dpt = 2;
      vouchers.append(b);
      const std::string id = b.id_cln.toStdString();
      insBon.bind(1, n);
      insBon.bind(2, id);
      insBon.step();
      insBon.reset();
      for (qint64 k = 0; k < kLinesPerSale; ++k) {
        const QString code = partCode(pick(kParts));
        const std::int64_t cents = 1000 + pick(100'000);
        voucherLines.append(
            {n, code, QStringLiteral("FILTRE"), 1, Decimal::fromUnits(cents, 2), Decimal(0), {}});
        const std::string c = code.toStdString();
        insDetbon.bind(1, n);
        insDetbon.bind(2, c);
        insDetbon.bind(3, cents);
        insDetbon.step();
        insDetbon.reset();
      }
      // Voucher 33,333 gives the client and part for the voucher price search, in the same way as
      // sale 50,000 above.
      if (n == kSales / 3) {
        ctx->earlierVoucherClient = b.id_cln;
        ctx->earlierVoucherCode = voucherLines.at(voucherLines.size() - 1).cd_pce;
      }
    }
    // User and login must equal those given to shell::setCurrentUser in main. A voucher entry
    // names no depot; liteVoucher takes it from id_dpt of this row, so the lots come from depot 2.
    store::usr seller;
    seller.user = QStringLiteral("VENDEUR");
    seller.login = QStringLiteral("bench");
    seller.pwd = QStringLiteral("x");
    seller.id_dpt = 2;
    db.open<store::usr>().append(seller);
    lite.exec("INSERT INTO usr VALUES('VENDEUR', 'bench', 'x', 2)");
    auto lots = db.open<store::stk>();
    Statement insLot(lite, "INSERT INTO stk VALUES(?1, ?2, 1000000, 5000, 6000, ?3)");
    for (qint64 i = 0; i < kLots; ++i) {
      // Only the first 50,000 parts get lots. Lot 49,999 is P049999 in depot 1 and lot 50,000 is
      // P000000 in depot 2, so depots 1 and 2 hold one lot of each of these parts and depots 3 to
      // 5 hold none. A timed document must use parts below 50,000 and one of these two depots.
      const QString code = partCode(i % (kParts / 2));
      const qint64 depot = 1 + (i / (kParts / 2)) % kDepots;
      const QDate day = QDate(2020, 1, 1).addDays(pick(2000));
      // A million pieces per lot, so repeated sales and vouchers of single pieces do not empty a
      // lot.
      lots.append({code, depot, 1'000'000, Decimal(50), Decimal(60), day});
      const std::string c = code.toStdString();
      const std::string d = day.toString(Qt::ISODate).toStdString();
      insLot.bind(1, c);
      insLot.bind(2, depot);
      insLot.bind(3, d);
      insLot.step();
      insLot.reset();
    }
    auto parts = db.open<store::pce>();
    Statement insPart(lite, "INSERT INTO pce VALUES(?1, 'FILTRE')");
    for (qint64 i = 0; i < kParts; ++i) {
      store::pce p;
      p.cd_pce = partCode(i);
      p.lib_pce = QStringLiteral("FILTRE");
      parts.append(p);
      const std::string c = p.cd_pce.toStdString();
      insPart.bind(1, c);
      insPart.step();
      insPart.reset();
    }
    auto clients = db.open<store::cln>();
    for (int i = 0; i < kClients; ++i) {
      clients.append({clientId(i), QStringLiteral("CLIENT %1").arg(i), {}});
      lite.exec(QStringLiteral("INSERT INTO cln VALUES('%1', 'CLIENT %2')")
                    .arg(clientId(i))
                    .arg(i)
                    .toUtf8()
                    .constData());
    }
    auto depots = db.open<store::dpt>();
    for (int i = 1; i <= kDepots; ++i) {
      store::dpt d;
      d.id_dpt = i;
      d.lib_dpt = QStringLiteral("DEPOT %1").arg(i);
      depots.append(d);
      lite.exec(
          QStringLiteral("INSERT INTO dpt VALUES(%1, 'DEPOT %1')").arg(i).toUtf8().constData());
    }
    // Account 7 is found by name in a sale, but liteReturn writes the number 7 directly. The two
    // must stay the same.
    db.open<store::cpt>().append({7, QStringLiteral("CAISSE"), QStringLiteral("NUMERAIRE")});
    lite.exec("INSERT INTO cpt VALUES(7, 'CAISSE', 'NUMERAIRE')");
  });
  lite.exec("COMMIT");

  // A sale of 20 parts from depot 2, paid in cash, by cheque and on credit.
  sales::SaleEntry& e = ctx->entry;
  e.clientType = sales::kOfficialClient;
  e.clientName = QStringLiteral("CLIENT 17");
  // Depot 2 holds the lots the sale lowers; depot 3 or above would have nothing to sell.
  e.depotName = QStringLiteral("DEPOT 2");
  for (int i = 0; i < kSaleLines; ++i)
    e.lines.push_back({partCode(1000 + i * 977), 1, Decimal(100), Decimal(0), {}});
  // 20 lines at 100 make 2,000. With 500 in cash and 500 by cheque, 1,000 is left for credit, so
  // the sale writes each kind of money row.
  e.payment.total = Decimal(100 * kSaleLines);
  e.payment.advance = Decimal(500);
  e.payment.cashAccount = QStringLiteral("CAISSE");
  e.payment.cheque = Decimal(500);
  e.payment.chequeNumber = QStringLiteral("CH-1");
  // Thirty days ahead, like the SQLite side, whose fixed dates 2026-12-27 and 2027-01-26 lie
  // thirty days apart.
  e.payment.debitDate = QDate::currentDate().addDays(30);

  // Returns on 20 sales of the fill: up to 5 of their parts that depot 1 holds lots of given
  // back, 5 parts taken at 20.00, the difference (above 0) in cash.
  db.read([&] {
    auto lines = db.open<store::detvnt>();
    // Starts at sale 25,000 and goes on until 20 returns are ready. A sale without five suitable
    // parts is passed over. These numbers are below 100,001, so the cancellations do not touch the
    // sales used here.
    for (qint64 n = kSales / 4; ctx->returns.size() < 20; ++n) {
      sales::SaleReturnEntry r;
      r.number = n;
      Decimal back;
      std::vector<QString> seen;
      lines.forEach(store::where(&store::detvnt::num_vnt, n), [&](qint64, const store::detvnt& l) {
        // mid(1) drops the P, and a number below 50,000 means that depot 1 has a lot of the part.
        // A code is taken once only, because each line sold has quantity 1 and liteReturn lowers
        // just the first line of a code.
        if (r.returned.size() < 5 && l.cd_pce.mid(1).toInt() < kParts / 2 &&
            std::find(seen.begin(), seen.end(), l.cd_pce) == seen.end()) {
          seen.push_back(l.cd_pce);
          r.returned.push_back({l.cd_pce, 1});
          back += l.pu;
        }
        return true;
      });
      if (r.returned.size() < 5) continue;
      for (int i = 0; i < 5; ++i)
        r.added.push_back({partCode(3000 + i * 613), 1, Decimal(2000), Decimal(0)});
      // Always an amount to collect: the parts taken cost 5 * 2,000 = 10,000, and those given back
      // are worth at most 5 * 1,009.99 = 5,049.95. That leaves at least 4,950.05, which suits the
      // ENTREE row liteReturn writes.
      r.cash = Decimal(5 * 2000) - back;
      r.cashAccount = QStringLiteral("CAISSE");
      ctx->returns.push_back(r);
    }
  });

  sales::VoucherEntry& v = ctx->voucher;
  v.kind = sales::VoucherKind::Counter;
  for (int i = 0; i < kSaleLines; ++i)
    v.lines.push_back({partCode(2000 + i * 911), 1, Decimal(100), Decimal(0)});
}

// ---------------------------------------------------------------- ours

void ourSale() {
  // A refused sale throws, so a run that stored nothing cannot pass for a fast one.
  const auto outcome = sales::storeSale(*ctx->db, ctx->entry);
  if (outcome.refusal) throw std::runtime_error(outcome.refusal->text.toStdString());
}

Decimal ourEarlierPrice() {
  return sales::earlierSalePrice(ctx->db->open<store::vnt>(), ctx->db->open<store::detvnt>(),
                                 ctx->earlierCode, ctx->earlierClient);
}

// The sales the cancellations take, stored by the sale runs above, newest first.
std::vector<qint64> toCancel;

void ourCancel() {
  // Takes numbers from the end, so 100,020 goes first. main must have put in one number per
  // iteration, since back() on an empty vector is undefined.
  const qint64 n = toCancel.back();
  toCancel.pop_back();
  if (const auto refused = sales::cancelSale(*ctx->db, n))
    throw std::runtime_error(refused->text.toStdString());
}

void ourVoucher() {
  const auto outcome = sales::storeVoucher(*ctx->db, ctx->voucher);
  if (outcome.refusal) throw std::runtime_error(outcome.refusal->text.toStdString());
}

Decimal ourEarlierVoucherPrice() {
  return sales::earlierVoucherPrice(ctx->db->open<store::bon>(), ctx->db->open<store::detbon>(),
                                    ctx->earlierVoucherCode, ctx->earlierVoucherClient);
}

std::size_t ourReturns = 0;
void ourReturn() {
  // Each return is used once, because its parts can be given back only once. at() throws if there
  // are more iterations than entries.
  const auto outcome = sales::storeSaleReturn(*ctx->db, ctx->returns.at(ourReturns++));
  if (outcome.refusal) throw std::runtime_error(outcome.refusal->text.toStdString());
}

std::size_t ourNumbers() { return sales::saleNumbers(*ctx->db).size(); }

// ---------------------------------------------------------------- SQLite

std::int64_t maxOf(const char* sql) {
  // The queries passed in use coalesce(max(...), 0), so an empty table gives 0 and its first row
  // is numbered 1. crdcln starts that way.
  Statement s(*ctx->lite, sql);
  s.step();
  return s.integer(0);
}

// What the SQLite side does with the lots of a document: reads the depot's lots of its parts
// once, then lowers them oldest first (a sale, a voucher) or adds each line to the oldest lot
// (a cancellation), and writes back the lots it changed.
void liteMoveLots(bench::Lite& lite, std::int64_t depot,
                  const std::vector<std::pair<std::string, std::int64_t>>& lines, bool giveBack) {
  std::string in;
  // Builds the list for IN: two codes give 'P001000','P001977'. One query then reads the lots of
  // the whole document.
  for (std::size_t i = 0; i < lines.size(); ++i) in += (i ? ",'" : "'") + lines[i].first + "'";
  // Empty lots are left out when stock is lowered. They stay in when parts are given back, since
  // an empty lot can take goods again.
  Statement lots(lite, ("SELECT rowid, cd_pce, qte, date FROM stk WHERE id_dpt = ?1" +
                        std::string(giveBack ? "" : " AND qte > 0") + " AND cd_pce IN (" + in + ")")
                           .c_str());
  lots.bind(1, depot);
  struct Lot {
    std::int64_t rowid;
    std::string code;
    std::int64_t qte;
    std::string date;
    // Marks the lots to write back, so that a lot which was read but not used costs no update.
    bool changed;
  };
  std::vector<Lot> candidates;
  while (lots.step()) {
    candidates.push_back({lots.integer(0), lots.text(1).toStdString(), lots.integer(2),
                          lots.text(3).toStdString(), false});
  }
  for (const auto& [code, quantity] : lines) {
    std::int64_t left = quantity;
    // Lowering 5 with an older lot of 3 and a newer one of 10 takes 3, then 2, and leaves 0 and 8.
    // Giving back puts the whole quantity on the oldest lot in one pass. Changes are made in
    // memory, so a second line with the same code sees what the first one took.
    while (left > 0) {
      Lot* oldest = nullptr;
      for (auto& c : candidates) {
        // ISO dates sort as text in date order. The strict comparison keeps the lot read first
        // when two have the same date. The quantity test skips lots that this document has
        // emptied.
        if (c.code == code && (giveBack || c.qte > 0) && (!oldest || c.date < oldest->date))
          oldest = &c;
      }
      // Raised when the depot has no lot of the part or its lots run out before the line is
      // served.
      if (!oldest) throw std::runtime_error("no lot");
      const std::int64_t moved = giveBack ? left : std::min(left, oldest->qte);
      oldest->qte += giveBack ? moved : -moved;
      oldest->changed = true;
      left -= moved;
    }
  }
  Statement update(lite, "UPDATE stk SET qte = ?1 WHERE rowid = ?2");
  for (const auto& c : candidates) {
    if (!c.changed) continue;
    update.bind(1, c.qte);
    update.bind(2, c.rowid);
    update.step();
    update.reset();
  }
}

void liteSale() {
  bench::Lite& lite = *ctx->lite;
  const sales::SaleEntry& e = ctx->entry;
  // BEGIN IMMEDIATE takes the write lock at once, before the first read, so the highest numbers
  // read below cannot be changed by another writer before the inserts.
  lite.exec("BEGIN IMMEDIATE");
  Statement client(lite, "SELECT id_cln FROM cln WHERE trim(nom_cln) = ?1 LIMIT 1");
  const std::string name = e.clientName.toStdString();
  client.bind(1, name);
  client.step();
  const std::string id = client.text(0).toStdString();
  Statement depot(lite, "SELECT id_dpt FROM dpt WHERE trim(lib_dpt) = ?1 LIMIT 1");
  const std::string depotName = e.depotName.toStdString();
  depot.bind(1, depotName);
  depot.step();
  const std::int64_t depotId = depot.integer(0);
  Statement account(lite, "SELECT id_cpt, vnt_cpt FROM cpt WHERE trim(lib_cpt) = ?1 LIMIT 1");
  const std::string accountName = e.payment.cashAccount.toStdString();
  account.bind(1, accountName);
  account.step();
  const std::int64_t accountId = account.integer(0);

  Statement part(lite, "SELECT cd_pce FROM pce WHERE upper(trim(cd_pce)) = ?1 LIMIT 1");
  std::vector<std::string> codes;
  for (const auto& l : e.lines) {
    // Trims the typed code and puts it in capitals to match the query. The code as stored in pce
    // is what goes on the sale lines and into the lot search.
    const std::string typed = l.code.trimmed().toUpper().toStdString();
    part.bind(1, typed);
    if (!part.step()) throw std::runtime_error("part missing");
    codes.push_back(part.text(0).toStdString());
    part.reset();
  }

  std::vector<std::pair<std::string, std::int64_t>> moves;
  // Pairs each stored code with its quantity. codes was filled in the order of e.lines, so the
  // same index serves both here and in the line inserts.
  for (std::size_t i = 0; i < codes.size(); ++i) moves.emplace_back(codes[i], e.lines[i].quantity);
  liteMoveLots(lite, depotId, moves, false);

  const std::int64_t n = maxOf("SELECT coalesce(max(num_vnt), 0) FROM vnt") + 1;
  Statement header(lite, "INSERT INTO vnt VALUES(?1, '2026-12-27', ?2, ?3, 0, ?4, ?5, '', '')");
  header.bind(1, n);
  header.bind(2, id);
  header.bind(3, depotId);
  // Money is bound in cents: the total of 2,000.00 goes in as 200000.
  header.bind(4, e.payment.total.rounded(2).mantissa());
  header.bind(5, e.payment.advance.rounded(2).mantissa());
  header.step();
  Statement line(lite, "INSERT INTO detvnt VALUES(?1, ?2, ?3, ?4, 0, '')");
  for (std::size_t i = 0; i < codes.size(); ++i) {
    line.bind(1, n);
    line.bind(2, codes[i]);
    line.bind(3, static_cast<std::int64_t>(e.lines[i].quantity));
    line.bind(4, e.lines[i].price.rounded(2).mantissa());
    line.step();
    line.reset();
  }
  // The number is written into the texts of the money rows below. liteCancel finds the advance,
  // the cheque and the credit again by rebuilding these texts, so the wording must stay the same
  // in both functions.
  const std::string number = std::to_string(n);
  const std::int64_t regNum = maxOf("SELECT coalesce(max(num), 0) FROM reg") + 1;
  Statement cash(lite, "INSERT INTO reg VALUES(?1, '2026-12-27', 'ENTREE', ?2, ?3, ?4)");
  cash.bind(1, regNum);
  cash.bind(2, e.payment.advance.rounded(2).mantissa());
  cash.bind(3, accountId);
  const std::string advance = "Avance sur la facture N°: " + number;
  cash.bind(4, advance);
  cash.step();
  Statement cheque(lite,
                   "INSERT INTO chcln VALUES('CH-1', '2026-12-27', ?1, '2027-01-26', '', ?2, ?3)");
  cheque.bind(1, e.payment.cheque.rounded(2).mantissa());
  cheque.bind(2, id);
  const std::string chequeText = "Chèque sur la facture N°: " + number;
  cheque.bind(3, chequeText);
  cheque.step();
  const std::int64_t creditNum = maxOf("SELECT coalesce(max(num), 0) FROM crdcln") + 1;
  Statement credit(lite, "INSERT INTO crdcln VALUES(?1, '2026-12-27', 'CREDIT', ?2, ?3, ?4)");
  credit.bind(1, creditNum);
  // The part not covered by cash or cheque, here 1,000.00, stored as 100000. It is worked out by
  // the store's own rule, so both sides book the same rest.
  credit.bind(2, store::restOf(e.payment).rounded(2).mantissa());
  credit.bind(3, id);
  const std::string restText = "Reste sur la facture N°: " + number;
  credit.bind(4, restText);
  credit.step();
  Statement audit(lite, "INSERT INTO esp VALUES('ADMINISTRATEUR', 'bench', '2026-12-27', ?1)");
  const std::string action = "Facture de vente N° :" + number;
  audit.bind(1, action);
  audit.step();
  lite.exec("COMMIT");
}

std::int64_t liteEarlierPrice() {
  // One pass over each table: the client's sale numbers, then the part's lines among them.
  Statement s(*ctx->lite,
              "SELECT d.pu FROM detvnt d WHERE upper(trim(d.cd_pce)) = ?1 AND d.num_vnt IN "
              "(SELECT num_vnt FROM vnt WHERE id_cln = ?2) ORDER BY d.num_vnt DESC, d.rowid DESC "
              "LIMIT 1");
  const std::string code = ctx->earlierCode.trimmed().toUpper().toStdString();
  const std::string client = ctx->earlierClient.toStdString();
  s.bind(1, code);
  s.bind(2, client);
  return s.step() ? s.integer(0) : 0;
}

// The SQLite side has its own list, because each engine cancels its own copies of the same sale
// numbers.
std::vector<std::int64_t> liteToCancel;

void liteCancel() {
  bench::Lite& lite = *ctx->lite;
  const std::int64_t n = liteToCancel.back();
  liteToCancel.pop_back();
  const std::string number = std::to_string(n);
  lite.exec("BEGIN IMMEDIATE");
  // A sale already marked OUI is not found, so it cannot be cancelled twice and its parts cannot
  // go back to stock twice.
  Statement sale(lite,
                 "SELECT rowid, id_cln, id_dpt, mont_vnt, av_vnt FROM vnt "
                 "WHERE num_vnt = ?1 AND ann <> 'OUI' LIMIT 1");
  sale.bind(1, n);
  if (!sale.step()) throw std::runtime_error("no sale");
  const std::string client = sale.text(1).toStdString();
  const std::int64_t depot = sale.integer(2);
  const std::int64_t advance = sale.integer(4);
  const std::string advanceText = "Avance sur la facture N°: " + number;
  // The advance row shows which account took the money, and the counter-row pays it out of that
  // account. Text, op and amount must all match.
  Statement account(lite,
                    "SELECT id_cpt FROM reg WHERE lib = ?1 AND op = 'ENTREE' AND mont = ?2 "
                    "LIMIT 1");
  account.bind(1, advanceText);
  account.bind(2, advance);
  if (!account.step()) throw std::runtime_error("no advance");
  const std::int64_t accountId = account.integer(0);
  const std::string chequeText = "Chèque sur la facture N°: " + number;
  Statement cheque(lite, "SELECT rowid FROM chcln WHERE obs = ?1 AND id_cln = ?2 LIMIT 1");
  cheque.bind(1, chequeText);
  cheque.bind(2, client);
  // A missing cheque is allowed, unlike a missing advance: the cheque update is then skipped.
  const bool hasCheque = cheque.step();
  const std::int64_t chequeRow = hasCheque ? cheque.integer(0) : 0;
  const std::string restText = "Reste sur la facture N°: " + number;
  // Nets the client's credit rows for this sale: a CREDIT of 1,000 less a PAYEE of 400 leaves 600.
  // Only what is still open is settled, and without any rows the result is 0.
  Statement rest(lite,
                 "SELECT coalesce(sum(CASE op WHEN 'CREDIT' THEN mont ELSE -mont END), 0) "
                 "FROM crdcln WHERE id_cln = ?1 AND obs = ?2");
  rest.bind(1, client);
  rest.bind(2, restText);
  rest.step();
  const std::int64_t credit = rest.integer(0);

  // The lines, then their parts' lots in the depot, read once; each line to its oldest lot.
  Statement lines(lite, "SELECT cd_pce, qte FROM detvnt WHERE num_vnt = ?1 AND qte > 0");
  lines.bind(1, n);
  std::vector<std::pair<std::string, std::int64_t>> back;
  while (lines.step()) back.emplace_back(lines.text(0).toStdString(), lines.integer(1));
  liteMoveLots(lite, depot, back, true);
  Statement mark(lite, "UPDATE vnt SET ann = 'OUI', date_ann = '2026-12-27' WHERE num_vnt = ?1");
  mark.bind(1, n);
  mark.step();
  const std::string label = "Annulation de  la facture N°: " + number;
  const std::int64_t regNum = maxOf("SELECT coalesce(max(num), 0) FROM reg") + 1;
  // SORTIE undoes the ENTREE of the sale: same amount, same account. The first row stays in the
  // cash book and a second one balances it.
  Statement out(lite, "INSERT INTO reg VALUES(?1, '2026-12-27', 'SORTIE', ?2, ?3, ?4)");
  out.bind(1, regNum);
  out.bind(2, advance);
  out.bind(3, accountId);
  out.bind(4, label);
  out.step();
  if (hasCheque) {
    // Closes the cheque by filling in its date and changing its text. With the new text, the
    // search for the sale's cheque no longer finds this row.
    Statement close(lite, "UPDATE chcln SET dtok_chcln = '2026-12-27', obs = ?1 WHERE rowid = ?2");
    const std::string closed = "Annulation de la facture N°: " + number;
    close.bind(1, closed);
    close.bind(2, chequeRow);
    close.step();
  }
  // No PAYEE row is written when nothing is owed.
  if (credit != 0) {
    const std::int64_t creditNum = maxOf("SELECT coalesce(max(num), 0) FROM crdcln") + 1;
    Statement paid(lite, "INSERT INTO crdcln VALUES(?1, '2026-12-27', 'PAYEE', ?2, ?3, ?4)");
    paid.bind(1, creditNum);
    paid.bind(2, credit);
    paid.bind(3, client);
    paid.bind(4, label);
    paid.step();
  }
  Statement audit(lite, "INSERT INTO esp VALUES('ADMINISTRATEUR', 'bench', '2026-12-27', ?1)");
  const std::string action = "Annulation facture de vente : " + number;
  audit.bind(1, action);
  audit.step();
  lite.exec("COMMIT");
}

void liteVoucher() {
  bench::Lite& lite = *ctx->lite;
  const sales::VoucherEntry& e = ctx->voucher;
  lite.exec("BEGIN IMMEDIATE");
  // The depot comes from the seller's usr row, found by the fixed user and login that main also
  // sets as current user.
  Statement seller(lite,
                   "SELECT id_dpt FROM usr WHERE login = 'bench' AND user = 'VENDEUR' LIMIT 1");
  seller.step();
  const std::int64_t depotId = seller.integer(0);
  Statement part(lite, "SELECT cd_pce, lib_pce FROM pce WHERE upper(trim(cd_pce)) = ?1 LIMIT 1");
  std::vector<std::string> codes, names;
  for (const auto& l : e.lines) {
    const std::string typed = l.code.trimmed().toUpper().toStdString();
    part.bind(1, typed);
    if (!part.step()) throw std::runtime_error("part missing");
    codes.push_back(part.text(0).toStdString());
    // Keeps the first 20 characters of the name for the voucher line; FILTRE is shorter and stays
    // whole.
    names.push_back(part.text(1).left(20).toStdString());
    part.reset();
  }
  std::int64_t total = 0;
  std::vector<std::pair<std::string, std::int64_t>> moves;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    moves.emplace_back(codes[i], e.lines[i].quantity);
    // Added up in cents: 20 lines of one piece at 10000 make 200000.
    total += e.lines[i].quantity * e.lines[i].price.rounded(2).mantissa();
  }
  liteMoveLots(lite, depotId, moves, false);
  const std::int64_t n = maxOf("SELECT coalesce(max(num_bon), 0) FROM bon") + 1;
  // Stored with an empty client id, so these vouchers do not match the client that
  // liteEarlierVoucherPrice asks for, and its result stays the same after the voucher runs.
  Statement header(lite,
                   "INSERT INTO bon VALUES(?1, '2026-12-27', 2, '', ?2, '', '', ?3, 0, 0, '')");
  header.bind(1, n);
  header.bind(2, depotId);
  header.bind(3, total);
  header.step();
  Statement line(lite, "INSERT INTO detbon VALUES(?1, ?2, ?3, ?4, ?5, 0, '')");
  for (std::size_t i = 0; i < codes.size(); ++i) {
    line.bind(1, n);
    line.bind(2, codes[i]);
    line.bind(3, names[i]);
    line.bind(4, static_cast<std::int64_t>(e.lines[i].quantity));
    line.bind(5, e.lines[i].price.rounded(2).mantissa());
    line.step();
    line.reset();
  }
  Statement audit(lite, "INSERT INTO esp VALUES('VENDEUR', 'bench', '2026-12-27', ?1)");
  const std::string action = "Bon de vente N° :" + std::to_string(n);
  audit.bind(1, action);
  audit.step();
  lite.exec("COMMIT");
}

std::size_t liteReturns = 0;
void liteReturn() {
  bench::Lite& lite = *ctx->lite;
  // Counts separately from ourReturns, so both engines handle the same entries in the same order.
  const sales::SaleReturnEntry& e = ctx->returns.at(liteReturns++);
  const std::string number = std::to_string(e.number);
  lite.exec("BEGIN IMMEDIATE");
  Statement sale(lite, "SELECT id_dpt FROM vnt WHERE num_vnt = ?1 AND ann <> 'OUI' LIMIT 1");
  sale.bind(1, e.number);
  if (!sale.step()) throw std::runtime_error("no sale");
  const std::int64_t depot = sale.integer(0);
  // The sale's lines once: the first of each code given back is lowered.
  Statement lines(lite, "SELECT rowid, cd_pce, qte, pu FROM detvnt WHERE num_vnt = ?1");
  lines.bind(1, e.number);
  // Maps a code to the rowid and quantity of its line. try_emplace ignores a code that is already
  // there, so the first line read is kept when a part stands on the sale twice.
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> first;
  std::int64_t back = 0;
  while (lines.step())
    first.try_emplace(lines.text(1).toStdString(), lines.integer(0), lines.integer(2));
  std::vector<std::pair<std::string, std::int64_t>> backMoves;
  Statement lower(lite, "UPDATE detvnt SET qte = qte - ?1 WHERE rowid = ?2");
  for (const auto& r : e.returned) {
    const std::string code = r.code.toStdString();
    // at() throws for a code that is not on the sale, and the next test stops a return larger than
    // the quantity sold.
    const auto& [rowid, qte] = first.at(code);
    if (qte < r.quantity) throw std::runtime_error("too many");
    lower.bind(1, static_cast<std::int64_t>(r.quantity));
    lower.bind(2, rowid);
    lower.step();
    lower.reset();
    backMoves.emplace_back(code, r.quantity);
  }
  Statement price(lite, "SELECT pu FROM detvnt WHERE rowid = ?1");
  for (const auto& r : e.returned) {
    price.bind(1, first.at(r.code.toStdString()).first);
    price.step();
    // Values the returned parts at the price on the sale line, not at a current price. This loop
    // comes after the lowering, which changes qte and leaves pu alone.
    back += price.integer(0) * r.quantity;
    price.reset();
  }
  // Given-back parts go into the lots before the new parts are taken out. A part that is on both
  // lists could thus be served from what has just come back.
  liteMoveLots(lite, depot, backMoves, true);
  Statement part(lite, "SELECT cd_pce FROM pce WHERE upper(trim(cd_pce)) = ?1 LIMIT 1");
  Statement line(lite, "INSERT INTO detvnt VALUES(?1, ?2, ?3, ?4, 0, '')");
  std::vector<std::pair<std::string, std::int64_t>> outMoves;
  std::int64_t added = 0;
  for (const auto& a : e.added) {
    const std::string typed = a.code.trimmed().toUpper().toStdString();
    part.bind(1, typed);
    if (!part.step()) throw std::runtime_error("part missing");
    const std::string code = part.text(0).toStdString();
    part.reset();
    // The parts taken in exchange become new lines of the same sale, under its own number.
    line.bind(1, e.number);
    line.bind(2, code);
    line.bind(3, static_cast<std::int64_t>(a.quantity));
    line.bind(4, a.price.rounded(2).mantissa());
    line.step();
    line.reset();
    added += a.price.rounded(2).mantissa() * a.quantity;
    outMoves.emplace_back(code, a.quantity);
  }
  liteMoveLots(lite, depot, outMoves, false);
  // What the client pays, in cents: 1000000 for the new parts less the value of those returned.
  // The prepared entries keep it above 0.
  const std::int64_t difference = added - back;
  Statement total(lite, "UPDATE vnt SET mont_vnt = mont_vnt + ?1 WHERE num_vnt = ?2");
  total.bind(1, difference);
  total.bind(2, e.number);
  total.step();
  const std::int64_t regNum = maxOf("SELECT coalesce(max(num), 0) FROM reg") + 1;
  Statement cash(lite, "INSERT INTO reg VALUES(?1, '2026-12-27', 'ENTREE', ?2, 7, ?3)");
  cash.bind(1, regNum);
  cash.bind(2, difference);
  const std::string label = "Régularisation de la facture N°: " + number;
  cash.bind(3, label);
  cash.step();
  Statement audit(lite, "INSERT INTO esp VALUES('VENDEUR', 'bench', '2026-12-27', ?1)");
  const std::string action = "Modification facture de vente N° :" + number;
  audit.bind(1, action);
  audit.step();
  lite.exec("COMMIT");
}

std::int64_t liteEarlierVoucherPrice() {
  // The same search as liteEarlierPrice, over the vouchers: the highest voucher number comes
  // first, then the last line within it.
  Statement s(*ctx->lite,
              "SELECT d.pu FROM detbon d WHERE upper(trim(d.cd_pce)) = ?1 AND d.num_bon IN "
              "(SELECT num_bon FROM bon WHERE id_cln = ?2) ORDER BY d.num_bon DESC, d.rowid DESC "
              "LIMIT 1");
  const std::string code = ctx->earlierVoucherCode.trimmed().toUpper().toStdString();
  const std::string client = ctx->earlierVoucherClient.toStdString();
  s.bind(1, code);
  s.bind(2, client);
  return s.step() ? s.integer(0) : 0;
}

std::size_t liteNumbers() {
  Statement s(*ctx->lite, "SELECT num_vnt FROM vnt");
  std::size_t n = 0;
  while (s.step()) {
    // Has each number read from its row, so the time covers the values and not only the stepping.
    benchmark::DoNotOptimize(s.integer(0));
    ++n;
  }
  return n;
}

template <class Work>
void add(const char* name, Work work, int iterations) {
  benchmark::RegisterBenchmark(name,
                               [work](benchmark::State& state) {
                                 for (auto _ : state) {
                                   // Works that store something return void, and their result
                                   // cannot be put in a variable, so the two cases are split at
                                   // compile time. A returned value goes through DoNotOptimize to
                                   // keep the compiler from dropping the call.
                                   if constexpr (std::is_void_v<decltype(work())>) {
                                     work();
                                   } else {
                                     auto result = work();
                                     benchmark::DoNotOptimize(result);
                                   }
                                 }
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(iterations);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Context context;
  ctx = &context;
  if (!context.dir.isValid()) return 1;
  const QString folder = context.dir.path();
  context.db = std::make_unique<store::Database>(folder);
  context.lite =
      std::make_unique<bench::Lite>(QDir(folder).filePath(QStringLiteral("bench.sqlite")));
  // Must name the usr row that fill stores. It is set before any timed work runs.
  shell::setCurrentUser(QStringLiteral("VENDEUR"), QStringLiteral("bench"));
  std::cerr << "Filling both engines in " << folder.toStdString() << " ...\n";
  fill();
  bench::indexAsAUserWould(*context.lite);
  // The price searches are compared before the timed runs, while both engines still hold only the
  // rows of the fill. Ours returns a Decimal and SQLite cents, so ours is converted first.
  const Decimal ours = ourEarlierPrice();
  const std::int64_t theirs = liteEarlierPrice();
  if (ours.rounded(2).mantissa() != theirs) {
    std::cerr << "earlier price differs: ours " << ours.toString(2).toStdString() << ", SQLite "
              << theirs << " cents\n";
    return 1;
  }
  if (ourEarlierVoucherPrice().rounded(2).mantissa() != liteEarlierVoucherPrice()) {
    std::cerr << "earlier voucher price differs\n";
    return 1;
  }
  // The order of these entries matters: the two sale runs must each store their 20 sales before
  // the cancellations look for them.
  add("storeSale/ours", ourSale, 20);
  add("storeSale/SQLite", liteSale, 20);
  add("earlierPrice/ours", ourEarlierPrice, 20);
  add("earlierPrice/SQLite", liteEarlierPrice, 20);
  // The 20 sales each side stored above are the ones cancelled, newest first.
  for (qint64 n = 1; n <= 20; ++n) {
    // Gives 100,001 to 100,020, the numbers the 20 stored sales receive after the 100,000 of the
    // fill. Both lists are filled before the benchmarks run, and one pass of 20 iterations empties
    // them.
    toCancel.push_back(kSales + n);
    liteToCancel.push_back(kSales + n);
  }
  add("cancelSale/ours", ourCancel, 20);
  add("cancelSale/SQLite", liteCancel, 20);
  add("saleNumbers/ours", ourNumbers, 20);
  add("saleNumbers/SQLite", liteNumbers, 20);
  // Runs on sales 25,000 and up. Their lots are in depot 1, while the timed sales and vouchers
  // draw on depot 2.
  add("storeSaleReturn/ours", ourReturn, 20);
  add("storeSaleReturn/SQLite", liteReturn, 20);
  add("storeVoucher/ours", ourVoucher, 20);
  add("storeVoucher/SQLite", liteVoucher, 20);
  add("earlierVoucherPrice/ours", ourEarlierVoucherPrice, 20);
  add("earlierVoucherPrice/SQLite", liteEarlierVoucherPrice, 20);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ctx = nullptr;
  return 0;
}
