/*
 * Checks the cash book on a real table in a temporary folder: balances and the funds check built
 * on them, rows found by label, numbering of new rows, and lookups of accounts by name. Rows go in
 * either through add(), which sets number and date itself, or through postToCashBook, which
 * derives them from the table and the clock. The clock is fixed before each fixture test, so
 * posted dates are known. Writes run inside db.write.
 */
#include "store/cash_book.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QFile>

#include "store/clock.h"
#include "store/database.h"
#include "store/document_links.h"
#include "store/lookups.h"
#include "tests/support/temp_folder.h"

using store::Decimal;
using store::reg;

namespace {

// The result is dereferenced unchecked, so the text must be a valid amount.
Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

class CashBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store::setClock(&clock);
    db.create<reg>();
    book = db.open<reg>();
  }
  // The clock is a member of the fixture, so the global pointer has to be reset before it is
  // destroyed.
  void TearDown() override { store::setClock(nullptr); }
  void add(qint64 num, const char* op, const char* mont, qint64 account) {
    db.write([&] {
      book.append(reg{num, QDate(2026, 1, 2), QString::fromLatin1(op), d(mont), account, "x"});
    });
  }

  store::FixedClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 0))};
  testing_support::TempFolder folder;
  store::Database db{folder.path(), store::Database::Options{false}};
  store::Table<reg> book;
};

TEST_F(CashBookTest, BalanceAndFundsCheck) {
  add(1, "ENTREE", "1000", 1);
  add(2, "SORTIE", "250.50", 1);
  add(3, "ENTREE", "0.50", 1);
  add(4, "ENTREE", "999", 2);
  // 1000 - 250.50 + 0.50 = 750. The 999 belongs to account 2 and does not count.
  EXPECT_EQ(store::accountBalance(book, 1), d("750"));
  EXPECT_EQ(store::accountBalance(book, 3), d("0"));
  // Spending the whole balance is allowed, one cent more is not. Account 3 has no rows and so a
  // balance of 0: it refuses 0.01 but lets 0 through.
  struct Case {
    qint64 account;
    const char* amount;
    bool refused;
  } cases[] = {{1, "750", false}, {1, "750.01", true}, {1, "0", false},
               {3, "0.01", true}, {3, "0", false},     {2, "999", false}};
  for (const auto& c : cases) {
    const auto refusal =
        store::checkFunds(book, c.account, d(c.amount), store::FundsMessage::Account);
    EXPECT_EQ(refusal.has_value(), c.refused) << c.account << " " << c.amount;
    if (refusal) {
      EXPECT_EQ(refusal->title, "Avertissement");
      EXPECT_EQ(refusal->text, "   Fonds indisponibles au compte choisi   ");
    }
  }
  EXPECT_EQ(store::checkFunds(book, 3, d("1"), store::FundsMessage::Bank)->text,
            "   Fonds indisponibles à la banque   ");
}

// A document's own rows are those of its very label: case and leading blanks count, trailing
// blanks do not; the advance is the first of them with its operation and amount.
TEST_F(CashBookTest, ADocumentsRowsAreThoseOfItsLabel) {
  const char* labels[] = {"avance 7",  " Avance 7",  "Avance 7",
                          "Avance 70", "Avance 7  ", "Avance 7"};
  const char* ops[] = {"SORTIE", "SORTIE", "ENTREE", "SORTIE", "SORTIE", "SORTIE"};
  db.write([&] {
    for (int i = 0; i < 6; ++i) {
      book.append(reg{i + 1, QDate(2026, 1, 2), QString::fromLatin1(ops[i]), d("10"), i + 1,
                      QString::fromLatin1(labels[i])});
    }
  });
  std::vector<qint64> found;
  store::forEachLabelled(book, QStringLiteral("Avance 7"), [&](const reg& r) {
    found.push_back(r.num);
    // Returning true asks for the next matching row.
    return true;
  });
  // Row 1 differs in case, row 2 starts with a blank and row 4 is "Avance 70", so they are left
  // out. Row 5 has trailing blanks and still matches.
  EXPECT_EQ(found, (std::vector<qint64>{3, 5, 6}));
  const auto advance =
      store::labelledRow(book, QStringLiteral("Avance 7"), store::kMoneyOut, d("10"));
  ASSERT_TRUE(advance.has_value());
  // Row 3 has the label and amount but is an ENTREE, so the first match is row 5, ahead of the
  // identical row 6.
  EXPECT_EQ(advance->num, 5);
  EXPECT_FALSE(store::labelledRow(book, QStringLiteral("Avance 7"), store::kMoneyOut, d("11")));
  EXPECT_FALSE(store::labelledRow(book, QStringLiteral("Avance 8"), store::kMoneyOut, d("10")));
}

TEST_F(CashBookTest, PostingNumbersByEitherHabit) {
  db.write([&] {
    EXPECT_EQ(
        store::postToCashBook(book, store::kMoneyIn, d("5"), 1, "a", store::Numbering::Highest).num,
        1);
    EXPECT_EQ(
        store::postToCashBook(book, store::kMoneyIn, d("5"), 1, "b", store::Numbering::LastRow).num,
        2);
  });
  add(10, "ENTREE", "1", 1);
  // LastRow now continues from 4 and gives 5, although 10 is in use. Highest then continues from
  // 10 and gives 11.
  add(4, "ENTREE", "1", 1);  // the last row is not the highest
  db.write([&] {
    EXPECT_EQ(
        store::postToCashBook(book, store::kMoneyOut, d("1"), 1, "c", store::Numbering::LastRow)
            .num,
        5);
    EXPECT_EQ(
        store::postToCashBook(book, store::kMoneyOut, d("1"), 1, "d", store::Numbering::Highest)
            .num,
        11);
  });
  const reg last = book.at(book.size() - 1);
  // Posted rows take the date of the clock, not the one add() writes.
  EXPECT_EQ(last.date, QDate(2026, 3, 5));
  EXPECT_EQ(last.op, "SORTIE");
  EXPECT_EQ(last.lib, "d");
}

// Another program rewrites an amount in place, bytes straight into the file and the header left
// as it was: the balance kept between blocks is not trusted, the next one is the new one.
TEST_F(CashBookTest, ABalanceFollowsARewriteInPlaceByAnotherProgram) {
  add(1, "ENTREE", "1000", 1);
  add(2, "SORTIE", "250.50", 1);
  // This read matters: it gives the store a balance to keep, which the rewrite below must make
  // stale.
  EXPECT_EQ(store::accountBalance(book, 1), d("749.50"));
  // The file's modification time moves in clock ticks: the outside program comes later.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  {
    QFile file(db.pathOf(QStringLiteral("reg")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    // The amount is stored right-aligned in 14 characters. The replacement has the same length, so
    // no other byte of the record moves.
    const qsizetype at = bytes.indexOf("       1000.00");
    ASSERT_GT(at, 0);
    file.seek(at);
    file.write("       2000.00");
  }
  // 2000 - 250.50 = 1749.50; a kept balance would still say 749.50.
  EXPECT_EQ(store::accountBalance(book, 1), d("1749.50"));
}

TEST(DocumentLinks, PrefixThenTheWholeNumber) {
  EXPECT_EQ(store::advanceLink(7), "Avance sur la facture N°: 7");
  EXPECT_EQ(store::chequeLink(120), "Chèque sur la facture N°: 120");
  EXPECT_EQ(store::restLink(3), "Reste sur la facture N°: 3");
}

TEST(Lookups, FirstRowWhoseTrimmedNameEqualsTheChoice) {
  testing_support::TempFolder folder;
  store::Database db(folder.path(), store::Database::Options{false});
  db.create<store::cpt>();
  auto accounts = db.open<store::cpt>();
  db.write([&] {
    accounts.append(store::cpt{4, "CAISSE", "NUMERAIRE"});
    // Stored with a leading blank, yet found as "BANQUE POPULAIRE": both sides are trimmed.
    accounts.append(store::cpt{5, " BANQUE POPULAIRE", "BANQUE"});
    accounts.append(store::cpt{6, "CAISSE", "NUMERAIRE"});
  });
  // 0 means that no row matched. "CAISSE" stands in rows 4 and 6 and the first wins; "caisse"
  // finds nothing because case counts.
  struct Case {
    const char* chosen;
    qint64 id;
  } cases[] = {{"CAISSE", 4}, {"  CAISSE ", 4}, {"BANQUE POPULAIRE", 5}, {"caisse", 0}, {"", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(store::idByName(accounts, &store::cpt::lib_cpt, &store::cpt::id_cpt,
                              QString::fromLatin1(c.chosen)),
              c.id)
        << c.chosen;
  }
}

}  // namespace
