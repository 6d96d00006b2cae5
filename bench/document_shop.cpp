/*
 * Builds one shop twice, in our Database and in a SQLite file in the same folder, and gives the
 * timed operations that run against it. fillShop writes the same rows to both sides and must run
 * before the operations; reopenShop alone attaches to a folder filled earlier. shopPurchase and
 * shopSale turn a round number into an entry, so that both engines can be handed equal documents,
 * and the lite functions replay such an entry as SQL. A validation uses up the day's vouchers, so
 * vouchersPendingAgain has to run before the next one. The SQL repeats the fill's names, ids,
 * prices and date as literals: a change to one side has to be made on the other too.
 */
#include "bench/document_shop.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include <QDir>

#include "documents/part_lookup.h"
#include "purchasing/purchase_part_lookup.h"
#include "sales/sale_rules.h"
#include "store/tables.h"
#include "treasury/vat.h"

namespace bench {

namespace {

using store::Decimal;

// Sets how far back the history reaches: 100,000 documents span 3,334 days, while 1,000 span 34.
constexpr int kDocumentsADay = 30;

// Dates are kept as ISO text on the SQLite side, where comparing the text gives calendar order;
// the range in liteVat and the ORDER BY date in liteSale rely on it.
std::string iso(const QDate& d) { return d.toString(Qt::ISODate).toStdString(); }

// The day of document n of `count`: about thirty a day, the last ones the day before today.
QDate documentDay(qint64 n, qint64 count) {
  // Integer division puts thirty consecutive numbers on one day. With count 1000, document 1000
  // gives 0 and falls yesterday, document 970 gives 1 and falls two days ago, document 1 gives 33.
  // No n up to count reaches today, which keeps today free for the vouchers that the validation
  // looks for.
  return kShopToday.addDays(-1 - (count - n) / kDocumentsADay);
}

// Ends the process with status 1, so no figure is printed for work that did not happen. std::exit
// does not unwind the callers, so a SQLite transaction open at that point is never committed.
void fail(const char* what) {
  std::cerr << what << "\n";
  std::exit(1);
}

// One statement run once, its first column's integer returned.
std::int64_t one(Lite& lite, const char* sql, const std::function<void(Statement&)>& bind = {}) {
  // Prepared afresh on each call, so its cost includes the SQL's compilation; statements run once
  // per line are kept as Statement objects by the callers instead. Just the first row is stepped
  // to, and callers that insert ignore the returned value.
  Statement s(lite, sql);
  if (bind) bind(s);
  s.step();
  return s.integer(0);
}

// Money columns hold integer cents. The inserts in this file name no columns, so the column order
// here is part of their contract. No table declares a key: the implicit rowid gives the table
// order that the queries sort by, and the indexes come after the filling.
void createLiteTables(Lite& lite) {
  lite.exec(
      "CREATE TABLE reg(num INTEGER, date TEXT, op TEXT, mont INTEGER, id_cpt INTEGER, lib TEXT)");
  lite.exec("CREATE TABLE pce(cd_pce TEXT, lib_pce TEXT, lib_mrq TEXT, bar_pce TEXT)");
  lite.exec(
      "CREATE TABLE stk(cd_pce TEXT, id_dpt INTEGER, qte INTEGER, pu INTEGER, pv INTEGER, date "
      "TEXT)");
  lite.exec(
      "CREATE TABLE acht(num_acht INTEGER, date_acht TEXT, id_frn TEXT, id_dpt INTEGER, "
      "frs INTEGER, mont INTEGER, av INTEGER, numf INTEGER, datef TEXT, bl INTEGER, tof TEXT, "
      "ann TEXT)");
  lite.exec(
      "CREATE TABLE detacht(num_acht INTEGER, cd_pce TEXT, qte INTEGER, pu INTEGER, rem INTEGER)");
  lite.exec(
      "CREATE TABLE vnt(num_vnt INTEGER, date_vnt TEXT, id_cln TEXT, id_dpt INTEGER, frs INTEGER, "
      "mont INTEGER, av INTEGER, ann TEXT)");
  lite.exec(
      "CREATE TABLE detvnt(num_vnt INTEGER, cd_pce TEXT, qte INTEGER, pu INTEGER, rem INTEGER, "
      "bc TEXT)");
  lite.exec(
      "CREATE TABLE bon(num_bon INTEGER, date_bon TEXT, tpe_cln INTEGER, id_cln TEXT, id_dpt "
      "INTEGER, bc TEXT, mont INTEGER, fact INTEGER, exp INTEGER, ann TEXT)");
  lite.exec(
      "CREATE TABLE detbon(num_bon INTEGER, cd_pce TEXT, lib_pce TEXT, qte INTEGER, pu INTEGER, "
      "rem INTEGER, bc TEXT)");
  lite.exec(
      "CREATE TABLE crdfrn(num INTEGER, date TEXT, op TEXT, mont INTEGER, id_frn TEXT, obs TEXT)");
  lite.exec(
      "CREATE TABLE chfrn(num TEXT, date TEXT, mont INTEGER, dtdb TEXT, id_frn TEXT, obs TEXT, "
      "id_cpt INTEGER)");
  lite.exec("CREATE TABLE esp(user TEXT, login TEXT, date TEXT, action TEXT)");
  lite.exec("CREATE TABLE frn(id_frn TEXT, nom_frn TEXT)");
  lite.exec("CREATE TABLE cln(id_cln TEXT, nom_cln TEXT)");
  lite.exec("CREATE TABLE dpt(id_dpt INTEGER, lib_dpt TEXT)");
  lite.exec("CREATE TABLE cpt(id_cpt INTEGER, lib_cpt TEXT, vnt_cpt TEXT)");
  // These suppliers, depots and accounts are the ones fillShop gives our side; the timed SQL looks
  // them up by these names and then uses ids 1 and 2 as literals.
  lite.exec("INSERT INTO frn VALUES('F1','ALPHA')");
  lite.exec("INSERT INTO dpt VALUES(1,'MAGASIN'),(2,'DEPOT2'),(3,'DEPOT3')");
  lite.exec("INSERT INTO cpt VALUES(1,'CAISSE','NUMERAIRE'),(2,'BMCE','BANQUE')");
}

// A line's price in SQLite's cents.
std::int64_t cents(const Decimal& d) { return d.rounded(2).mantissa(); }

}  // namespace

// Pads to seven digits, so 42 becomes REF-0000042. The fill, the entries and the look-ups all
// derive codes from an index through this function, which is how they agree on which parts exist.
QString shopPartCode(qint64 i) { return QStringLiteral("REF-%1").arg(i, 7, 10, QLatin1Char('0')); }

// Replaces both connections and nothing else: the size and the lists of the day's vouchers stay as
// they were, so vouchersPendingAgain has no recorded rows to work from in a shop that was reopened
// but not filled by this process.
void reopenShop(Shop& shop, const QString& folder) {
  shop.db = std::make_unique<store::Database>(folder);
  shop.lite = std::make_unique<Lite>(QDir(folder).filePath(QStringLiteral("bench.sqlite")));
}

// Expects an empty folder, since it creates the tables, and empty voucher lists in the shop, since
// it appends to them. The size is the number of cash rows and also of purchase, sale and voucher
// lines; the parts stay at kShopParts whatever the size.
void fillShop(Shop& shop, qint64 size) {
  shop.size = size;
  reopenShop(shop, shop.dir.path());
  store::Database& db = *shop.db;
  Lite& lite = *shop.lite;
  store::createDataTables(db);
  createLiteTables(lite);
  RowMaker maker(20260310);
  // One SQLite transaction around one write block of ours: committing row by row would make both
  // engines flush to disk for each of the rows. The SQLite commit comes after our block has
  // returned.
  lite.exec("BEGIN");
  db.write([&] {
    store::frn supplier;
    supplier.id_frn = QStringLiteral("F1");
    supplier.nom_frn = QStringLiteral("ALPHA");
    db.open<store::frn>().append(supplier);
    auto depots = db.open<store::dpt>();
    // The map iterates by id, so the depots are appended in the order 1, 2, 3, as in
    // createLiteTables.
    for (const auto& [id, name] : std::map<qint64, QString>{{1, QStringLiteral("MAGASIN")},
                                                            {2, QStringLiteral("DEPOT2")},
                                                            {3, QStringLiteral("DEPOT3")}}) {
      store::dpt d;
      d.id_dpt = id;
      d.lib_dpt = name;
      d.tpe_dpt = QStringLiteral("FIXE");
      depots.append(d);
    }
    db.open<store::cpt>().append({1, QStringLiteral("CAISSE"), QStringLiteral("NUMERAIRE")});
    db.open<store::cpt>().append({2, QStringLiteral("BMCE"), QStringLiteral("BANQUE")});

    auto cash = db.open<store::reg>();
    Statement addReg(lite, "INSERT INTO reg VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    for (qint64 num = 1; num <= size; ++num) {
      store::reg row = maker.cashRow(num);
      // The first row is overwritten with a deposit of a thousand million into account 1, CAISSE,
      // from which each timed purchase pays an advance of 100. Both engines get the changed row,
      // as it is altered before either insert.
      if (num == 1) {  // the cash account's money
        row.op = QStringLiteral("ENTREE");
        row.mont = Decimal(1'000'000'000);
        row.id_cpt = 1;
      }
      cash.append(row);
      insertLite(addReg, row);
    }

    auto parts = db.open<store::pce>();
    auto lots = db.open<store::stk>();
    Statement addPce(lite, "INSERT INTO pce VALUES(?1, ?2, ?3, ?4)");
    Statement stk(lite, "INSERT INTO stk VALUES(?1, ?2, 1000000, ?3, ?3, ?4)");
    // The price is in cents: 1000 becomes Decimal 10.00 on our side and stays 1000 in SQLite, and
    // serves as both pu and pv. A million pieces per lot keeps repeated sales of one to three
    // pieces from emptying it.
    const auto addLot = [&](const QString& code, qint64 depot, std::int64_t price,
                            const QDate& day) {
      lots.append(store::stk{code, depot, 1'000'000, Decimal::fromUnits(price, 2),
                             Decimal::fromUnits(price, 2), day});
      // These copies are named variables because SQLite is given text that must still exist at the
      // step; a temporary would be gone by then. The reset afterwards lets the statement be bound
      // again for the next lot.
      const std::string c = code.toStdString();
      const std::string d = iso(day);
      stk.bind(1, c);
      stk.bind(2, depot);
      stk.bind(3, price);
      stk.bind(4, d);
      stk.step();
      stk.reset();
    };
    for (qint64 i = 0; i < kShopParts; ++i) {
      store::pce p = maker.part(i);
      // The generated code is replaced by one computed from the index, so that an entry can name a
      // part without searching for it.
      p.cd_pce = shopPartCode(i);
      parts.append(p);
      const std::string code = p.cd_pce.toStdString();
      const std::string name = p.lib_pce.toStdString();
      const std::string brand = p.lib_mrq.toStdString();
      const std::string bar = p.bar_pce.toStdString();
      addPce.bind(1, code);
      addPce.bind(2, name);
      addPce.bind(3, brand);
      addPce.bind(4, bar);
      addPce.step();
      addPce.reset();
      // Every part has a lot in the shop; some an older one at another price, some lots in the
      // other depots.
      addLot(p.cd_pce, 1, 1000, QDate(2026, 1, 1));
      // Appended after the newer lot although its date is earlier, so date order and table order
      // differ for these parts: a sale that takes the oldest lot first must pick the second row.
      // With 100,000 parts, the four rules give 100,000 + 10,000 + 20,000 + 20,000 = 150,000 lots.
      if (i % 10 == 0) addLot(p.cd_pce, 1, 900, QDate(2025, 12, 1));
      if (i % 5 == 1) addLot(p.cd_pce, 2, 1000, QDate(2026, 1, 1));
      if (i % 5 == 3) addLot(p.cd_pce, 3, 1000, QDate(2026, 1, 1));
    }

    // Ten lines per document bring the line tables to the requested size: 100,000 rows mean 10,000
    // purchases and 10,000 sales with 100,000 lines each.
    const qint64 documents = size / 10;
    auto headers = db.open<store::acht>();
    auto lines = db.open<store::detacht>();
    // The number serves twice, as num_acht and numf, and so does the date, as date_acht and datef,
    // matching the fields set on our header below. The constant 10000 is our Decimal(100) in
    // cents.
    Statement acht(lite,
                   "INSERT INTO acht VALUES(?1, ?2, 'F1', 1, 0, 10000, 0, ?1, ?2, 0, '', '')");
    Statement detacht(lite, "INSERT INTO detacht VALUES(?1, ?2, 1, ?3, 0)");
    auto sales = db.open<store::vnt>();
    auto saleLines = db.open<store::detvnt>();
    Statement vnt(lite, "INSERT INTO vnt VALUES(?1, ?2, '', 1, 0, 15000, 15000, '')");
    Statement detvnt(lite, "INSERT INTO detvnt VALUES(?1, ?2, 1, 1500, 0, '')");
    for (qint64 n = 1; n <= documents; ++n) {
      const QDate day = documentDay(n, documents);
      const std::string date = iso(day);
      store::acht h;
      h.num_acht = n;
      h.date_acht = day;
      h.id_frn = QStringLiteral("F1");
      h.id_dpt = 1;
      h.mont_acht = Decimal(100);
      h.numf = n;
      h.datef = day;
      headers.append(h);
      acht.bind(1, n);
      acht.bind(2, date);
      acht.step();
      acht.reset();
      store::vnt v;
      v.num_vnt = n;
      v.date_vnt = day;
      v.id_dpt = 1;
      v.mont_vnt = Decimal(150);
      v.av_vnt = Decimal(150);
      sales.append(v);
      vnt.bind(1, n);
      vnt.bind(2, date);
      vnt.step();
      vnt.reset();
      for (int k = 0; k < 10; ++k) {
        // A purchase covers ten neighbouring parts, and the next purchase the ten after them. With
        // 1,000 purchases the codes run from index 10 to 10,009, so at small sizes many parts have
        // no purchase; with 100,000 purchases each part has been bought ten times.
        const QString code = shopPartCode((n * 10 + k) % kShopParts);
        const std::string c = code.toStdString();
        // Prices run from 10.00 to 14.99 and start again every 500 purchases: purchase 503 has
        // 1003 cents.
        const std::int64_t price = 1000 + n % 500;
        lines.append({n, code, 1, Decimal::fromUnits(price, 2), Decimal(0)});
        detacht.bind(1, n);
        detacht.bind(2, c);
        detacht.bind(3, price);
        detacht.step();
        detacht.reset();
        // Steps of 13 within a sale and 7 between sales scatter the sold parts more than the
        // bought ones: sale 2 begins with parts 14, 27 and 40.
        const QString sold = shopPartCode((n * 7 + k * 13) % kShopParts);
        const std::string s = sold.toStdString();
        saleLines.append({n, sold, 1, Decimal(15), Decimal(0), QString()});
        detvnt.bind(1, n);
        detvnt.bind(2, s);
        detvnt.step();
        detvnt.reset();
      }
    }

    // Vouchers of five lines; the counter vouchers of the day spread over the whole table,
    // the others taken long ago.
    const qint64 vouchers = size / 5;
    // The distance between two of the day's vouchers: 2,000 vouchers and 50 wanted give 40, so
    // numbers 40, 80, up to 2,000 are chosen. It is the divisor in the loop, so there must be at
    // least kDayVouchers vouchers.
    const qint64 spacing = vouchers / kDayVouchers;
    auto bons = db.open<store::bon>();
    auto bonLines = db.open<store::detbon>();
    Statement bon(lite, "INSERT INTO bon VALUES(?1, ?2, ?3, '', 1, '', 7500, 0, ?4, '')");
    Statement detbon(lite, "INSERT INTO detbon VALUES(?1, ?2, 'PIECE', 1, 1500, 0, '')");
    for (qint64 n = 1; n <= vouchers; ++n) {
      // The count check matters when the division leaves a remainder: 2,040 vouchers still give a
      // spacing of 40 but have 51 multiples of it, and the last must stay an ordinary voucher.
      const bool ofTheDay =
          n % spacing == 0 && static_cast<qint64>(shop.dayVouchers.size()) < kDayVouchers;
      store::bon b;
      b.num_bon = n;
      b.date_bon = ofTheDay ? kShopToday : documentDay(n, vouchers);
      // Other vouchers can have client type 2 as well, for instance number 5, but they are marked
      // as taken and never carry today's date, so the validation's filter passes them by.
      b.tpe_cln = ofTheDay ? 2 : 1 + n % 4;
      b.id_dpt = 1;
      b.mont_bon = Decimal(75);
      b.exp = ofTheDay ? 0 : 1;
      if (ofTheDay) {
        // Both the number and the row position are kept. Numbers start at 1 and rows at 0 in a
        // table that was empty, so voucher 40 is row 39.
        shop.dayVouchers.push_back(n);
        shop.dayVoucherRows.push_back(n - 1);
      }
      bons.append(b);
      const std::string date = iso(b.date_bon);
      bon.bind(1, n);
      bon.bind(2, date);
      bon.bind(3, b.tpe_cln);
      bon.bind(4, b.exp);
      bon.step();
      bon.reset();
      for (int k = 0; k < 5; ++k) {
        const QString code = shopPartCode((n * 11 + k * 17) % kShopParts);
        store::detbon d;
        d.num_bon = n;
        d.cd_pce = code;
        d.lib_pce = QStringLiteral("PIECE");
        d.qte = 1;
        d.pu = Decimal(15);
        bonLines.append(d);
        const std::string c = code.toStdString();
        detbon.bind(1, n);
        detbon.bind(2, c);
        detbon.step();
        detbon.reset();
      }
    }
  });
  lite.exec("COMMIT");
  // Done once the rows are in, so the inserts above do not maintain indexes and ANALYZE sees the
  // full tables.
  indexAsAUserWould(lite);
}

// The round picks the parts and the new lots' prices, so the same round gives an equal entry each
// time, while successive rounds touch other parts. The supplier, depot and account names must be
// among those fillShop wrote.
purchasing::PurchaseEntry shopPurchase(int round) {
  purchasing::PurchaseEntry e;
  e.supplierId = QStringLiteral("F1");
  e.supplierName = QStringLiteral("ALPHA");
  e.depotName = QStringLiteral("MAGASIN");
  e.documentNumber = 900'000 + round;
  e.documentDate = kShopToday;
  // Each part has a shop lot at 10.00, so an even line adds to an existing lot. An odd line in
  // round 1 costs 20.08 for k = 1 and 20.10 for k = 3; no filled lot costs 20.00 or more, so it
  // needs a new one.
  for (int k = 0; k < kDocumentLines; ++k) {
    // Even lines at the lots' price, odd ones at a price of this round: a new lot.
    const Decimal price = k % 2 == 0 ? Decimal(10) : Decimal::fromUnits(2000 + round * 7 + k, 2);
    e.lines.push_back({shopPartCode((round * 37 + k * 4999) % kShopParts), 2, price, Decimal(0)});
  }
  // Computed after the lines are in place, since it sums them. The advance and the cheque together
  // stay below it, which leaves a rest owed to the supplier.
  e.payment.total = purchasing::linesTotal(e.lines);
  e.payment.advance = Decimal(100);
  e.payment.cashAccount = QStringLiteral("CAISSE");
  e.payment.cheque = Decimal(50);
  e.payment.chequeNumber = QStringLiteral("CH1");
  e.payment.debitDate = kShopToday.addDays(30);
  e.payment.bankAccount = QStringLiteral("BMCE");
  return e;
}

sales::SaleEntry shopSale(int round) {
  sales::SaleEntry e;
  e.clientType = sales::kWalkInClient;
  e.clientName = QStringLiteral("PASSANT");
  e.depotName = QStringLiteral("MAGASIN");
  for (int k = 0; k < kDocumentLines; ++k) {
    // Every fifth line on a part with an older lot, taken first.
    const qint64 part = k % 5 == 0 ? (round * 10 + k * 1000) % kShopParts / 10 * 10
                                   : (round * 41 + k * 4871 + 3) % kShopParts;
    e.lines.push_back({shopPartCode(part), 1 + k % 3, Decimal(15), Decimal(0), QString()});
  }
  // Paid in full at once, so the sale leaves nothing owed and liteSale has a single cash row to
  // write.
  e.payment.total = sales::saleLinesTotal(e.lines);
  e.payment.advance = e.payment.total;
  e.payment.cashAccount = QStringLiteral("CAISSE");
  return e;
}

// Writes the rows of one purchase: header, lines, lots, cash, cheque, credit and log. Just the
// lines' codes and prices come from the entry; its quantity of 2, its date and the payment rows'
// amounts are literals in the SQL.
void litePurchase(Shop& shop, const purchasing::PurchaseEntry& e) {
  Lite& lite = *shop.lite;
  // IMMEDIATE takes the write lock before the first read, so the max + 1 numbers read below cannot
  // be taken by another connection before they are inserted.
  lite.exec("BEGIN IMMEDIATE");
  one(lite, "SELECT count(*) FROM frn WHERE id_frn = 'F1' AND nom_frn = 'ALPHA'");
  one(lite, "SELECT id_dpt FROM dpt WHERE lib_dpt = 'MAGASIN'");
  one(lite, "SELECT id_cpt FROM cpt WHERE lib_cpt = 'CAISSE'");
  one(lite,
      "SELECT coalesce(sum(CASE op WHEN 'ENTREE' THEN mont ELSE -mont END), 0) FROM reg "
      "WHERE id_cpt = 1 AND op IN ('ENTREE', 'SORTIE')");
  one(lite, "SELECT id_cpt FROM cpt WHERE lib_cpt = 'BMCE'");
  // coalesce covers an empty table, where max is NULL: the first number is then 1.
  const std::int64_t n = one(lite, "SELECT coalesce(max(num_acht), 0) + 1 FROM acht");
  one(lite,
      "INSERT INTO acht VALUES(?1, '2026-03-10', 'F1', 1, 0, 40000, 10000, 900000, "
      "'2026-03-10', 0, '', '')",
      [&](Statement& s) { s.bind(1, n); });
  Statement line(lite, "INSERT INTO detacht VALUES(?1, ?2, 2, ?3, 0)");
  // Matches the exact price in cents within depot 1, and takes the lowest rowid when several lots
  // qualify.
  Statement find(lite,
                 "SELECT rowid FROM stk WHERE cd_pce = ?1 AND pu = ?2 AND id_dpt = 1 "
                 "ORDER BY rowid LIMIT 1");
  Statement update(lite, "UPDATE stk SET qte = qte + 2, date = '2026-03-10' WHERE rowid = ?1");
  Statement insert(lite, "INSERT INTO stk VALUES(?1, 1, 2, ?2, ?2, '2026-03-10')");
  for (const auto& l : e.lines) {
    const std::string code = l.code.toStdString();
    const std::int64_t price = cents(l.grossPrice);
    line.bind(1, n);
    line.bind(2, code);
    line.bind(3, price);
    line.step();
    line.reset();
    find.bind(1, code);
    find.bind(2, price);
    // The rowid is read while find still stands on its row, so find is reset after the branch and
    // not before it. The update leaves the code, price and depot alone, so the lot still matches
    // for a later purchase.
    if (find.step()) {
      update.bind(1, find.integer(0));
      update.step();
      update.reset();
    } else {
      insert.bind(1, code);
      insert.bind(2, price);
      insert.step();
      insert.reset();
    }
    find.reset();
  }
  const std::int64_t cashNum = one(lite, "SELECT coalesce(max(num), 0) + 1 FROM reg");
  one(lite, "INSERT INTO reg VALUES(?1, '2026-03-10', 'SORTIE', 10000, 1, 'Avance sur la facture')",
      [&](Statement& s) { s.bind(1, cashNum); });
  // The debit date is the entry's, thirty days after 2026-03-10, and account 2 is BMCE.
  one(lite, "INSERT INTO chfrn VALUES('CH1', '2026-03-10', 5000, '2026-04-09', 'F1', 'Chèque', 2)");
  const std::int64_t credit = one(lite, "SELECT coalesce(max(num), 0) + 1 FROM crdfrn");
  one(lite, "INSERT INTO crdfrn VALUES(?1, '2026-03-10', 'CREDIT', 25000, 'F1', 'Reste')",
      [&](Statement& s) { s.bind(1, credit); });
  one(lite, "INSERT INTO esp VALUES('COMPTABLE', 'bench', '2026-03-10 09:30', 'Facture d''achat')");
  lite.exec("COMMIT");
}

// Checks that all parts exist, takes the stock oldest lot first, then writes the sale, its lines,
// the cash row and the log in the same transaction. A missing part or short stock ends the process
// before the commit.
void liteSale(Shop& shop, const sales::SaleEntry& e) {
  Lite& lite = *shop.lite;
  lite.exec("BEGIN IMMEDIATE");
  one(lite, "SELECT id_cln FROM cln WHERE nom_cln = 'PASSANT'");
  one(lite, "SELECT id_dpt FROM dpt WHERE lib_dpt = 'MAGASIN'");
  one(lite, "SELECT id_cpt FROM cpt WHERE lib_cpt = 'CAISSE' AND vnt_cpt = 'NUMERAIRE'");
  Statement part(lite, "SELECT cd_pce FROM pce WHERE cd_pce = ?1 LIMIT 1");
  Statement lots(lite,
                 "SELECT rowid, qte FROM stk WHERE cd_pce = ?1 AND id_dpt = 1 AND qte > 0 "
                 "ORDER BY date, rowid");
  Statement take(lite, "UPDATE stk SET qte = ?2 WHERE rowid = ?1");
  // Keeps the text alive for the bindings. A push_back may move the strings, which does no harm in
  // the first loop because part is bound again before its next step; the later loops bind from the
  // vector once it has stopped growing.
  std::vector<std::string> codes;
  for (const auto& l : e.lines) {
    codes.push_back(l.code.toStdString());
    part.bind(1, codes.back());
    if (!part.step()) fail("SQLite: a part is missing");
    part.reset();
  }
  for (std::size_t i = 0; i < e.lines.size(); ++i) {
    lots.bind(1, codes[i]);
    std::int64_t left = e.lines[i].quantity;
    // The new quantities are collected and written after lots is reset, because updating stk under
    // an open query on it could disturb the rows still to come. Wanting 3 with a first lot of 1
    // records 0 for that lot, then takes 2 from the next.
    std::vector<std::pair<std::int64_t, std::int64_t>> changed;
    while (left > 0 && lots.step()) {
      const std::int64_t qte = lots.integer(1);
      const std::int64_t taken = std::min(left, qte);
      changed.emplace_back(lots.integer(0), qte - taken);
      left -= taken;
    }
    lots.reset();
    if (left > 0) fail("SQLite: short of stock");
    // Written before the next line's query, so a second line for the same part would see the
    // reduced lots.
    for (const auto& [row, qte] : changed) {
      take.bind(1, row);
      take.bind(2, qte);
      take.step();
      take.reset();
    }
  }
  const std::int64_t n = one(lite, "SELECT coalesce(max(num_vnt), 0) + 1 FROM vnt");
  const std::int64_t total = cents(e.payment.total);
  one(lite, "INSERT INTO vnt VALUES(?1, '2026-03-10', '', 1, 0, ?2, ?2, '')", [&](Statement& s) {
    s.bind(1, n);
    s.bind(2, total);
  });
  Statement line(lite, "INSERT INTO detvnt VALUES(?1, ?2, ?3, 1500, 0, '')");
  for (std::size_t i = 0; i < e.lines.size(); ++i) {
    line.bind(1, n);
    line.bind(2, codes[i]);
    line.bind(3, e.lines[i].quantity);
    line.step();
    line.reset();
  }
  const std::int64_t cashNum = one(lite, "SELECT coalesce(max(num), 0) + 1 FROM reg");
  one(lite, "INSERT INTO reg VALUES(?1, '2026-03-10', 'ENTREE', ?2, 1, 'Facture')",
      [&](Statement& s) {
        s.bind(1, cashNum);
        s.bind(2, total);
      });
  one(lite, "INSERT INTO esp VALUES('COMPTABLE', 'bench', '2026-03-10 09:30', 'Facture')");
  lite.exec("COMMIT");
}

// Finds the day's vouchers, gathers their lines and stores them as one sale. It needs the vouchers
// to be pending: a second run without vouchersPendingAgain between them would find none and stop
// at the count.
void oursValidation(Shop& shop) {
  store::Database& db = *shop.db;
  const auto found = invoicing::pendingVouchers(db.open<store::bon>(), [](const store::bon& b) {
    return b.tpe_cln == 2 && b.date_bon == kShopToday;
  });
  if (static_cast<int>(found.size()) != kDayVouchers) fail("ours: the day's vouchers");
  invoicing::VoucherSale sale;
  for (const auto& b : found) sale.vouchers.push_back(b.num_bon);
  sale.lines = invoicing::voucherLines(db.open<store::detbon>(), db.open<store::pce>(), found);
  const Decimal total = invoicing::linesTotal(sale.lines);
  sale.payment.total = total;
  sale.payment.advance = total;
  sale.payment.cashAccount = QStringLiteral("CAISSE");
  sale.cashLabel = [](qint64) { return invoicing::dayTakingsLabel(); };
  const auto outcome = invoicing::storeVoucherSale(db, sale);
  // A refused sale would be timed as if it had been stored, so it ends the run with the refusal's
  // text.
  if (outcome.refusal)
    fail(("ours: validation refused: " + outcome.refusal->text.toStdString()).c_str());
}

void liteValidation(Shop& shop) {
  Lite& lite = *shop.lite;
  lite.exec("BEGIN IMMEDIATE");
  std::vector<std::int64_t> vouchers;
  {
    // The block closes this query before exp, one of the columns it filters on, is updated below;
    // the date's text lives just as long as the statement it is bound to.
    Statement day(lite,
                  "SELECT num_bon FROM bon WHERE exp <> 1 AND tpe_cln = 2 AND date_bon = ?1 "
                  "ORDER BY rowid");
    const std::string date = iso(kShopToday);
    day.bind(1, date);
    while (day.step()) vouchers.push_back(day.integer(0));
  }
  if (static_cast<int>(vouchers.size()) != kDayVouchers) fail("SQLite: the day's vouchers");
  struct Line {
    std::string code;
    std::int64_t qte;
    std::int64_t pu;
  };
  std::vector<Line> lines;
  // Run once per voucher, as a program going from voucher to lines would: 50 vouchers of five
  // lines give 250 lines.
  Statement ofVoucher(lite, "SELECT cd_pce, qte, pu FROM detbon WHERE num_bon = ?1 ORDER BY rowid");
  for (const std::int64_t v : vouchers) {
    ofVoucher.bind(1, v);
    while (ofVoucher.step()) {
      lines.push_back(
          {ofVoucher.text(0).toStdString(), ofVoucher.integer(1), ofVoucher.integer(2)});
    }
    ofVoucher.reset();
  }
  Statement name(lite, "SELECT lib_pce FROM pce WHERE cd_pce = ?1 LIMIT 1");
  // insert reports false for a code already seen, so a part that occurs on several lines has its
  // name read once. The name itself is not kept; the read is there for its cost.
  std::set<std::string> named;
  for (const auto& l : lines) {
    if (!named.insert(l.code).second) continue;
    name.bind(1, l.code);
    name.step();
    name.reset();
  }
  const std::int64_t n = one(lite, "SELECT coalesce(max(num_vnt), 0) + 1 FROM vnt");
  one(lite, "INSERT INTO vnt VALUES(?1, '2026-03-10', '', 0, 0, 0, 0, '')",
      [&](Statement& s) { s.bind(1, n); });
  Statement line(lite, "INSERT INTO detvnt VALUES(?1, ?2, ?3, ?4, 0, '')");
  for (const auto& l : lines) {
    line.bind(1, n);
    line.bind(2, l.code);
    line.bind(3, l.qte);
    line.bind(4, l.pu);
    line.step();
    line.reset();
  }
  // Takes the vouchers out of the pending state inside the same transaction as the sale, so the
  // two are stored together or not at all.
  Statement taken(lite, "UPDATE bon SET exp = 1 WHERE num_bon = ?1");
  for (const std::int64_t v : vouchers) {
    taken.bind(1, v);
    taken.step();
    taken.reset();
  }
  const std::int64_t cashNum = one(lite, "SELECT coalesce(max(num), 0) + 1 FROM reg");
  one(lite, "INSERT INTO reg VALUES(?1, '2026-03-10', 'ENTREE', 1, 1, 'Recette journée')",
      [&](Statement& s) { s.bind(1, cashNum); });
  one(lite, "INSERT INTO esp VALUES('COMPTABLE', 'bench', '2026-03-10 09:30', 'Facture')");
  lite.exec("COMMIT");
}

// Runs untimed before each validation, and is harmless when the vouchers are already pending. It
// does not remove the sales that earlier validations stored, so the sale tables of both engines
// grow with each run.
void vouchersPendingAgain(Shop& shop) {
  store::Database& db = *shop.db;
  db.write([&] {
    auto vouchers = db.open<store::bon>();
    // Goes straight to the positions noted during the filling, which hold as long as no voucher
    // row is removed or moved. The whole row is read and written back, so its other fields keep
    // their values.
    for (const qint64 row : shop.dayVoucherRows) {
      store::bon b = vouchers.at(row);
      b.exp = 0;
      vouchers.replace(row, b);
    }
  });
  // No list is needed here: the day's vouchers are the ones with today's date.
  shop.lite->exec("UPDATE bon SET exp = 0 WHERE tpe_cln = 2 AND date_bon = '2026-03-10'");
}

void oursLookup(Shop& shop, int round) {
  store::Database& db = *shop.db;
  // The remainder scatters successive look-ups over the table: round 1 asks for part 7,919, round
  // 13 for 102,947 - 100,000 = 2,947. liteLookup uses the same formula, so one round asks both
  // engines for the same part.
  const QString code = shopPartCode((round * 7919) % kShopParts);
  const auto part = documents::partByCode(db.open<store::pce>(), code);
  const Decimal price = purchasing::lastPurchasePrice(
      db.open<store::acht>(), db.open<store::detacht>(), code, QStringLiteral("F1"));
  // A price of zero passes, but a missing part does not.
  if (!part || price < 0) fail("ours: look-up");
}

void liteLookup(Shop& shop, int round) {
  Lite& lite = *shop.lite;
  const std::string code = shopPartCode((round * 7919) % kShopParts).toStdString();
  Statement part(lite, "SELECT cd_pce, lib_pce FROM pce WHERE cd_pce = ?1 LIMIT 1");
  part.bind(1, code);
  if (!part.step()) fail("SQLite: look-up");
  // The latest purchase is the one with the highest number, and its last line wins if the part
  // occurs twice on it. Cancelled purchases, marked OUI, are left out.
  Statement price(lite,
                  "SELECT d.pu FROM detacht d JOIN acht a ON a.num_acht = d.num_acht "
                  "WHERE d.cd_pce = ?1 AND a.id_frn = 'F1' AND a.ann <> 'OUI' "
                  "ORDER BY a.num_acht DESC, d.rowid DESC LIMIT 1");
  price.bind(1, code);
  // The result is not checked, as a part may have no purchase: with 1,000 purchases, part 15,838
  // of round 2 is outside the filled range.
  price.step();
}

// February 2026 must hold documents. They run backwards from 9 March at thirty a day, so it takes
// at least 271 of them, or 2,710 cash rows, to reach 28 February.
void oursVat(Shop& shop) {
  const auto vat = treasury::monthlyVat(*shop.db, 2, 2026);
  if (vat.purchases.empty() || vat.sales.empty()) fail("ours: VAT");
}

void liteVat(Shop& shop) {
  Lite& lite = *shop.lite;
  std::int64_t sum = 0;
  std::size_t documents = 0;
  // BETWEEN includes both ends, and text comparison is enough for ISO dates. Once the history
  // covers the whole month, each query gives 28 x 30 = 840 headers, 1,680 in all.
  for (const char* sql :
       {"SELECT num_acht, mont FROM acht WHERE date_acht BETWEEN '2026-02-01' AND '2026-02-28' "
        "AND ann <> 'OUI' ORDER BY rowid",
        "SELECT num_vnt, mont FROM vnt WHERE date_vnt BETWEEN '2026-02-01' AND '2026-02-28' "
        "AND ann <> 'OUI' ORDER BY rowid"}) {
    Statement s(lite, sql);
    while (s.step()) {
      // Reads the amount of each row, so that fetching the column counts in the time as well as
      // finding the row.
      sum += s.integer(1);
      ++documents;
    }
  }
  if (documents == 0) fail("SQLite: VAT");
}

}  // namespace bench
