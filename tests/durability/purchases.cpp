/*
 * Builds a small shop, makes purchases whose contents depend only on a writer and an index, and
 * later reads the tables back to see that each stored purchase left its full set of rows. The shop
 * has to be prepared first, because the entries name the supplier, depot and accounts it creates.
 * Entries and check share the same constants, so the expected lot quantities and cash balance
 * follow from the number of purchases alone; a change to an entry's lines or payment needs the
 * matching change in the check.
 */
#include "tests/durability/purchases.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include <QDateTime>

#include "shell/current_user.h"
#include "store/cash_book.h"
#include "store/clock.h"
#include "store/document_links.h"
#include "store/tables.h"

namespace durability {

namespace {

const QDate kToday(2026, 3, 10);

[[noreturn]] void wrong(const std::string& what) { throw std::runtime_error(what); }

}  // namespace

void setUpStoring() {
  // Static because the store is handed its address and goes on using the clock after this function
  // returns.
  static store::FixedClock clock(QDateTime(kToday, QTime(9, 30)));
  store::setClock(&clock);
  shell::setCurrentUser(QStringLiteral("COMPTABLE"), QStringLiteral("amina"));
}

void prepareShop(const QString& folder, const store::Decimal& opening) {
  store::Database db(folder, store::Database::Options{false});
  store::createDataTables(db);
  setUpStoring();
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
    store::reg money;
    money.num = 1;
    money.date = kToday.addDays(-5);
    money.op = store::kMoneyIn;
    money.mont = opening;
    money.id_cpt = 1;
    // This text must not start with kAdvanceLink, or the check would count the opening money as an
    // advance.
    money.lib = QStringLiteral("Alimentation");
    db.open<store::reg>().append(money);
  });
}

purchasing::PurchaseEntry purchaseEntry(qint64 writer, qint64 i) {
  purchasing::PurchaseEntry e;
  e.supplierId = QStringLiteral("F1");
  e.supplierName = QStringLiteral("ALPHA");
  e.depotName = QStringLiteral("MAGASIN");
  // Keeps writers apart as long as `i` stays below 1,000,000: writer 2 with i = 7 gives 2000007,
  // and its cheque is CH2000007.
  e.documentNumber = writer * 1'000'000 + i;
  e.documentDate = kToday;
  // The second shared code is spelled in lower case with a trailing space on purpose: it still has
  // to count as LOT-B, otherwise the check takes its lot for a purchase's own.
  e.lines = {
      {QStringLiteral("LOT-A"), kSharedA, store::Decimal(10), store::Decimal(0)},
      {QStringLiteral("OWN-%1-%2").arg(writer).arg(i), 1, store::Decimal(5), store::Decimal(0)},
      {QStringLiteral("lot-b "), kSharedB, store::Decimal(8), store::Decimal(10)}};
  e.payment.total = purchasing::linesTotal(e.lines);
  // Advance and cheque come to 5 together; the total must stay above that, since the check expects
  // a credit row for the rest of each purchase.
  e.payment.advance = kAdvance;
  e.payment.cashAccount = QStringLiteral("CAISSE");
  e.payment.cheque = kCheque;
  e.payment.chequeNumber = QStringLiteral("CH%1").arg(e.documentNumber);
  e.payment.debitDate = kToday.addDays(30);
  e.payment.bankAccount = QStringLiteral("BMCE");
  return e;
}

qint64 checkPurchases(store::Database& db, const store::Decimal& opening) {
  return db.read([&] {
    std::set<qint64> numbers;
    for (const auto& h : db.open<store::acht>().select()) {
      if (!numbers.insert(h.num_acht).second)
        wrong("purchase " + std::to_string(h.num_acht) + " twice");
    }
    const auto n = static_cast<qint64>(numbers.size());
    // The set is sorted and free of duplicates, so a first of 1 and a last of n leave no room for
    // a gap: 1, 2, 4 has n = 3 but ends in 4. An empty shop passes with n = 0.
    if (n > 0 && (*numbers.begin() != 1 || *numbers.rbegin() != n)) wrong("numbers not 1..N");

    std::map<qint64, int> lines;
    qint64 sharedA = 0;
    qint64 sharedB = 0;
    for (const auto& l : db.open<store::detacht>().select()) {
      ++lines[l.num_acht];
      if (l.cd_pce == QStringLiteral("LOT-A")) sharedA += l.qte;
      if (store::sameIgnoringCase(l.cd_pce, QStringLiteral("LOT-B"))) sharedB += l.qte;
    }
    // The loop catches rows of an unknown purchase and wrong counts, but a purchase with no rows
    // never enters the map. The size comparison finds that one: with headers 1 to 3 and rows for 1
    // and 3 only, it sees 2 against 3.
    auto perDocument = [&](const std::map<qint64, int>& rows, int each, const char* what) {
      for (const auto& [num, count] : rows) {
        if (!numbers.count(num) || count != each) {
          wrong(std::string(what) + " of purchase " + std::to_string(num) + ": " +
                std::to_string(count));
        }
      }
      if (static_cast<qint64>(rows.size()) != n) {
        wrong(std::string(what) + ": " + std::to_string(rows.size()) + " purchases of " +
              std::to_string(n));
      }
    };
    perDocument(lines, 3, "lines");

    // The lot receipts: the shared lots hold exactly what the stored lines brought.
    qint64 lotA = 0;
    qint64 lotB = 0;
    qint64 ownLots = 0;
    for (const auto& lot : db.open<store::stk>().select()) {
      if (lot.cd_pce == QStringLiteral("LOT-A"))
        lotA += lot.qte;
      else if (store::sameIgnoringCase(lot.cd_pce, QStringLiteral("LOT-B")))
        lotB += lot.qte;
      else
        ++ownLots;
    }
    // Stock is compared with the lines, and the lines with the constants, so an error common to
    // both still shows. Four purchases need 8 of LOT-A, 4 of LOT-B and 4 own lots.
    if (lotA != sharedA || lotB != sharedB || sharedA != kSharedA * n || sharedB != kSharedB * n ||
        ownLots != n) {
      wrong("lots: " + std::to_string(lotA) + " and " + std::to_string(lotB) + " for " +
            std::to_string(n) + " purchases, " + std::to_string(ownLots) + " own lots");
    }

    // Counts rows by the purchase number that follows the prefix in their text, skipping rows
    // without the prefix. Text that is no number converts to 0, which perDocument rejects because
    // purchases start at 1.
    const auto byLink = [&](auto rows, auto text, const QString& prefix) {
      std::map<qint64, int> found;
      for (const auto& r : rows) {
        const QString t = text(r).trimmed();
        if (t.startsWith(prefix)) ++found[t.mid(prefix.size()).toLongLong()];
      }
      return found;
    };
    auto cash = db.open<store::reg>();
    std::set<qint64> cashNumbers;
    for (const auto& r : cash.select()) {
      if (!cashNumbers.insert(r.num).second) wrong("cash-book number twice");
    }
    perDocument(byLink(
                    cash.select(), [](const store::reg& r) { return r.lib; }, store::kAdvanceLink),
                1, "advances");
    perDocument(byLink(
                    db.open<store::chfrn>().select(), [](const store::chfrn& r) { return r.obs; },
                    store::kChequeLink),
                1, "cheques");
    perDocument(byLink(
                    db.open<store::crdfrn>().select(), [](const store::crdfrn& r) { return r.obs; },
                    store::kRestLink),
                1, "credits");
    perDocument(byLink(
                    db.open<store::esp>().select(), [](const store::esp& r) { return r.action; },
                    purchasing::kPurchaseAudit),
                1, "audit rows");
    // Only advances leave account 1, not cheques: four purchases turn 100000 into 99988.
    if (store::accountBalance(cash, 1) != opening - kAdvance * store::Decimal(n)) {
      wrong("balance " + store::accountBalance(cash, 1).toString(2).toStdString());
    }
    return n;
  });
}

}  // namespace durability
