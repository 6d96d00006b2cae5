/*
 * Checks the rules for settling the difference left when a document's total changes: which side
 * pays, what cash amount is accepted, and when credit or account funds refuse it. The first three
 * tests pass plain decimals to the functions through case tables. The last needs a real register
 * table, so it builds a database in a temporary folder and gives one account a balance. A refusal
 * comes back as an optional, empty when the settlement may go on.
 */
#include "documents/difference_settlement.h"

#include <gtest/gtest.h>

#include "store/database.h"
#include "tests/support/temp_folder.h"

namespace {

using store::Decimal;
using store::MoneyDirection;

// Dereferences the parse result unchecked, so the text must be a valid decimal such as "-12.50".
Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Which side pays: the shop pays a purchase that grows and a sale that shrinks, and only then
// are the account's funds checked; a difference of 0 moves nothing.
TEST(DifferenceSettlement, TheShopPaysAGrowingPurchaseAndAShrinkingSale) {
  struct Case {
    MoneyDirection document;
    const char* difference;
    bool shopPays;
  } cases[] = {{MoneyDirection::Out, "10", true}, {MoneyDirection::Out, "-10", false},
               {MoneyDirection::In, "-10", true}, {MoneyDirection::In, "10", false},
               {MoneyDirection::Out, "0", false}, {MoneyDirection::In, "0", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(documents::shopPays(c.document, d(c.difference)), c.shopPays)
        << static_cast<int>(c.document) << " " << c.difference;
  }
}

// The cash is entered unsigned: a difference of -12.50 takes 12.50 and refuses -12.50. One cent
// short is refused, and so is 0.01 against a difference of 0.
TEST(DifferenceSettlement, TheCashIsTheWholeDifferenceEitherWay) {
  struct Case {
    const char* difference;
    const char* cash;
    bool refused;
  } cases[] = {{"-12.50", "12.50", false}, {"12.50", "12.50", false}, {"12.50", "12.49", true},
               {"-12.50", "-12.50", true}, {"0", "0", false},         {"0", "0.01", true}};
  for (const auto& c : cases) {
    const auto refused = documents::cashAmountRefusal(d(c.difference), d(c.cash));
    EXPECT_EQ(refused.has_value(), c.refused) << c.difference << " " << c.cash;
    if (refused) {
      EXPECT_EQ(refused->text, "    Montant non valide   ");
    }
  }
}

// Only a negative difference draws on credit, and the limit is inclusive: -100 passes with 100
// left and fails with 99.99. A difference of 0 passes even with the credit at -5.
TEST(DifferenceSettlement, CreditCoversOnlyAShrinkingDocument) {
  const store::Refusal noCredit{QStringLiteral("Attention"), QStringLiteral("Aucun crédit")};
  struct Case {
    const char* difference;
    const char* creditLeft;
    bool refused;
  } cases[] = {
      {"-100", "100", false}, {"-100", "99.99", true}, {"100", "0", false}, {"0", "-5", false}};
  for (const auto& c : cases) {
    const auto refused = documents::creditRefusal(d(c.difference), d(c.creditLeft), noCredit);
    EXPECT_EQ(refused.has_value(), c.refused) << c.difference << " " << c.creditLeft;
    if (refused) {
      EXPECT_EQ(refused->text, noCredit.text);
    }
  }
}

TEST(DifferenceSettlement, FundsAreCheckedOnlyWhenTheShopPays) {
  testing_support::TempFolder folder;
  store::Database db{folder.path(), store::Database::Options{false}};
  db.create<store::reg>();
  auto book = db.open<store::reg>();
  db.write([&] {
    // Account 1 now holds 50. Account 2 has no entry at all.
    book.append(store::reg{1, QDate(2026, 1, 2), QStringLiteral("ENTREE"), d("50"), 1, "x"});
  });
  using documents::cashFundsRefusal;
  EXPECT_FALSE(cashFundsRefusal(book, 1, MoneyDirection::Out, d("50"), d("50")));
  EXPECT_EQ(cashFundsRefusal(book, 1, MoneyDirection::Out, d("50.01"), d("50.01"))->text,
            "   Fonds indisponibles au compte choisi   ");
  // A sale shrinking by 60 makes the shop pay, and 60 is more than the 50 held.
  EXPECT_TRUE(cashFundsRefusal(book, 1, MoneyDirection::In, d("-60"), d("60")));
  // Money coming in needs no funds, however empty the account.
  EXPECT_FALSE(cashFundsRefusal(book, 2, MoneyDirection::In, d("60"), d("60")));
  EXPECT_FALSE(cashFundsRefusal(book, 2, MoneyDirection::Out, d("-60"), d("60")));
}

}  // namespace
