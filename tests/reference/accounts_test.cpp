/*
 * Checks that a new account number is one above the highest found in any of five tables, not only
 * in the accounts themselves.
 */
#include "reference/accounts.h"

#include <gtest/gtest.h>

#include "tests/reference/rules_test.h"

namespace {

// A cash-book row in which only account, operation and amount vary.
store::reg money(qint64 account, const char* op, int amount) {
  return {1, QDate(2026, 1, 1), QString::fromLatin1(op), store::Decimal(amount), account, "x"};
}

class AccountRules : public reference_tests::RulesTest {};

// Each step puts a higher number into another table, so every table decides the result once: 2
// gives 3, 5 gives 6, 7 gives 8, and so on.
TEST_F(AccountRules, NextIdentifierIsAboveEveryOneEverUsed) {
  EXPECT_EQ(reference::nextAccountId(data_.db()), 1);
  data_.append("cpt", store::cpt{2, "CAISSE", "NUMERAIRE"});
  EXPECT_EQ(reference::nextAccountId(data_.db()), 3);
  data_.append("reg", money(5, "ENTREE", 1));  // a deleted account's cash-book rows
  EXPECT_EQ(reference::nextAccountId(data_.db()), 6);
  store::chfrn cheque;
  cheque.id_cpt = 7;
  data_.append("chfrn", cheque);
  EXPECT_EQ(reference::nextAccountId(data_.db()), 8);
  store::crdbnq loan;
  loan.id_cpt = 9;
  data_.append("crdbnq", loan);
  EXPECT_EQ(reference::nextAccountId(data_.db()), 10);
  store::detcrdbnq paid;
  paid.id_cpt = 11;
  data_.append("detcrdbnq", paid);
  EXPECT_EQ(reference::nextAccountId(data_.db()), 12);
}

}  // namespace
