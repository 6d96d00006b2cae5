/*
 * Checks how one payment is split over the cash book, a cheque table and a credit ledger, and how
 * its account is found by name. The fixture first stores rows with chosen numbers; a test then
 * builds a payment with split, changes what it needs, posts it and reads the tables back. The
 * direction picks the supplier or the client tables, so the tests also look at the side that must
 * stay untouched.
 */
#include "store/payment_posting.h"

#include <gtest/gtest.h>

#include "store/tables.h"
#include "tests/support/store_test.h"

namespace {

using store::Decimal;
using store::MoneyDirection;
using testing_support::kRuleTestDay;

// Dereferenced unchecked: the text must be a valid number.
Decimal amount(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

class PostPayment : public testing_support::StoreTest {
 protected:
  PostPayment() {
    // Earlier rows: the cash book and both credit ledgers number from their highest `num`.
    append(store::reg{7, kRuleTestDay.addDays(-3), QStringLiteral("ENTREE"), amount("500"), 1,
                      QStringLiteral("Alimentation")});
    // Stored last but numbered below the row before it, so that highest + 1 (8) and last + 1 (4)
    // give different answers.
    append(store::reg{3, kRuleTestDay.addDays(-2), QStringLiteral("SORTIE"), amount("20"), 1,
                      QStringLiteral("Frais")});
    append(store::crdfrn{4, kRuleTestDay.addDays(-9), QStringLiteral("CREDIT"), amount("10"),
                         QStringLiteral("F9"), QStringLiteral("Report Crédit")});
    // The client ledger stands at 11 and the supplier one at 4, so a number taken from the wrong
    // ledger would show.
    append(store::crdcln{11, kRuleTestDay.addDays(-9), QStringLiteral("CREDIT"), amount("10"),
                         QStringLiteral("C9"), QStringLiteral("Report Crédit")});
  }

  template <class Row>
  void append(const Row& row) {
    // Each row is written in a write of its own, so the rows are stored in the order of the calls.
    db().write([&] { db().open<Row>().append(row); });
  }
  template <class Row>
  std::vector<Row> rows() {
    return db().open<Row>().select();
  }

  // 1000 paid 300 cash on account 2, a cheque of 450, 250 left on credit.
  store::PaymentPosting split(MoneyDirection direction, const char* party) {
    // The credit is not set anywhere: posting has to work it out as 1000 - 300 - 450 = 250.
    store::PaymentPosting p;
    p.direction = direction;
    p.document = 42;
    p.party = QString::fromLatin1(party);
    p.total = amount("1000");
    p.advance = amount("300");
    p.cashAccount = 2;
    p.cheque = amount("450");
    p.chequeNumber = QStringLiteral("CHQ 0012");
    p.debitDate = QDate(2026, 4, 30);
    p.bankAccount = 5;
    return p;
  }

  void post(const store::PaymentPosting& p) {
    // postPayment is called inside a write opened by the caller, which puts the rows of one
    // payment in the same write.
    db().write([&] { store::postPayment(db(), p); });
  }
};

TEST_F(PostPayment, MoneyOutWritesCashOutSupplierChequeAndSupplierCredit) {
  post(split(MoneyDirection::Out, "F1"));

  const auto cash = rows<store::reg>();
  ASSERT_EQ(cash.size(), 3u);
  EXPECT_EQ(cash[2].num, 8);  // highest + 1, not last + 1
  // split gives no posting date, yet the rows must carry the test's day.
  EXPECT_EQ(cash[2].date, kRuleTestDay);
  EXPECT_EQ(cash[2].op, "SORTIE");
  EXPECT_EQ(cash[2].mont, amount("300"));
  EXPECT_EQ(cash[2].id_cpt, 2);
  // advanceText was left unset, so this is the default label, completed with the document's
  // number.
  EXPECT_EQ(cash[2].lib, "Avance sur la facture N°: 42");

  const auto cheques = rows<store::chfrn>();
  ASSERT_EQ(cheques.size(), 1u);
  EXPECT_EQ(cheques[0].num_chfrn, "CHQ 0012");
  EXPECT_EQ(cheques[0].date, kRuleTestDay);
  EXPECT_EQ(cheques[0].mont_chfrn, amount("450"));
  EXPECT_EQ(cheques[0].dtdb_chfrn, QDate(2026, 4, 30));
  EXPECT_TRUE(cheques[0].dtok_chfrn.isNull()) << "pending";
  EXPECT_EQ(cheques[0].id_frn, "F1");
  EXPECT_EQ(cheques[0].obs, "Chèque sur la facture N°: 42");
  EXPECT_EQ(cheques[0].id_cpt, 5);

  const auto credits = rows<store::crdfrn>();
  ASSERT_EQ(credits.size(), 2u);
  // The supplier ledger's own highest, 4, plus 1; the 11 of the client ledger plays no part.
  EXPECT_EQ(credits[1].num, 5);
  EXPECT_EQ(credits[1].date, kRuleTestDay);
  EXPECT_EQ(credits[1].op, "CREDIT");
  EXPECT_EQ(credits[1].mont, amount("250"));
  EXPECT_EQ(credits[1].id_frn, "F1");
  EXPECT_EQ(credits[1].obs, "Reste sur la facture N°: 42");

  EXPECT_TRUE(rows<store::chcln>().empty());
  // The one row left is the fixture's own.
  EXPECT_EQ(rows<store::crdcln>().size(), 1u);
}

// The mirror of the test above: the same amounts must land in the client tables, and the supplier
// ones stay as they were.
TEST_F(PostPayment, MoneyInWritesCashInClientChequeAndClientCredit) {
  post(split(MoneyDirection::In, "C1"));

  const auto cash = rows<store::reg>();
  ASSERT_EQ(cash.size(), 3u);
  EXPECT_EQ(cash[2].num, 8);
  EXPECT_EQ(cash[2].date, kRuleTestDay);
  EXPECT_EQ(cash[2].op, "ENTREE");
  EXPECT_EQ(cash[2].mont, amount("300"));
  EXPECT_EQ(cash[2].id_cpt, 2);
  EXPECT_EQ(cash[2].lib, "Avance sur la facture N°: 42");

  const auto cheques = rows<store::chcln>();
  ASSERT_EQ(cheques.size(), 1u);
  EXPECT_EQ(cheques[0].num_chcln, "CHQ 0012");
  EXPECT_EQ(cheques[0].date, kRuleTestDay);
  EXPECT_EQ(cheques[0].mont_chcln, amount("450"));
  EXPECT_EQ(cheques[0].dtdb_chcln, QDate(2026, 4, 30));
  EXPECT_TRUE(cheques[0].dtok_chcln.isNull()) << "pending";
  EXPECT_EQ(cheques[0].id_cln, "C1");
  EXPECT_EQ(cheques[0].obs, "Chèque sur la facture N°: 42");

  const auto credits = rows<store::crdcln>();
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_EQ(credits[1].num, 12);
  EXPECT_EQ(credits[1].date, kRuleTestDay);
  EXPECT_EQ(credits[1].op, "CREDIT");
  EXPECT_EQ(credits[1].mont, amount("250"));
  EXPECT_EQ(credits[1].id_cln, "C1");
  EXPECT_EQ(credits[1].obs, "Reste sur la facture N°: 42");

  EXPECT_TRUE(rows<store::chfrn>().empty());
  EXPECT_EQ(rows<store::crdfrn>().size(), 1u);
}

// Each part of the split is written only when above 0; the rest is what the other two leave.
TEST_F(PostPayment, WritesOnlyThePartsAboveZero) {
  struct Case {
    const char* what;
    const char* advance;
    const char* cheque;
    size_t cash, cheques, credits;
  };
  // The total stays 1000 throughout. With 400 and 600 nothing is left, so no credit row may
  // appear; with a cheque of 100 alone, 900 goes on credit.
  const Case cases[] = {
      {"all on credit", "0", "0", 0, 0, 1},
      {"all in cash", "1000", "0", 1, 0, 0},
      {"cash and cheque, nothing left", "400", "600", 1, 1, 0},
      {"cheque and credit", "0", "100", 0, 1, 1},
  };
  for (const auto& c : cases) {
    for (const auto direction : {MoneyDirection::In, MoneyDirection::Out}) {
      auto p = split(direction, "P");
      p.advance = amount(c.advance);
      p.cheque = amount(c.cheque);
      // Rows pile up over the eight postings of this test, so each check compares the counts
      // before and after.
      const size_t cashBefore = rows<store::reg>().size();
      // Adding up both sides lets one expected count serve both directions. It does not tell which
      // side was written: the two tests above do.
      const size_t chequesBefore = rows<store::chcln>().size() + rows<store::chfrn>().size();
      const size_t creditsBefore = rows<store::crdcln>().size() + rows<store::crdfrn>().size();
      post(p);
      EXPECT_EQ(rows<store::reg>().size() - cashBefore, c.cash) << c.what;
      EXPECT_EQ(rows<store::chcln>().size() + rows<store::chfrn>().size() - chequesBefore,
                c.cheques)
          << c.what;
      EXPECT_EQ(rows<store::crdcln>().size() + rows<store::crdfrn>().size() - creditsBefore,
                c.credits)
          << c.what;
    }
  }
}

TEST_F(PostPayment, CashLabelAndNumberingAreTheWritersChoice) {
  auto p = split(MoneyDirection::In, "C1");
  p.advance = p.total;
  // With the whole total in cash and no cheque, the rest is 0 and only the cash row matters here.
  p.cheque = Decimal();
  p.advanceText = QStringLiteral("Paiement de la facture N°: 42");
  // Numbering from the last row can give a number below the highest one, here 4 while 7 is in the
  // book.
  p.cashNumbering = store::Numbering::LastRow;
  post(p);
  const auto cash = rows<store::reg>();
  ASSERT_EQ(cash.size(), 3u);
  EXPECT_EQ(cash[2].num, 4);  // last row's 3 + 1
  EXPECT_EQ(cash[2].lib, "Paiement de la facture N°: 42");
}

// A payment's account is found by its name, trimmed, and must be of the kind the payment asks.
TEST_F(PostPayment, APaymentsAccountIsTheFirstOfItsNameWhenOfTheKindAsked) {
  append(store::cpt{1, QStringLiteral("BMCE"), QStringLiteral("BANQUE")});
  append(store::cpt{2, QStringLiteral("CAISSE"), QStringLiteral("NUMERAIRE")});
  // A second CAISSE, of the other kind: a search on name and kind together would find it, while
  // the rule looks at the first of that name and then checks its kind.
  append(store::cpt{3, QStringLiteral("CAISSE"), QStringLiteral("BANQUE")});
  // An account without a name does exist, so the blank look-up below fails by rule and not for
  // want of a match.
  append(store::cpt{4, QString(), QStringLiteral("NUMERAIRE")});
  const auto accounts = db().open<store::cpt>();
  const struct {
    const char* name;
    const char* kind;
    std::optional<qint64> found;
  } cases[] = {
      {" CAISSE ", "NUMERAIRE", 2},        // trimmed
      {"CAISSE", "BANQUE", std::nullopt},  // the first CAISSE is a cash account
      {"BMCE", "BANQUE", 1},
      {"caisse", "NUMERAIRE", std::nullopt},  // case counts
      {"", "NUMERAIRE", std::nullopt},        // a blank name names no account
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        store::accountOfKind(accounts, QString::fromLatin1(c.name), QString::fromLatin1(c.kind)),
        c.found)
        << c.name << " " << c.kind;
  }
}

}  // namespace
