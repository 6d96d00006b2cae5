/*
 * Checks the store functions for money put into an account and for transfers between accounts,
 * together with the way new rows are numbered. Each store call returns an optional refusal: empty
 * means the rows were written, so ASSERT_FALSE reads as "stored". After a call the tests read reg,
 * the book of movements, and esp, the audit journal, to see the rows and that a refusal left none.
 * The last test makes file writes fail one after another to show that a transfer is stored whole
 * or not at all.
 */
#include <gtest/gtest.h>

#include <fcntl.h>

#include "store/file_io.h"
#include "tests/treasury/treasury_fixture.h"
#include "treasury/expense_store.h"
#include "treasury/fund_store.h"
#include "treasury/loan_store.h"

namespace {

using treasury_tests::d;
using treasury_tests::kToday;

class FundStore : public treasury_tests::TreasuryTest {};

// The book's last row is made to differ from its highest number (9, then 5), since the two rules
// give the same answer on an ordered book. After the last row comes 6, after the highest 10.
TEST_F(FundStore, FundEntryAndTransferNumberAfterTheLastRowTheLoanAfterTheHighest) {
  money(1, "ENTREE", d("500"), kToday.addDays(-9), 9);
  money(1, "ENTREE", d("500"), kToday.addDays(-8), 5);

  ASSERT_FALSE(treasury::storeFundEntry(data_.db(), {d("10"), "CAISSE", "apport"}));
  EXPECT_EQ(rows<store::reg>("reg").back().num, 6);

  // Row 6 is removed so that 5 is last again. The transfer then takes 6 for its outgoing row and 7
  // for its incoming one.
  data_.db().write(
      [&] { data_.db().open<store::reg>().deleteWhere(store::where(&store::reg::num, 6)); });
  ASSERT_FALSE(treasury::storeTransfer(data_.db(), {"CAISSE", "BMCE", d("100")}));
  auto book = rows<store::reg>("reg");
  ASSERT_EQ(book.size(), 4u);
  EXPECT_EQ(book[2].num, 6);
  EXPECT_EQ(book[3].num, 7);

  // The loan takes the highest number (9), whatever the last row holds.
  data_.db().write([&] {
    // Dropping 6 and 7 leaves 9 and 5 in that order, so numbering after the last row would give 6
    // here.
    data_.db().open<store::reg>().deleteWhere(
        store::where(&store::reg::num, store::Compare::Greater, 5) &&
        store::where(&store::reg::num, store::Compare::Less, 9));
  });
  ASSERT_FALSE(treasury::storeLoan(data_.db(), {d("1000"), "BMCE", {}, {}, d("100"), 10}));
  EXPECT_EQ(rows<store::reg>("reg").back().num, 10);

  // The expense table numbers after its own last row.
  store::frs earlier;
  earlier.num = 8;
  data_.append("frs", earlier);
  // With 8 and then 3 in the table, the next expense is 4 and not 9.
  earlier.num = 3;
  data_.append("frs", earlier);
  treasury::Expense e;
  e.text = "Loyer";
  e.payment.total = d("50");
  ASSERT_FALSE(treasury::storeExpense(data_.db(), e));
  EXPECT_EQ(rows<store::frs>("frs").back().num, 4);
}

// The blanks around the account name and the label are typed on purpose: the account must still be
// found, and the stored label carries the trimmed text after its prefix.
TEST_F(FundStore, FundEntryStoresItsRowAndAudit) {
  ASSERT_FALSE(treasury::storeFundEntry(data_.db(), {d("250.50"), " BMCE ", "  apport associé  "}));
  const auto book = rows<store::reg>("reg");
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].num, 1);
  EXPECT_EQ(book[0].date, kToday);
  EXPECT_EQ(book[0].op, "ENTREE");
  EXPECT_EQ(book[0].mont, d("250.50"));
  EXPECT_EQ(book[0].id_cpt, 2);
  EXPECT_EQ(book[0].lib, QStringLiteral("Entée Fonds : apport associé"));
  const auto journal = rows<store::esp>("esp");
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].action, QStringLiteral("Entrée fonds :"));
  EXPECT_EQ(journal[0].user, "COMPTABLE");
  EXPECT_EQ(journal[0].login, "amina");

  ASSERT_FALSE(treasury::storeFundEntry(data_.db(), {d("1"), "CAISSE", "   "}));
  // The label is the prefix alone (a text field keeps no trailing blank).
  EXPECT_EQ(rows<store::reg>("reg").back().lib, QStringLiteral("Entée Fonds :"));
}

TEST_F(FundStore, FundEntryRefusesNoAmountAndNoAccount) {
  EXPECT_EQ(treasury::storeFundEntry(data_.db(), {d("0"), "CAISSE", ""})->text,
            treasury::kBadAmount);
  EXPECT_EQ(treasury::storeFundEntry(data_.db(), {d("-5"), "CAISSE", ""})->text,
            treasury::kBadAmount);
  // An empty account name and an unknown one are refused too; the wording of those refusals is
  // left open here.
  EXPECT_TRUE(treasury::storeFundEntry(data_.db(), {d("5"), "", ""}));
  EXPECT_TRUE(treasury::storeFundEntry(data_.db(), {d("5"), "DISPARU", ""}));
  EXPECT_TRUE(rows<store::reg>("reg").empty());
  EXPECT_TRUE(rows<store::esp>("esp").empty());
}

TEST_F(FundStore, TransferWritesTheOutgoingThenTheIncomingRowAndTheAudit) {
  // The account's stored name gets blanks on both sides. The transfer must still match it with
  // "CAISSE", and the labels and the audit text must show it trimmed.
  data_.db().write([&] {
    data_.db().open<store::cpt>().replace(0, store::cpt{1, "  CAISSE  ", "NUMERAIRE"});
  });
  money(1, "ENTREE", d("300"));
  ASSERT_FALSE(treasury::storeTransfer(data_.db(), {"CAISSE", "BMCE", d("300")}));
  const auto book = rows<store::reg>("reg");
  ASSERT_EQ(book.size(), 3u);
  EXPECT_EQ(book[1].num, 2);
  EXPECT_EQ(book[1].date, kToday);
  EXPECT_EQ(book[1].op, "SORTIE");
  EXPECT_EQ(book[1].mont, d("300"));
  EXPECT_EQ(book[1].id_cpt, 1);
  EXPECT_EQ(book[1].lib, QStringLiteral("Virsement vers le compte  BMCE du: 10/03/2026"));
  EXPECT_EQ(book[2].num, 3);
  EXPECT_EQ(book[2].date, kToday);
  EXPECT_EQ(book[2].op, "ENTREE");
  EXPECT_EQ(book[2].mont, d("300"));
  EXPECT_EQ(book[2].id_cpt, 2);
  EXPECT_EQ(book[2].lib, QStringLiteral("Virsement depuis le compte  CAISSE du: 10/03/2026"));
  const auto journal = rows<store::esp>("esp");
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].action, QStringLiteral("Viresement du : CAISSEAu : BMCE"));
  // Exactly the balance passed: the source stands at 0, and one cent more is refused.
  EXPECT_EQ(treasury::storeTransfer(data_.db(), {"CAISSE", "BMCE", d("0.01")})->text,
            store::kNoFundsOnAccount);
}

TEST_F(FundStore, TransferRefusals) {
  // CAISSE stands at 100 and AAA CAISSE at -1. The cases below therefore fail by one cent over the
  // balance, by a source already negative, by using one account twice, and by an amount that is
  // not above 0.
  money(1, "ENTREE", d("100"));
  money(3, "SORTIE", d("1"));
  struct Case {
    const char* source;
    const char* destination;
    const char* amount;
    QString text;
  } cases[] = {
      {"CAISSE", "BMCE", "100.01", store::kNoFundsOnAccount},
      {"AAA CAISSE", "BMCE", "0.01", store::kNoFundsOnAccount},  // a source below 0
      {"CAISSE", "CAISSE", "10", treasury::kSameAccount},
      {"CAISSE", "BMCE", "0", treasury::kBadAmount},
      {"CAISSE", "BMCE", "-10", treasury::kBadAmount},
  };
  for (const Case& c : cases) {
    const auto refused =
        treasury::storeTransfer(data_.db(), {c.source, c.destination, d(c.amount)});
    ASSERT_TRUE(refused) << c.source << " " << c.amount;
    EXPECT_EQ(refused->text, c.text) << c.source << " " << c.amount;
  }
  EXPECT_TRUE(treasury::storeTransfer(data_.db(), {"CAISSE", "GONE", d("1")}));
  // The two rows left are the opening movements, so no refused transfer wrote even its outgoing
  // half.
  EXPECT_EQ(rows<store::reg>("reg").size(), 2u);
  EXPECT_TRUE(rows<store::esp>("esp").empty());
}

// Makes the nth write into the data folder fail (every file: tables and the store's journal).
class FailingIo : public store::FileIo {
 public:
  // Arms the failure and restarts the count, so nth is counted from this call on. An nth of -1
  // disarms it, because the counter only goes up from 0.
  void failAt(int nth) {
    failAt_ = nth;
    writes_ = 0;
    fired_ = false;
  }
  // Tells a write that was really made to fail from a call that ended before reaching the nth
  // write.
  bool fired() const { return fired_; }

  // Fails the way the system call does, with -1 and errno set. The comparison is for equality, so
  // a single write fails and later ones, such as those of a rollback, reach the real file.
  ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset) override {
    if (++writes_ == failAt_) {
      fired_ = true;
      errno = EIO;
      return -1;
    }
    return FileIo::pwrite(fd, buffer, size, offset);
  }

 private:
  int writes_ = 0;
  int failAt_ = -1;
  bool fired_ = false;
};

// The number of writes in a transfer is not fixed here. The loop finds it by moving the failure
// one write further each time, and 200 is just a bound against an endless run.
TEST_F(FundStore, AWriteFailureBetweenTheTransferRowsLeavesNeither) {
  money(1, "ENTREE", d("100"));
  FailingIo io;
  store::setFileIo(&io);
  // Each write of the transfer in turn fails, until one passes with no failure left to force.
  bool stored = false;
  for (int nth = 1; nth < 200 && !stored; ++nth) {
    io.failAt(nth);
    bool failed = false;
    // A failed write may surface as a returned refusal or as a StoreError, and both count as
    // failed.
    try {
      failed = treasury::storeTransfer(data_.db(), {"CAISSE", "BMCE", d("50")}).has_value();
    } catch (const store::StoreError&) {
      failed = true;
    }
    // No failure fired, so the transfer needed fewer than nth writes and ran undisturbed. It must
    // then have succeeded, and every earlier write has been tried as a failure.
    if (!io.fired()) {
      EXPECT_FALSE(failed) << "write " << nth;
      stored = true;
      break;
    }
    EXPECT_TRUE(failed) << "write " << nth;
    // The failure is disarmed first, because closing and reopening the tables may write as well.
    // Closing them means that the counts below do not rest on tables left open by the failed
    // transfer.
    io.failAt(-1);
    data_.db().closeAll();
    ASSERT_EQ(rows<store::reg>("reg").size(), 1u) << "write " << nth;
    ASSERT_TRUE(rows<store::esp>("esp").empty()) << "write " << nth;
  }
  // io lives on this test's stack, so the store has to let go of its address before the test ends.
  store::setFileIo(nullptr);
  data_.db().closeAll();
  EXPECT_TRUE(stored);
  // One opening row plus the two of the single transfer that passed; none of the failed attempts
  // added to the book. The source is down from 100 to 50.
  EXPECT_EQ(rows<store::reg>("reg").size(), 3u);
  EXPECT_EQ(store::accountBalance(data_.db().open<store::reg>(), 1), d("50"));
}

}  // namespace
