/*
 * Checks how credits and cheques of clients and suppliers are paid, settled, listed and opened. A
 * payment touches several tables at once: the cash book (reg), the party's ledger (crdcln or
 * crdfrn), its cheques (chcln or chfrn) and the action log (esp). The tests therefore read the
 * last row of each after a success, and count rows after a refusal to show that nothing was
 * written. The store functions return an empty result on success and a refusal with its text
 * otherwise, hence ASSERT_FALSE on the calls that must work.
 */
#include <gtest/gtest.h>

#include "tests/treasury/treasury_fixture.h"
#include "treasury/cheque_store.h"
#include "treasury/credit_store.h"

namespace {

using treasury::Party;
using treasury_tests::d;
using treasury_tests::kToday;

// Starting state: C1 owes 1500 - 500 = 1000, C2 owes nothing, supplier F1 is owed 900 and cash
// account 1 holds 200. Many expected amounts and row numbers below follow from these rows, so one
// more row here shifts them.
class CreditStore : public treasury_tests::TreasuryTest {
 protected:
  CreditStore() {
    client("C1", "GARAGE ATLAS");
    client("C2", "GARAGE ATLAS");  // the same name: the row chosen is the row paid
    ledger("C1", "CREDIT", "1500");
    ledger("C1", "PAYEE", "500");
    money(1, "ENTREE", d("200"));
    supplierLedger("F1", "CREDIT", "900");
  }
  void client(const char* id, const char* name) { data_.append("cln", store::cln{id, name, ""}); }
  void ledger(const char* id, const char* op, const char* amount) {
    // Numbers a row from the count of rows, which stays unique only as long as no test deletes
    // ledger rows.
    const auto n = static_cast<qint64>(rows<store::crdcln>("crdcln").size()) + 1;
    data_.append("crdcln", store::crdcln{n, kToday.addDays(-30), op, d(amount), id, ""});
  }
  void supplierLedger(const char* id, const char* op, const char* amount) {
    const auto n = static_cast<qint64>(rows<store::crdfrn>("crdfrn").size()) + 1;
    data_.append("crdfrn", store::crdfrn{n, kToday.addDays(-30), op, d(amount), id, ""});
  }
  // Builds an entry whose other fields are valid, so a test varies only the amounts and the party,
  // or alters one field afterwards. The total is not computed from cash and cheque, which lets a
  // test pass a split that does not add up. The bank account matters for a supplier's cheque; a
  // client's is stored without one.
  treasury::CreditPayment pay(Party party, const char* id, const char* amount, const char* cash,
                              const char* cheque) {
    treasury::CreditPayment p;
    p.party = party;
    p.partyId = id;
    p.payment.total = d(amount);
    p.payment.advance = d(cash);
    p.payment.cashAccount = "CAISSE";
    p.payment.cheque = d(cheque);
    p.payment.chequeNumber = "7788";
    p.payment.debitDate = kToday.addDays(10);
    p.payment.bankAccount = "CIH";
    p.remark = "solde mars";
    return p;
  }
};

TEST_F(CreditStore, AClientPaysUpToWhatHeOwes) {
  EXPECT_EQ(treasury::outstandingCredit(data_.db(), Party::Client, "C1"), d("1000"));
  // The split adds up (300 + 700.01), so the only ground for refusal is the cent above the 1000
  // owed.
  const auto above = treasury::storeCreditPayment(
      data_.db(), pay(Party::Client, "C1", "1000.01", "300", "700.01"));
  ASSERT_TRUE(above);
  EXPECT_EQ(above->text, QStringLiteral("Montant non valide"));

  ASSERT_FALSE(
      treasury::storeCreditPayment(data_.db(), pay(Party::Client, "C1", "1000", "300", "700")));
  const auto cash = rows<store::reg>("reg").back();
  // The fixture holds one cash book row and two client ledger rows, so the new ones are numbered 2
  // here and 3 in the ledger.
  EXPECT_EQ(cash.num, 2);
  EXPECT_EQ(cash.date, kToday);
  EXPECT_EQ(cash.op, "ENTREE");
  EXPECT_EQ(cash.mont, d("300"));
  EXPECT_EQ(cash.id_cpt, 1);
  EXPECT_EQ(cash.lib, QStringLiteral("Payé crédit par  : GARAGE ATLAS"));
  const auto paid = rows<store::crdcln>("crdcln").back();
  EXPECT_EQ(paid.num, 3);
  EXPECT_EQ(paid.date, kToday);
  EXPECT_EQ(paid.op, "PAYEE");
  // The ledger takes the whole 1000 at once, although 700 of it is a cheque not yet cashed; the
  // cash book above took only the 300.
  EXPECT_EQ(paid.mont, d("1000"));
  EXPECT_EQ(paid.id_cln, "C1");
  EXPECT_EQ(paid.obs, "solde mars");
  const auto cheques = rows<store::chcln>("chcln");
  ASSERT_EQ(cheques.size(), 1u);
  EXPECT_EQ(cheques[0].num_chcln, "7788");
  EXPECT_EQ(cheques[0].date, kToday);
  EXPECT_EQ(cheques[0].mont_chcln, d("700"));
  EXPECT_EQ(cheques[0].dtdb_chcln, kToday.addDays(10));
  // A null date here marks the cheque as still pending.
  EXPECT_TRUE(cheques[0].dtok_chcln.isNull());
  EXPECT_EQ(cheques[0].id_cln, "C1");
  EXPECT_EQ(cheques[0].obs, QStringLiteral("Chèque contre crédit"));
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Crédit client : GARAGE ATLAS"));
  EXPECT_EQ(treasury::outstandingCredit(data_.db(), Party::Client, "C1"), d("0"));
  // Nothing is owed any more, nor was by the other client of that name.
  EXPECT_TRUE(treasury::storeCreditPayment(data_.db(), pay(Party::Client, "C1", "1", "1", "0")));
  EXPECT_TRUE(treasury::storeCreditPayment(data_.db(), pay(Party::Client, "C2", "1", "1", "0")));
}

TEST_F(CreditStore, TheWholeAmountInCashStoresNoCheque) {
  ASSERT_FALSE(
      treasury::storeCreditPayment(data_.db(), pay(Party::Client, "C1", "1000", "1000", "0")));
  EXPECT_TRUE(rows<store::chcln>("chcln").empty());
  EXPECT_EQ(rows<store::reg>("reg").back().mont, d("1000"));
  EXPECT_EQ(rows<store::crdcln>("crdcln").back().mont, d("1000"));
}

TEST_F(CreditStore, ASplitThatDoesNotAddUpIsRefused) {
  // A cheque must fall due after today, so a debit date equal to kToday is already too early.
  auto late = pay(Party::Client, "C1", "100", "0", "100");
  late.payment.debitDate = kToday;
  // BMCE is a bank account, and the cash part of a payment cannot go there.
  auto noAccount = pay(Party::Client, "C1", "100", "100", "0");
  noAccount.payment.cashAccount = "BMCE";
  struct Case {
    const char* what;
    treasury::CreditPayment entry;
    QString text;
  } cases[] = {
      {"cheque short of the rest", pay(Party::Client, "C1", "1000", "0", "600"),
       treasury::kBadAmount},
      {"more than the amount", pay(Party::Client, "C1", "100", "100", "1"), treasury::kBadAmount},
      {"negative cash", pay(Party::Client, "C1", "100", "-1", "101"), treasury::kBadAmount},
      {"no amount", pay(Party::Client, "C1", "0", "0", "0"), treasury::kAboveCredit},
      {"debit today", late, treasury::kBadDate},
      {"cash on a bank", noAccount, QString()},
      {"no client", pay(Party::Client, "", "100", "100", "0"), QString()},
      {"placeholder supplier", pay(Party::Supplier, "", "100", "100", "0"), QString()},
  };
  // The negative cash case does add up (-1 + 101 = 100), so the sign needs a check of its own. A
  // zero amount gets the text for exceeding the credit, not the one for a bad amount. Where a case
  // holds no text, only the refusal itself is checked.
  for (const Case& c : cases) {
    const auto refused = treasury::storeCreditPayment(data_.db(), c.entry);
    ASSERT_TRUE(refused) << c.what;
    if (!c.text.isEmpty()) {
      EXPECT_EQ(refused->text, c.text) << c.what;
    }
  }
  // The counts are those of the fixture: eight refusals have left no row in the ledger, the cash
  // book or the log.
  EXPECT_EQ(rows<store::crdcln>("crdcln").size(), 2u);
  EXPECT_EQ(rows<store::reg>("reg").size(), 1u);
  EXPECT_TRUE(rows<store::esp>("esp").empty());
}

TEST_F(CreditStore, ASupplierIsPaidFromTheCashAccountsBalanceAndTheChequeCarriesItsBank) {
  // 200.01 + 699.99 is exactly the 900 owed, so what stops it is the cash account, which holds
  // 200.
  const auto refused = treasury::storeCreditPayment(
      data_.db(), pay(Party::Supplier, "F1", "900", "200.01", "699.99"));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, store::kNoFundsOnAccount);

  // Spending the balance down to zero is allowed. The 700 by cheque is not held against the bank
  // account, which has no cash book row here; funds are checked when the cheque is settled.
  ASSERT_FALSE(
      treasury::storeCreditPayment(data_.db(), pay(Party::Supplier, "F1", "900", "200", "700")));
  const auto cash = rows<store::reg>("reg").back();
  EXPECT_EQ(cash.op, "SORTIE");
  EXPECT_EQ(cash.lib, QStringLiteral("Payé crédit par  : ALPHA"));
  const auto cheque = rows<store::chfrn>("chfrn").at(0);
  // The cheque stores the id of the account named CIH, and its settlement later draws on that
  // account.
  EXPECT_EQ(cheque.id_cpt, 4);
  EXPECT_EQ(cheque.id_frn, "F1");
  EXPECT_EQ(cheque.mont_chfrn, d("700"));
  EXPECT_EQ(cheque.obs, QStringLiteral("Chèque contre crédit"));
  const auto statement = treasury::ledgerOf(data_.db(), Party::Supplier, "F1");
  ASSERT_EQ(statement.size(), 2u);
  EXPECT_EQ(statement[1].op, "PAYEE");
  EXPECT_EQ(statement[1].obs, "solde mars");
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Crédit fournisseur : ALPHA"));
}

// Adds cheques to the credit fixture. Client C1 has two pending cheques with the same number, 500,
// but different amounts, so a lookup by number alone would settle the wrong one or both. Supplier
// F1 has one of 800 on account 2, which receives exactly 800.
class ChequeStore : public CreditStore {
 protected:
  ChequeStore() {
    data_.append("chcln", store::chcln{"500",
                                       kToday.addDays(-3),
                                       d("500"),
                                       kToday.addDays(2),
                                       {},
                                       "C1",
                                       "Chèque sur la facture N°: 12"});
    data_.append(
        "chcln",
        store::chcln{"500", kToday.addDays(-3), d("40"), kToday.addDays(2), {}, "C1", "autre"});
    money(2, "ENTREE", d("800"));
    data_.append("chfrn", store::chfrn{"900",
                                       kToday.addDays(-3),
                                       d("800"),
                                       kToday.addDays(1),
                                       {},
                                       "F1",
                                       "Chèque sur la facture N°: 3",
                                       2});
  }
};

TEST_F(ChequeStore, CashesOnlyTheRowChosenIntoTheAccountChosen) {
  auto pending = treasury::pendingCheques(data_.db(), Party::Client, "C1");
  ASSERT_EQ(pending.size(), 2u);
  const QDate lastWeek = kToday.addDays(-7);
  // Two dates are at work: the cash book row takes today's date, while the cheque keeps the
  // settlement date given, here a week back.
  ASSERT_FALSE(
      treasury::storeChequeSettlement(data_.db(), {Party::Client, pending[0], "BMCE", lastWeek}));
  const auto row = rows<store::reg>("reg").back();
  EXPECT_EQ(row.date, kToday);
  EXPECT_EQ(row.op, "ENTREE");
  EXPECT_EQ(row.mont, d("500"));
  EXPECT_EQ(row.id_cpt, 2);
  EXPECT_EQ(row.lib, QStringLiteral("Débit Chèque N°   : 500 De: GARAGE ATLAS"));
  const auto cheques = rows<store::chcln>("chcln");
  EXPECT_EQ(cheques[0].dtok_chcln, lastWeek);
  EXPECT_EQ(cheques[0].obs, QStringLiteral("Chèque sur la facture N°: 12"));
  EXPECT_TRUE(cheques[1].dtok_chcln.isNull());  // same number, another cheque
  EXPECT_EQ(rows<store::esp>("esp").back().action,
            QStringLiteral("débiter chèque client : GARAGE ATLAS"));
  pending = treasury::pendingCheques(data_.db(), Party::Client, "C1");
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].amount, d("40"));
  // Settled once: listed before, refused after.
  EXPECT_TRUE(treasury::storeChequeSettlement(
      data_.db(), {Party::Client, treasury::PendingCheque{0, "500", d("500"), {}, 0, "C1", {}},
                   "BMCE", kToday}));
  // This cheque is still pending, so the missing date alone causes the refusal.
  EXPECT_EQ(
      treasury::storeChequeSettlement(data_.db(), {Party::Client, pending[0], "BMCE", QDate()})
          ->text,
      treasury::kBadDate);
}

TEST_F(ChequeStore, ASupplierChequeIsDebitedFromItsBankAtExactlyTheBalance) {
  auto pending = treasury::pendingCheques(data_.db(), Party::Supplier, "F1");
  ASSERT_EQ(pending.size(), 1u);
  // Leaves 799.99 on account 2, one cent short of the 800 cheque.
  money(2, "SORTIE", d("0.01"));
  const auto before = rows<store::reg>("reg").size();
  EXPECT_EQ(
      treasury::storeChequeSettlement(data_.db(), {Party::Supplier, pending[0], "", kToday})->text,
      store::kNoFundsOnAccount);
  EXPECT_EQ(rows<store::reg>("reg").size(), before);
  EXPECT_TRUE(rows<store::chfrn>("chfrn")[0].dtok_chfrn.isNull());

  money(2, "ENTREE", d("0.01"));
  // The account name is left blank because a supplier's cheque is drawn on the account stored with
  // it. The earlier refusal changed nothing, so the same pending entry can be used again.
  ASSERT_FALSE(
      treasury::storeChequeSettlement(data_.db(), {Party::Supplier, pending[0], "", kToday}));
  const auto row = rows<store::reg>("reg").back();
  EXPECT_EQ(row.op, "SORTIE");
  EXPECT_EQ(row.id_cpt, 2);
  EXPECT_EQ(row.lib, QStringLiteral("Débit Chèque N°   : 900 Pour: ALPHA"));
  EXPECT_EQ(store::accountBalance(data_.db().open<store::reg>(), 2), d("0"));
  EXPECT_EQ(rows<store::chfrn>("chfrn")[0].dtok_chfrn, kToday);
  EXPECT_EQ(rows<store::esp>("esp").back().action,
            QStringLiteral("débiter chèque fournisseur : ALPHA"));
}

TEST_F(ChequeStore, OnlyThePlaceholderSuppliersGo) {
  supplier("", "NOUVEAU");
  supplier("F7", "NOUVEAU");  // a real supplier of that name
  // Placeholders are told by their empty id, not by the name: F7 is also called NOUVEAU and stays.
  treasury::removePlaceholderSuppliers(data_.db());
  const auto suppliers = rows<store::frn>("frn");
  ASSERT_EQ(suppliers.size(), 2u);
  EXPECT_EQ(suppliers[0].id_frn, "F1");
  EXPECT_EQ(suppliers[1].id_frn, "F7");
}

TEST_F(ChequeStore, ListsTheCreditOfEveryPartyAndThePendingCheques) {
  client("C3", "UN NOM DE CLIENT BIEN PLUS LONG QUE VINGT");
  supplierLedger("F1", "PAYEE", "1000");
  data_.append("chcln",
               store::chcln{"1", kToday, d("5"), kToday.addDays(1), kToday, "C1", ""});  // settled
  data_.append(
      "chcln",
      store::chcln{"2", kToday, d("6"), kToday.addDays(1), {}, "C9", ""});  // unknown client
  const auto credits = treasury::creditList(data_.db(), Party::Client);
  // A client who owes nothing is listed too, with zero; C2 is the second entry.
  ASSERT_EQ(credits.size(), 3u);
  EXPECT_EQ(credits[0].amount, d("1000"));
  EXPECT_EQ(credits[1].amount, d("0"));
  // Names are cut to 20 characters in this list.
  EXPECT_EQ(credits[2].name, QStringLiteral("UN NOM DE CLIENT BIE"));
  const auto owed = treasury::creditList(data_.db(), Party::Supplier);
  ASSERT_EQ(owed.size(), 2u);  // the placeholder row is listed too
  // 900 - 1000: a supplier paid too much shows a negative amount, not zero.
  EXPECT_EQ(owed[0].amount, d("-100"));
  // Four client cheques are stored, but the settled one and the one of unknown client C9 are left
  // out.
  const auto cheques = treasury::pendingChequeList(data_.db(), Party::Client);
  ASSERT_EQ(cheques.size(), 2u);
  EXPECT_EQ(cheques[0].partyName, "GARAGE ATLAS");
  EXPECT_EQ(cheques[1].amount, d("40"));
  EXPECT_EQ(treasury::pendingChequeList(data_.db(), Party::Supplier).size(), 1u);
}

TEST_F(CreditStore, AnOpeningCreditOnlyBeforeAnyLedgerRow) {
  client("C3", "NEUF");
  // C1 already has ledger rows, and one such row is enough to close the way to an opening credit.
  const auto taken = treasury::storeOpeningCredit(data_.db(), Party::Client, "C1", d("10"));
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->title, "Information");
  EXPECT_EQ(taken->text, QStringLiteral("Report déja entré"));
  // The refused zero must leave no row, or the real opening credit on the next line would be
  // refused as a second one.
  EXPECT_TRUE(treasury::storeOpeningCredit(data_.db(), Party::Client, "C3", d("0")));
  ASSERT_FALSE(treasury::storeOpeningCredit(data_.db(), Party::Client, "C3", d("2500")));
  const auto row = rows<store::crdcln>("crdcln").back();
  // Numbers run through the whole table, not per client: this is the first row of C3 but the third
  // of the ledger.
  EXPECT_EQ(row.num, 3);
  EXPECT_EQ(row.op, "CREDIT");
  EXPECT_EQ(row.mont, d("2500"));
  EXPECT_EQ(row.obs, QStringLiteral("Report Crédit"));
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Report Crédit client : NEUF"));
  EXPECT_EQ(treasury::outstandingCredit(data_.db(), Party::Client, "C3"), d("2500"));
  EXPECT_TRUE(treasury::storeOpeningCredit(data_.db(), Party::Client, "C3", d("1")));
  // A supplier's zero is refused as a client's is: it would block the real opening for ever.
  supplier("F2", "BETA");
  EXPECT_TRUE(treasury::storeOpeningCredit(data_.db(), Party::Supplier, "F2", d("0")));
  ASSERT_FALSE(treasury::storeOpeningCredit(data_.db(), Party::Supplier, "F2", d("40")));
  EXPECT_EQ(rows<store::crdfrn>("crdfrn").back().obs, QStringLiteral("Report Crédit fournisseur"));
  // An opening credit moves no money, so the cash book keeps its single fixture row.
  EXPECT_TRUE(rows<store::reg>("reg").size() == 1u);
}

TEST_F(CreditStore, AnOpeningChequeEnteredTwiceIsStoredTwice) {
  treasury::OpeningCheque c{Party::Client, "C2", d("300"), "A-1", kToday, ""};
  EXPECT_EQ(treasury::storeOpeningCheque(data_.db(), c)->text, treasury::kBadDate);
  c.debitDate = kToday.addDays(1);
  // Neither the number nor an identical row is checked: two equal entries become two cheques and
  // two log rows.
  ASSERT_FALSE(treasury::storeOpeningCheque(data_.db(), c));
  ASSERT_FALSE(treasury::storeOpeningCheque(data_.db(), c));
  const auto cheques = rows<store::chcln>("chcln");
  ASSERT_EQ(cheques.size(), 2u);
  EXPECT_EQ(cheques[1].id_cln, "C2");
  EXPECT_EQ(cheques[1].obs, QStringLiteral("Report"));
  EXPECT_EQ(rows<store::esp>("esp").back().action,
            QStringLiteral("Report Chèque client : GARAGE ATLAS"));
  c.amount = d("0");
  EXPECT_TRUE(treasury::storeOpeningCheque(data_.db(), c));
  // Still two, one for each stored cheque: the zero amount was refused before anything was logged.
  EXPECT_EQ(rows<store::esp>("esp").size(), 2u);

  // A supplier's opening cheque names its bank, stored as account id 2, since the later settlement
  // needs it.
  treasury::OpeningCheque s{Party::Supplier, "F1", d("90"), "S-1", kToday.addDays(3), "BMCE"};
  ASSERT_FALSE(treasury::storeOpeningCheque(data_.db(), s));
  const auto given = rows<store::chfrn>("chfrn").back();
  EXPECT_EQ(given.id_cpt, 2);
  EXPECT_EQ(given.obs, QStringLiteral("Report Chèque Fournisseur"));
  EXPECT_EQ(rows<store::esp>("esp").back().action,
            QStringLiteral("Report Chèque Fournisseur : ALPHA"));
  // None of the three opening cheques touched the cash book; that happens only at settlement.
  EXPECT_EQ(rows<store::reg>("reg").size(), 1u);
}

}  // namespace
