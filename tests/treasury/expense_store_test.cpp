/*
 * Checks the expense rules straight on the store functions, without a window. An expense or bank
 * fee call returns an empty result once stored and a refusal with a title and text otherwise, so
 * ASSERT_FALSE here means success. A stored expense adds a row to `frs` and one to the `esp` log,
 * plus a cash-book row in `reg` and a pending cheque in `chfrn` when those parts are above zero. A
 * refused one must add nothing anywhere.
 */
#include <gtest/gtest.h>

#include "tests/treasury/treasury_fixture.h"
#include "treasury/expense_store.h"

namespace {

using treasury_tests::d;
using treasury_tests::kToday;

class ExpenseStore : public treasury_tests::TreasuryTest {
 protected:
  // Account 1, CAISSE, starts with 100 and account 2, BMCE, with 40. These make the two `reg` rows
  // that later counts start from.
  ExpenseStore() {
    money(1, "ENTREE", d("100"));
    money(2, "ENTREE", d("40"));
  }

  // Fills the cheque number, date and bank even when the cheque is "0", so a test can show that
  // the amount alone decides whether a cheque row is written. The spaces around the text are
  // deliberate: they show where it is trimmed.
  treasury::Expense expense(const char* amount, const char* cash, const char* cheque) {
    treasury::Expense e;
    e.text = "  Réparation vitrine ";
    e.payment.total = d(amount);
    e.payment.advance = d(cash);
    e.payment.cashAccount = "CAISSE";
    e.payment.cheque = d(cheque);
    e.payment.chequeNumber = "CH-12";
    e.payment.debitDate = kToday.addDays(15);
    e.payment.bankAccount = "BMCE";
    e.supplierId = "F1";
    return e;
  }
};

TEST_F(ExpenseStore, SplitsTheAmountIntoItsRows) {
  struct Case {
    const char* amount;
    const char* cash;
    const char* cheque;
    bool cashRow;
    bool chequeRow;
  } cases[] = {
      {"100", "100", "0", true, false},
      {"100", "30", "70", true, true},
      {"100", "0", "60", false, true},  // the rest stays unpaid; `frs` still holds 100
      {"100", "0", "0", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cash) + " / " + c.cheque);
    // The store is shared by the cases and the refunds add rows of their own, so the counts are
    // taken afresh and compared as differences.
    const auto before = rows<store::reg>("reg").size();
    const auto cheques = rows<store::chfrn>("chfrn").size();
    ASSERT_FALSE(treasury::storeExpense(data_.db(), expense(c.amount, c.cash, c.cheque)));
    const auto spent = rows<store::frs>("frs").back();
    EXPECT_EQ(spent.mont, d(c.amount));
    EXPECT_EQ(spent.date, kToday);
    // The trailing space is dropped and the two leading ones are kept. The cash-book label below
    // loses both ends, while the cheque's remark keeps the leading spaces after "Frais".
    EXPECT_EQ(spent.lib_frs, QStringLiteral("  Réparation vitrine"));  // as typed
    const auto book = rows<store::reg>("reg");
    ASSERT_EQ(book.size(), before + (c.cashRow ? 1 : 0));
    if (c.cashRow) {
      EXPECT_EQ(book.back().op, "SORTIE");
      EXPECT_EQ(book.back().mont, d(c.cash));
      EXPECT_EQ(book.back().id_cpt, 1);
      EXPECT_EQ(book.back().lib, QStringLiteral("Frais : Réparation vitrine"));
    }
    const auto pending = rows<store::chfrn>("chfrn");
    ASSERT_EQ(pending.size(), cheques + (c.chequeRow ? 1 : 0));
    if (c.chequeRow) {
      const auto& ch = pending.back();
      EXPECT_EQ(ch.num_chfrn, "CH-12");
      EXPECT_EQ(ch.date, kToday);
      EXPECT_EQ(ch.mont_chfrn, d(c.cheque));
      EXPECT_EQ(ch.dtdb_chfrn, kToday.addDays(15));
      EXPECT_TRUE(ch.dtok_chfrn.isNull());
      EXPECT_EQ(ch.id_frn, "F1");
      EXPECT_EQ(ch.obs, QStringLiteral("Chèque contre Frais  Réparation vitrine"));
      EXPECT_EQ(ch.id_cpt, 2);
    }
    EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Frais : Réparation vitrine"));
    // Give the cash account its 100 back for the next case.
    if (c.cashRow) money(1, "ENTREE", d(c.cash));
  }
  // One row per case in both tables, including the last case, where nothing was paid at all.
  EXPECT_EQ(rows<store::frs>("frs").size(), 4u);
  EXPECT_EQ(rows<store::esp>("esp").size(), 4u);
}

TEST_F(ExpenseStore, RefusesWhatDoesNotAddUpAndWritesNothing) {
  // The entries built here start from 100 with a part cheque, a split of the kind accepted above,
  // and spoil one field, so that field is the reason for the refusal.
  auto late = expense("100", "0", "50");
  late.payment.debitDate = kToday;
  auto noBank = expense("100", "0", "50");
  noBank.payment.bankAccount = "CAISSE";
  auto noSupplier = expense("100", "0", "50");
  noSupplier.supplierId = "";
  auto unknownSupplier = expense("100", "0", "50");
  unknownSupplier.supplierId = "F9";
  auto noCashAccount = expense("100", "50", "50");
  noCashAccount.payment.cashAccount = "BMCE";
  // The amounts are picked to trip a single rule. With cash paid, the cheque must be the exact
  // rest: 30 + 60 = 90 is not 100. The "funds" case does add up, 100.01 + 49.99 = 150, so what
  // refuses it is the balance of 100.
  struct Case {
    const char* what;
    treasury::Expense entry;
    QString text;
  } cases[] = {
      {"cash above the amount", expense("100", "100.01", "0"), treasury::kBadAmount},
      {"stale cheque with the whole cash", expense("100", "100", "70"), treasury::kBadAmount},
      {"cheque not the rest", expense("100", "30", "60"), treasury::kBadAmount},
      {"cheque above the amount", expense("100", "0", "100.01"), treasury::kBadAmount},
      {"no amount", expense("0", "0", "0"), treasury::kBadAmount},
      {"negative cheque", expense("100", "0", "-1"), treasury::kBadAmount},
      {"funds", expense("150", "100.01", "49.99"), store::kNoFundsOnAccount},
      {"debit today", late, treasury::kBadDate},
      {"cheque on a cash account", noBank, QString()},
      {"cash from a bank", noCashAccount, QString()},
      {"no supplier", noSupplier, treasury::kNoSupplier},
      {"unknown supplier", unknownSupplier, treasury::kNoSupplier},
  };
  for (const Case& c : cases) {
    const auto refused = treasury::storeExpense(data_.db(), c.entry);
    ASSERT_TRUE(refused) << c.what;
    // An empty text means that the case must be refused, whatever the wording.
    if (!c.text.isEmpty()) {
      EXPECT_EQ(refused->text, c.text) << c.what;
    }
  }
  EXPECT_TRUE(rows<store::frs>("frs").empty());
  EXPECT_EQ(rows<store::reg>("reg").size(), 2u);
  EXPECT_TRUE(rows<store::chfrn>("chfrn").empty());
  EXPECT_TRUE(rows<store::esp>("esp").empty());
}

TEST_F(ExpenseStore, BankFeeAtTheBalancePassesOneCentMoreIsRefused) {
  const auto refused = treasury::storeBankFee(data_.db(), {d("40.01"), "BMCE"});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->title, "Avertissement");
  EXPECT_EQ(refused->text, QStringLiteral("   Fonds indisponibles à la banque   "));
  // CAISSE holds 100 and could pay the 5, so this refusal is about the kind of account: a bank fee
  // is not taken from a cash account.
  EXPECT_TRUE(treasury::storeBankFee(data_.db(), {d("5"), "CAISSE"}));
  EXPECT_TRUE(rows<store::frs>("frs").empty());

  ASSERT_FALSE(treasury::storeBankFee(data_.db(), {d("40"), "BMCE"}));
  const QString text = QStringLiteral("Frais compte : BMCE");
  const auto fee = rows<store::frs>("frs");
  ASSERT_EQ(fee.size(), 1u);
  // The first fee gets number 1 and its cash-book row number 3, right after the two seeded ones:
  // the refused calls used up no number.
  EXPECT_EQ(fee[0].num, 1);
  EXPECT_EQ(fee[0].lib_frs, text);
  EXPECT_EQ(fee[0].mont, d("40"));
  const auto book = rows<store::reg>("reg");
  ASSERT_EQ(book.size(), 3u);
  EXPECT_EQ(book[2].num, 3);
  EXPECT_EQ(book[2].op, "SORTIE");
  EXPECT_EQ(book[2].id_cpt, 2);
  EXPECT_EQ(book[2].lib, text);
  EXPECT_EQ(rows<store::esp>("esp").back().action, text);
  EXPECT_EQ(store::accountBalance(data_.db().open<store::reg>(), 2), d("0"));
}

TEST_F(ExpenseStore, PeriodTotalTakesBothBounds) {
  // Numbers a row from the current count plus one, which stays unique because nothing is deleted
  // in this test.
  auto fee = [&](QDate date, const char* amount) {
    store::frs row;
    row.num = static_cast<qint64>(rows<store::frs>("frs").size()) + 1;
    row.date = date;
    row.lib_frs = "x";
    row.mont = d(amount);
    data_.append("frs", row);
  };
  // The four amounts differ so that the total tells which rows were taken: 10 + 20 = 30. Letting
  // in the day before would give 31, the day after 330, and losing a bound 10 or 20.
  fee(QDate(2026, 2, 28), "1");
  fee(QDate(2026, 3, 1), "10");
  fee(QDate(2026, 3, 5), "20");
  fee(QDate(2026, 3, 6), "300");
  const auto period = treasury::expensesOf(data_.db(), QDate(2026, 3, 1), QDate(2026, 3, 5));
  EXPECT_EQ(period.rows.size(), 2u);
  EXPECT_EQ(period.total, d("30"));
}

}  // namespace
