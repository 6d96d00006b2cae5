/*
 * Crosses the treasury storing functions with amounts their field cannot hold, and checks that
 * each call gives back a warning and adds no row. The fixture first seeds accounts, a credit and a
 * staff ledger, so that the amount alone is to blame for a refusal. Each function is wrapped in a
 * lambda that takes just the amount, which lets two nested loops run every pair against the same
 * database. A last test stores the largest amount that fits.
 */
#include <functional>

#include <gtest/gtest.h>

#include "tests/treasury/treasury_fixture.h"
#include "treasury/credit_store.h"
#include "treasury/expense_store.h"
#include "treasury/fund_store.h"
#include "treasury/loan_store.h"
#include "treasury/pay_store.h"

namespace {

using store::Decimal;
using treasury::Party;
using treasury_tests::d;
using treasury_tests::kToday;

// The spaces at both ends belong to the expected text: titles and texts are compared exactly, so
// trimming them here would fail each function that uses this constant.
const QString kBadAmount = QStringLiteral("    Montant non valide   ");
const QString kTooManyDecimals =
    QStringLiteral("Montant non valide : 2 chiffres après la virgule au plus.");
const QString kTooWide =
    QStringLiteral("Montant non valide : 11 chiffres avant la virgule au plus.");

// Every other entry of each storing function is valid: the client C1 owes 5000, the supplier
// F1 has no ledger row, the representative R1 is owed 5000, CAISSE and BMCE hold 5000 each.
class TypedAmounts : public treasury_tests::TreasuryTest {
 protected:
  TypedAmounts() {
    data_.append("cln", store::cln{"C1", "GARAGE ATLAS", ""});
    data_.append("crdcln", store::crdcln{1, kToday.addDays(-30), "CREDIT", d("5000"), "C1", ""});
    store::rpr r;
    r.cin_rpr = "R1";
    r.nom_rpr = "ALAMI";
    r.sal_rpr = d("3000");
    data_.append("rpr", r);
    data_.append("payrpr",
                 store::payrpr{"R1", kToday.addDays(-30), "ENTREE", d("5000"), "", 0, ""});
    money(1, "ENTREE", d("5000"));
    money(2, "ENTREE", d("5000"));
  }
  // How many rows every table a treasury store writes holds.
  std::vector<std::size_t> rowCounts() {
    // The test compares this list before and after a call, position by position. A table that a
    // store starts to write must be added here, or a row left in it would go unnoticed.
    return {rows<store::reg>("reg").size(),       rows<store::esp>("esp").size(),
            rows<store::frs>("frs").size(),       rows<store::chfrn>("chfrn").size(),
            rows<store::chcln>("chcln").size(),   rows<store::crdcln>("crdcln").size(),
            rows<store::crdfrn>("crdfrn").size(), rows<store::crdbnq>("crdbnq").size(),
            rows<store::payrpr>("payrpr").size()};
  }
};

TEST_F(TypedAmounts, EveryStoringFunctionRefusesAnAmountItsFieldCannotHoldAndWritesNothing) {
  auto& db = data_.db();
  struct Function {
    const char* name;
    QString notPositive;  // the function's own refusal of 0
    // Takes the amount alone; the lambda fixes the other arguments to valid values. An empty
    // verdict means stored, a filled one carries the refusal.
    std::function<store::Verdict(const Decimal&)> store;
  };
  const Function functions[] = {
      {"storeFundEntry", kBadAmount,
       [&](const Decimal& a) {
         return treasury::storeFundEntry(db, {a, "CAISSE", "apport"});
       }},
      {"storeTransfer", kBadAmount,
       [&](const Decimal& a) {
         return treasury::storeTransfer(db, {"CAISSE", "BMCE", a});
       }},
      {"storeExpense", kBadAmount,
       [&](const Decimal& a) {
         treasury::Expense e;
         e.text = "Loyer";
         // Total and advance get the same value, so whatever the amount, nothing is left unpaid to
         // bring in another rule.
         e.payment.total = a;
         e.payment.advance = a;
         e.payment.cashAccount = "CAISSE";
         return treasury::storeExpense(db, e);
       }},
      {"storeBankFee", kBadAmount,
       [&](const Decimal& a) {
         return treasury::storeBankFee(db, {a, "BMCE"});
       }},
      {"storeCreditPayment", treasury::kAboveCredit,
       [&](const Decimal& a) {
         // Here 0 and -5 are expected to give the message for a payment above the credit. The
         // 12-digit amount is above the 5000 owed too, yet kTooWide is expected, so the width has
         // to be judged before the credit.
         treasury::CreditPayment p;
         p.partyId = "C1";
         p.payment.total = a;
         p.payment.advance = a;
         p.payment.cashAccount = "CAISSE";
         return treasury::storeCreditPayment(db, p);
       }},
      {"storeOpeningCredit", kBadAmount,
       [&](const Decimal& a) {
         return treasury::storeOpeningCredit(db, Party::Supplier, "F1", a);
       }},
      {"storeOpeningCheque", kBadAmount,
       [&](const Decimal& a) {
         treasury::OpeningCheque c;
         c.party = Party::Client;
         c.partyId = "C1";
         c.number = "7788";
         c.amount = a;
         c.debitDate = kToday.addDays(10);
         return treasury::storeOpeningCheque(db, c);
       }},
      {"storeLoan", kBadAmount,
       [&](const Decimal& a) {
         // A loan carries two typed amounts, hence two entries: this one varies the loan beside a
         // valid instalment of 100, the next varies the instalment beside a valid loan of 1000.
         return treasury::storeLoan(db, {a, "BMCE", {}, {}, d("100"), 10});
       }},
      {"storeLoan (instalment)", kBadAmount,
       [&](const Decimal& a) {
         return treasury::storeLoan(db, {d("1000"), "BMCE", {}, {}, a, 10});
       }},
      {"storeStaffPayment", QStringLiteral("Montant non valide"),
       [&](const Decimal& a) {
         treasury::StaffPayment p;
         p.staff = treasury::Staff::Representative;
         p.cin = "R1";
         p.amount = a;
         p.account = "CAISSE";
         return treasury::storeStaffPayment(db, p);
       }},
  };
  struct Amount {
    const char* amount;
    bool positiveOnly;  // refused with the function's own message
    // Left empty where positiveOnly is set, because the expected text then comes from
    // Function::notPositive.
    QString refusal;
  };
  const Amount amounts[] = {
      {"12.345", false, kTooManyDecimals},  // never rounded to 12.35
      {"0.001", false, kTooManyDecimals},   // never stored as 0.00
      {"0", true, {}},
      {"-5", true, {}},
      {"123456789012", false, kTooWide},  // 12 whole digits: no store error
  };
  for (const Function& f : functions) {
    for (const Amount& a : amounts) {
      SCOPED_TRACE(std::string(f.name) + " " + a.amount);
      // Counted again for each pair, so a stray row is blamed on the call that wrote it and not on
      // the later ones.
      const auto before = rowCounts();
      const store::Verdict refused = f.store(d(a.amount));
      // Must stop the test here: the next lines dereference the verdict, which is empty when the
      // amount was stored.
      ASSERT_TRUE(refused.has_value());
      EXPECT_EQ(refused->title, store::kWarningTitle);
      // For example "-5" given to storeCreditPayment expects kAboveCredit, while "12.345" expects
      // kTooManyDecimals from every function.
      EXPECT_EQ(refused->text, a.positiveOnly ? f.notPositive : a.refusal);
      EXPECT_EQ(rowCounts(), before);
    }
  }
}

// The amount that fills the field exactly is stored as given.
TEST_F(TypedAmounts, TheWidestAmountOfTheFieldIsStoredAsGiven) {
  // Eleven whole digits and two decimals are the upper limit; a twelfth whole digit is what the
  // test above sees refused. The assertion is false on success because an empty verdict means
  // stored.
  ASSERT_FALSE(treasury::storeFundEntry(data_.db(), {d("99999999999.99"), "BMCE", ""}));
  EXPECT_EQ(rows<store::reg>("reg").back().mont, d("99999999999.99"));
}

}  // namespace
