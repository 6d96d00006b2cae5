// The sales list at a shop's size, ours against SQLite doing the same work on the same rows:
// 100,000 sales, 20,000 clients, 1,000,000 sale lines and 100,000 parts.
//
// Timed: the opening (every sale, each paired with its client's name through one map made from
// one pass over the clients), a date search, and two part-code searches over the sale lines (a
// whole code, and a prefix shared by a hundred codes), each listing a sale once per matching
// line. The grid formats only the rows it shows, so no formatting is timed. SQLite has the
// indexes a user would make (bench::indexAsAUserWould). SQLite holds money as INTEGER cents and
// dates as ISO TEXT. Each figure is the median of five runs.
//
//   sale_list_bench

#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include "bench/bench_data.h"
#include "invoicing/sale_list.h"
#include "store/database.h"
#include "store/tables.h"

namespace {

using bench::Lite;
using bench::Statement;

constexpr qint64 kClients = 20'000;
constexpr qint64 kSales = 100'000;
constexpr qint64 kSaleLines = 1'000'000;
constexpr qint64 kParts = 100'000;
const QDate kFirstDay(2016, 1, 4);

QString partCode(qint64 i) { return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')); }
QString clientId(qint64 i) { return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); }

struct LiteRow {
  std::int64_t number = 0;
  std::int64_t cents = 0;
  QString date;
  QString clientName;
};

void fillSales(store::Database& db, Lite& lite) {
  lite.exec("CREATE TABLE cln(id_cln TEXT, nom_cln TEXT)");
  lite.exec("CREATE TABLE vnt(num_vnt INTEGER, date_vnt TEXT, id_cln TEXT, mont_vnt INTEGER)");
  lite.exec(
      "CREATE TABLE detvnt(num_vnt INTEGER, cd_pce TEXT, qte INTEGER, pu INTEGER, "
      "rem INTEGER, bc TEXT)");
  db.create<store::cln>();
  db.create<store::vnt>();
  db.create<store::detvnt>();
  std::mt19937_64 random(20261227);
  auto pick = [&](qint64 n) { return static_cast<qint64>(random() % static_cast<quint64>(n)); };
  lite.exec("BEGIN");
  db.write([&] {
    Statement addClient(lite, "INSERT INTO cln VALUES(?, ?)");
    auto clients = db.open<store::cln>();
    for (qint64 i = 0; i < kClients; ++i) {
      store::cln c;
      c.id_cln = clientId(i);
      c.nom_cln = QStringLiteral("CLIENT %1").arg(i);
      clients.append(c);
      const std::string id = c.id_cln.toStdString();
      const std::string name = c.nom_cln.toStdString();
      addClient.bind(1, id);
      addClient.bind(2, name);
      addClient.step();
      addClient.reset();
    }
    Statement addSale(lite, "INSERT INTO vnt VALUES(?, ?, ?, ?)");
    auto sales = db.open<store::vnt>();
    for (qint64 n = 1; n <= kSales; ++n) {
      store::vnt v;
      v.num_vnt = n;
      v.date_vnt = kFirstDay.addDays(n / 30);
      // One sale in five has no registered client (walk-in customers, validations).
      v.id_cln = n % 5 == 0 ? QString() : clientId(pick(kClients));
      v.mont_vnt = store::Decimal::fromUnits(pick(10'000'000), 2);
      sales.append(v);
      const std::string date = v.date_vnt.toString(Qt::ISODate).toStdString();
      const std::string id = v.id_cln.toStdString();
      addSale.bind(1, n);
      addSale.bind(2, date);
      addSale.bind(3, id);
      addSale.bind(4, v.mont_vnt.mantissa());
      addSale.step();
      addSale.reset();
    }
    Statement addLine(lite, "INSERT INTO detvnt VALUES(?, ?, ?, ?, 0, '')");
    auto lines = db.open<store::detvnt>();
    for (qint64 i = 0; i < kSaleLines; ++i) {
      store::detvnt l;
      l.num_vnt = 1 + i / 10;
      l.cd_pce = partCode(pick(kParts));
      l.qte = 1 + pick(5);
      l.pu = store::Decimal::fromUnits(100 + pick(100'000), 2);
      lines.append(l);
      const std::string code = l.cd_pce.toStdString();
      addLine.bind(1, l.num_vnt);
      addLine.bind(2, code);
      addLine.bind(3, l.qte);
      addLine.bind(4, l.pu.mantissa());
      addLine.step();
      addLine.reset();
    }
  });
  lite.exec("COMMIT");
}

// SQLite's side of the pairing: the first name of each identifier, from one pass over `cln`.
std::unordered_map<std::string, QString> liteClientNames(Lite& lite) {
  std::unordered_map<std::string, QString> names;
  Statement all(lite, "SELECT id_cln, nom_cln FROM cln");
  while (all.step()) names.emplace(all.text(0).toStdString(), all.text(1));
  return names;
}

std::vector<LiteRow> liteSales(Lite& lite, const char* sql, const std::string& bound = {}) {
  const auto names = liteClientNames(lite);
  std::vector<LiteRow> rows;
  Statement select(lite, sql);
  if (!bound.empty()) select.bind(1, bound);
  while (select.step()) {
    const auto it = names.find(select.text(2).toStdString());
    rows.push_back({select.integer(0), select.integer(3), select.text(1),
                    it == names.end() ? QString() : it->second});
  }
  return rows;
}

std::vector<LiteRow> liteSalesWithPart(Lite& lite, const std::string& prefix) {
  std::unordered_map<std::int64_t, int> linesOf;
  Statement matching(lite,
                     "SELECT num_vnt, count(*) FROM detvnt "
                     "WHERE substr(cd_pce, 1, length(?1)) = ?1 GROUP BY num_vnt");
  matching.bind(1, prefix);
  while (matching.step()) linesOf[matching.integer(0)] = static_cast<int>(matching.integer(1));
  std::vector<LiteRow> rows;
  if (linesOf.empty()) return rows;
  const auto names = liteClientNames(lite);
  Statement all(lite, "SELECT num_vnt, date_vnt, id_cln, mont_vnt FROM vnt");
  while (all.step()) {
    const auto it = linesOf.find(all.integer(0));
    if (it == linesOf.end()) continue;
    const auto name = names.find(all.text(2).toStdString());
    for (int i = 0; i < it->second; ++i) {
      rows.push_back({all.integer(0), all.integer(3), all.text(1),
                      name == names.end() ? QString() : name->second});
    }
  }
  return rows;
}

}  // namespace

int main() {
  QTemporaryDir dir(
      QDir(QDir::tempPath()).filePath(QStringLiteral("orbilan-sale-list-bench-XXXXXX")));
  store::Database db(dir.path());
  Lite lite(dir.filePath(QStringLiteral("bench.sqlite")));
  std::printf("filling...\n");
  fillSales(db, lite);
  bench::indexAsAUserWould(lite);

  const QDate day = kFirstDay.addDays(kSales / 60);
  const QString code = partCode(4242);
  const QString prefix = QStringLiteral("P0042");  // P004200 to P004299
  std::size_t ours[5] = {};
  std::size_t theirs[5] = {};
  struct Timed {
    const char* what;
    double ours;
    double lite;
  };
  const Timed timed[] = {
      {"opening (every sale)",
       bench::medianMilliseconds([&] { ours[0] = invoicing::saleRows(db).size(); }),
       bench::medianMilliseconds([&] {
         theirs[0] = liteSales(lite, "SELECT num_vnt, date_vnt, id_cln, mont_vnt FROM vnt").size();
       })},
      {"date search", bench::medianMilliseconds([&] {
         ours[1] = invoicing::saleRows(db, store::where(&store::vnt::date_vnt, day)).size();
       }),
       bench::medianMilliseconds([&] {
         theirs[1] = liteSales(lite,
                               "SELECT num_vnt, date_vnt, id_cln, mont_vnt FROM vnt "
                               "WHERE date_vnt = ?",
                               day.toString(Qt::ISODate).toStdString())
                         .size();
       })},
      {"part code, whole",
       bench::medianMilliseconds([&] { ours[2] = invoicing::saleRowsWithPart(db, code).size(); }),
       bench::medianMilliseconds(
           [&] { theirs[2] = liteSalesWithPart(lite, code.toStdString()).size(); })},
      {"part code, prefix",
       bench::medianMilliseconds([&] { ours[3] = invoicing::saleRowsWithPart(db, prefix).size(); }),
       bench::medianMilliseconds(
           [&] { theirs[3] = liteSalesWithPart(lite, prefix.toStdString()).size(); })},
      // An empty part code left in its box lists every line of every sale.
      {"part code, empty",
       bench::medianMilliseconds([&] { ours[4] = invoicing::saleRowsWithPart(db, {}).size(); }),
       bench::medianMilliseconds([&] { theirs[4] = liteSalesWithPart(lite, "").size(); })},
  };
  std::printf("sales list over %lld sales, %lld clients, %lld sale lines\n",
              static_cast<long long>(kSales), static_cast<long long>(kClients),
              static_cast<long long>(kSaleLines));
  for (std::size_t i = 0; i < std::size(timed); ++i) {
    std::printf("  %-22s ours %8.1f ms   SQLite %8.1f ms   (%zu / %zu rows)\n", timed[i].what,
                timed[i].ours, timed[i].lite, ours[i], theirs[i]);
  }
  return 0;
}
