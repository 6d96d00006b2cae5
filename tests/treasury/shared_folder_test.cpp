#include <gtest/gtest.h>

#include "store/cash_book.h"
#include "tests/treasury/treasury_fixture.h"
#include "treasury/balance_sheet.h"
#include "treasury/cash_book_views.h"
#include "treasury/parties.h"

// The treasury's figures read again after another workstation changed the tables: appended
// rows, rows rewritten in place, a compacted table. This copy keeps its tables open between the
// reads, so whatever the store keeps with an open table has to follow the other copy's writes.
namespace {

using treasury::Party;
using treasury_tests::d;
using treasury_tests::kToday;

class SharedFolder : public treasury_tests::TreasuryTest {
 protected:
  const QDate from{2026, 3, 1};
  const QDate to{2026, 3, 9};

  SharedFolder() {
    money(1, "ENTREE", d("100"), from.addDays(-1));
    money(2, "ENTREE", d("40"), from);
    data_.append("cln", store::cln{"C1", "GARAGE ATLAS", ""});
    data_.append("cln", store::cln{"C2", "AUTO SUD", ""});
    ledger("C1", "CREDIT", "500");
    ledger("C1", "PAYEE", "200");
    ledger("C2", "CREDIT", "70");
    store::chcln cheque;
    cheque.num_chcln = "77";
    cheque.date = kToday.addDays(-3);
    cheque.mont_chcln = d("80");
    cheque.dtdb_chcln = kToday.addDays(20);
    cheque.id_cln = "C2";
    data_.append("chcln", cheque);
  }
  void ledger(const char* id, const char* op, const char* amount) {
    const auto n = static_cast<qint64>(rows<store::crdcln>("crdcln").size()) + 1;
    data_.append("crdcln", store::crdcln{n, kToday.addDays(-30), op, d(amount), id, ""});
  }

  struct Figures {
    std::size_t periodRows;
    const char* repn;
    const char* sortn;
    const char* entb;
    const char* atlas;  // client credits
    const char* autoSud;
    const char* rreg;  // balance sheet
    const char* rreg1;
    const char* rcrdcln;
    const char* rchcln;
    std::size_t pending;
  };
  void expect(const Figures& f, const char* when) {
    SCOPED_TRACE(when);
    store::Database& db = data_.db();
    const auto p = treasury::cashBookPeriod(db, from, to);
    EXPECT_EQ(p.rows.size(), f.periodRows);
    EXPECT_EQ(p.repn, d(f.repn));
    EXPECT_EQ(p.sortn, d(f.sortn));
    EXPECT_EQ(p.entb, d(f.entb));
    const auto credits = treasury::creditList(db, Party::Client);
    ASSERT_EQ(credits.size(), 2u);
    EXPECT_EQ(credits[0].amount, d(f.atlas));
    EXPECT_EQ(credits[1].amount, d(f.autoSud));
    const auto sheet = treasury::balanceSheet(db);
    EXPECT_EQ(sheet.rreg, d(f.rreg));
    EXPECT_EQ(sheet.rreg1, d(f.rreg1));
    EXPECT_EQ(sheet.rcrdcln, d(f.rcrdcln));
    EXPECT_EQ(sheet.rchcln, d(f.rchcln));
    EXPECT_EQ(store::accountBalance(keptCashBook, 1), d(f.rreg));
    EXPECT_EQ(treasury::pendingChequeList(db, Party::Client).size(), f.pending);
  }

  store::Table<store::reg> keptCashBook = data_.db().open<store::reg>();
  store::Table<store::crdcln> keptLedger = data_.db().open<store::crdcln>();
  store::Table<store::chcln> keptCheques = data_.db().open<store::chcln>();
};

TEST_F(SharedFolder, FiguresFollowWhatAnotherCopyWrites) {
  expect({1, "100", "0", "40", "300", "70", "100", "40", "370", "80", 1}, "at first");

  store::Database other(data_.path());
  auto cashBook = other.open<store::reg>();
  auto credits = other.open<store::crdcln>();
  auto cheques = other.open<store::chcln>();
  other.write([&] {
    cashBook.append(store::reg{3, from, "SORTIE", d("30"), 1, "Retrait"});
    credits.append(store::crdcln{4, kToday, "CREDIT", d("50"), "C1", ""});
  });
  expect({2, "100", "30", "40", "350", "70", "70", "40", "420", "80", 1}, "rows appended");

  other.write([&] {
    store::reg first = cashBook.at(0);
    first.mont = d("250");
    cashBook.replace(0, first);
    store::chcln cheque = cheques.at(0);
    cheque.dtok_chcln = kToday;
    cheques.replace(0, cheque);
    store::crdcln credit = credits.at(2);
    credit.mont = d("90");
    credits.replace(2, credit);
  });
  expect({2, "250", "30", "40", "350", "90", "220", "40", "440", "0", 0}, "rows rewritten");

  other.write([&] {
    cashBook.deleteWhere(store::where(&store::reg::id_cpt, qint64{2}));
    credits.deleteWhere(store::where(&store::crdcln::op, QStringLiteral("PAYEE")));
  });
  expect({1, "250", "30", "0", "550", "90", "220", "0", "640", "0", 0}, "tables compacted");
}

}  // namespace
