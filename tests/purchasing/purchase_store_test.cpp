#include <gtest/gtest.h>

#include "purchasing/purchase_store.h"
#include "store/error.h"
#include "tests/purchasing/purchase_fixture.h"

namespace {

using purchasing::PurchaseEntry;
using purchasing::storePurchase;
using purchasing_tests::kToday;
using store::Decimal;

// The text must be a valid number, because the parse result is used without a check. It serves for
// amounts with cents, which Decimal's whole number form cannot give.
Decimal amount(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

class StorePurchase : public purchasing_tests::PurchaseRulesTest {
 protected:
  // 3 × 100 at 10 % (270) and 2 × 50 (100), fees 30: a total of 400 from ALPHA into MAGASIN.
  PurchaseEntry entry() {
    PurchaseEntry e;
    e.supplierId = QStringLiteral("F1");
    e.supplierName = QStringLiteral("ALPHA");
    // The spaces around the name must not prevent the depot from being found; the header is
    // expected to carry its identifier 1.
    e.depotName = QStringLiteral(" MAGASIN ");
    e.documentNumber = 4521;
    e.documentDate = QDate(2026, 3, 2);
    e.lines = {{QStringLiteral("FLT-1"), 3, Decimal(100), Decimal(10)},
               {QStringLiteral("PLQ-2"), 2, Decimal(50), Decimal(0)}};
    e.fees = Decimal(30);
    e.payment.total = Decimal(400);
    return e;
  }

  // An account is named just for the parts above zero, so an entry without advance or cheque also
  // shows that no account is needed for it. Cheque number and debit date are filled in either way,
  // and must not produce a cheque row when the amount is 0.
  void payBy(PurchaseEntry& e, const Decimal& advance, const Decimal& cheque) {
    e.payment.advance = advance;
    e.payment.cashAccount = advance > 0 ? QStringLiteral("CAISSE") : QString();
    e.payment.cheque = cheque;
    e.payment.chequeNumber = QStringLiteral("CH-778");
    e.payment.debitDate = kToday.addDays(20);
    e.payment.bankAccount = cheque > 0 ? QStringLiteral("BMCE") : QString();
  }

  // Empties the documents and ledgers between the cases of one test; the cash account keeps
  // its 1000.
  void resetDocuments() {
    data_.db().write([&] {
      for (const char* t : {"acht", "detacht", "stk", "chfrn", "crdfrn", "esp"}) {
        data_.db().openRecords(QString::fromLatin1(t)).clear();
      }
      data_.db().open<store::reg>().deleteWhere(store::where(&store::reg::op, "SORTIE"));
    });
  }

  // Ten parts at 100 and the given fees.
  static void thousandAnd(PurchaseEntry& e, const Decimal& fees) {
    // The lines come to exactly the 1000 held by the cash account, so the fees alone decide
    // whether an advance of the full total exceeds it.
    e.lines = {{QStringLiteral("BGE-3"), 10, Decimal(100), Decimal(0)}};
    e.fees = fees;
    e.payment.total = Decimal(1000) + fees;
  }

  // The cash book counts as untouched with one row, the funding put there before the test.
  bool nothingWritten() {
    return rows<store::acht>("acht").empty() && rows<store::detacht>("detacht").empty() &&
           rows<store::stk>("stk").empty() && rows<store::reg>("reg").size() == 1 &&
           rows<store::chfrn>("chfrn").empty() && rows<store::crdfrn>("crdfrn").empty() &&
           rows<store::esp>("esp").empty();
  }
};

TEST_F(StorePurchase, WritesEveryRowOfAPurchaseWithAdvanceChequeAndRest) {
  // Earlier rows set the numbering: purchase 11 and credit row 3 exist already.
  store::acht earlier;
  // New numbers follow the highest one present, so this purchase becomes 12 and its credit row 4.
  earlier.num_acht = 11;
  data_.append(QStringLiteral("acht"), earlier);
  store::crdfrn credit;
  credit.num = 3;
  data_.append(QStringLiteral("crdfrn"), credit);

  PurchaseEntry e = entry();
  e.picture = QStringLiteral("/scans/alpha 4521.png");
  // 150 in cash and 200 by cheque leave 400 - 350 = 50 for the supplier's credit.
  payBy(e, Decimal(150), Decimal(200));
  const auto outcome = storePurchase(data_.db(), e);
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  EXPECT_EQ(outcome.number, 12);

  const auto headers = rows<store::acht>("acht");
  // The earlier header is still the first row, so the new one is read at index 1.
  ASSERT_EQ(headers.size(), 2u);
  const store::acht& h = headers[1];
  EXPECT_EQ(h.num_acht, 12);
  EXPECT_EQ(h.date_acht, kToday);
  EXPECT_EQ(h.id_frn, QStringLiteral("F1"));
  EXPECT_EQ(h.id_dpt, 1);
  EXPECT_EQ(h.frs_acht, Decimal(30));
  EXPECT_EQ(h.mont_acht, Decimal(400));
  // The header records the cash advance alone; the cheque and the rest are found in their own
  // tables.
  EXPECT_EQ(h.av_acht, Decimal(150));
  EXPECT_EQ(h.numf, 4521);
  EXPECT_EQ(h.datef, QDate(2026, 3, 2));
  EXPECT_EQ(h.bl, 0);
  EXPECT_EQ(h.tof, QStringLiteral("/scans/alpha 4521.png"));
  // A new purchase is not cancelled: both the mark and its date start empty.
  EXPECT_EQ(h.ann, QString());
  EXPECT_TRUE(h.date_ann.isNull());

  const auto lines = rows<store::detacht>("detacht");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].num_acht, 12);
  EXPECT_EQ(lines[0].cd_pce, QStringLiteral("FLT-1"));
  EXPECT_EQ(lines[0].qte, 3);
  EXPECT_EQ(lines[0].pu, Decimal(100));
  EXPECT_EQ(lines[0].rem, Decimal(10));
  EXPECT_EQ(lines[1].cd_pce, QStringLiteral("PLQ-2"));
  EXPECT_EQ(lines[1].rem, Decimal(0));

  // The fees never enter the lots: each lot's prices come from its line.
  const auto lots = rows<store::stk>("stk");
  ASSERT_EQ(lots.size(), 2u);
  EXPECT_EQ(lots[0].cd_pce, QStringLiteral("FLT-1"));
  EXPECT_EQ(lots[0].id_dpt, 1);
  EXPECT_EQ(lots[0].qte, 3);
  // The net price, 100 less 10 %, goes to pu and the gross price to pv. The second line has no
  // discount, so both are 50.
  EXPECT_EQ(lots[0].pu, Decimal(90));
  EXPECT_EQ(lots[0].pv, Decimal(100));
  EXPECT_EQ(lots[0].date, kToday);
  EXPECT_EQ(lots[1].pu, Decimal(50));
  EXPECT_EQ(lots[1].pv, Decimal(50));

  const auto cashBook = rows<store::reg>("reg");
  ASSERT_EQ(cashBook.size(), 2u);
  // The funding row holds number 1. The account named CAISSE is stored as identifier 1 and the
  // bank account of the cheque as 2.
  EXPECT_EQ(cashBook[1].num, 2);
  EXPECT_EQ(cashBook[1].date, kToday);
  EXPECT_EQ(cashBook[1].op, QStringLiteral("SORTIE"));
  EXPECT_EQ(cashBook[1].mont, Decimal(150));
  EXPECT_EQ(cashBook[1].id_cpt, 1);
  EXPECT_EQ(cashBook[1].lib, QStringLiteral("Avance sur la facture N°: 12"));

  const auto cheques = rows<store::chfrn>("chfrn");
  ASSERT_EQ(cheques.size(), 1u);
  EXPECT_EQ(cheques[0].num_chfrn, QStringLiteral("CH-778"));
  EXPECT_EQ(cheques[0].date, kToday);
  EXPECT_EQ(cheques[0].mont_chfrn, Decimal(200));
  // The debit date comes from the entry, while the cheque itself is dated today.
  EXPECT_EQ(cheques[0].dtdb_chfrn, kToday.addDays(20));
  EXPECT_TRUE(cheques[0].dtok_chfrn.isNull());
  EXPECT_EQ(cheques[0].id_frn, QStringLiteral("F1"));
  EXPECT_EQ(cheques[0].obs, QStringLiteral("Chèque sur la facture N°: 12"));
  EXPECT_EQ(cheques[0].id_cpt, 2);

  const auto credits = rows<store::crdfrn>("crdfrn");
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_EQ(credits[1].num, 4);
  EXPECT_EQ(credits[1].date, kToday);
  EXPECT_EQ(credits[1].op, QStringLiteral("CREDIT"));
  EXPECT_EQ(credits[1].mont, Decimal(50));
  EXPECT_EQ(credits[1].id_frn, QStringLiteral("F1"));
  EXPECT_EQ(credits[1].obs, QStringLiteral("Reste sur la facture N°: 12"));

  const auto audit = rows<store::esp>("esp");
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0].user, QStringLiteral("COMPTABLE"));
  EXPECT_EQ(audit[0].login, QStringLiteral("amina"));
  EXPECT_EQ(audit[0].date, QDateTime(kToday, QTime(9, 30)));
  EXPECT_EQ(audit[0].action, QStringLiteral("Facture d'achat N°: 12"));
}

TEST_F(StorePurchase, WritesOneMoneyRowPerPartOfTheSplitAboveZero) {
  struct Case {
    const char* name;
    Decimal advance, cheque;
    std::optional<Decimal> credit;
  };
  // The rest is what remains of 400 after advance and cheque, and a rest of 0 writes no credit
  // row. The last case shows that the split is exact to the cent: 400 - 399.99 = 0.01.
  const Case cases[] = {
      {"advance equal to the total", Decimal(400), Decimal(0), std::nullopt},
      {"nothing paid", Decimal(0), Decimal(0), Decimal(400)},
      {"advance and cheque equal to the total", Decimal(100), Decimal(300), std::nullopt},
      {"cheque leaving a cent", Decimal(0), amount("399.99"), amount("0.01")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed in every round, since the rows are counted from a clean start and the advances of
    // earlier rounds would lower the balance.
    resetDocuments();
    PurchaseEntry e = entry();
    payBy(e, c.advance, c.cheque);
    const auto outcome = storePurchase(data_.db(), e);
    ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
    // Written even when there is no advance, as 0.
    EXPECT_EQ(rows<store::acht>("acht")[0].av_acht, c.advance);
    const auto cashBook = rows<store::reg>("reg");
    // One row is the funding; an advance adds a second.
    ASSERT_EQ(cashBook.size(), c.advance > 0 ? 2u : 1u);
    if (c.advance > 0) {
      EXPECT_EQ(cashBook[1].mont, c.advance);
    }
    const auto cheques = rows<store::chfrn>("chfrn");
    ASSERT_EQ(cheques.size(), c.cheque > 0 ? 1u : 0u);
    if (c.cheque > 0) {
      EXPECT_EQ(cheques[0].mont_chfrn, c.cheque);
    }
    const auto credits = rows<store::crdfrn>("crdfrn");
    ASSERT_EQ(credits.size(), c.credit ? 1u : 0u);
    if (c.credit) {
      EXPECT_EQ(credits[0].mont, *c.credit);
    }
    EXPECT_EQ(rows<store::esp>("esp").size(), 1u);
  }
}

TEST_F(StorePurchase, ChecksTheWholeEntryAgainBeforeWriting) {
  struct Case {
    const char* name;
    std::function<void(PurchaseEntry&)> change;
    QString message;  // empty: accepted
  };
  const QString funds = QStringLiteral("   Fonds indisponibles au compte choisi   ");
  const QString badAmount = QStringLiteral("    Montant non valide   ");
  const QString date = QStringLiteral("  Date non valide    ");
  // Each case alters one aspect of the valid entry and keeps the other rules satisfied, so the
  // message shows which rule answered. Limits are tried from both sides where a value may lie
  // exactly on them.
  const Case cases[] = {
      {"advance at the balance",
       [&](PurchaseEntry& e) {
         // Spending the whole balance of 1000 is allowed.
         thousandAnd(e, 0);
         payBy(e, Decimal(1000), 0);
       },
       {}},
      {"advance 0.01 above the balance",
       [&](PurchaseEntry& e) {
         // The fee of 0.01 raises the total together with the advance, so the advance does not
         // exceed the total and the balance is what refuses it.
         thousandAnd(e, amount("0.01"));
         payBy(e, amount("1000.01"), 0);
       },
       funds},
      {"debit date today",
       [&](PurchaseEntry& e) {
         payBy(e, 0, Decimal(100));
         // The debit date must lie after today; the next case shows that one day is enough.
         e.payment.debitDate = kToday;
       },
       date},
      {"debit date tomorrow",
       [&](PurchaseEntry& e) {
         payBy(e, 0, Decimal(100));
         e.payment.debitDate = kToday.addDays(1);
       },
       {}},
      {"cheque without a date",
       [&](PurchaseEntry& e) {
         payBy(e, 0, Decimal(100));
         // A null date is refused with the same message as one that is too early.
         e.payment.debitDate = {};
       },
       date},
      {"advance and cheque above the total",
       [&](PurchaseEntry& e) { payBy(e, Decimal(200), amount("200.01")); }, badAmount},
      {"total that is not lines and fees", [](PurchaseEntry& e) { e.payment.total = Decimal(370); },
       QStringLiteral("Le total de la facture ne correspond plus à ses lignes et frais.")},
      {"no line",
       [](PurchaseEntry& e) {
         e.lines.clear();
         // The fees become the whole total, so the sum still agrees and the missing line is what
         // gets refused.
         e.payment.total = e.fees;
       },
       QStringLiteral("La facture n'a aucune ligne.")},
      {"a line above 9999",
       [](PurchaseEntry& e) {
         e.lines = {{QStringLiteral("BGE-3"), 10000, Decimal(1), Decimal(0)}};
         // 10000 × 1 plus the unchanged fees of 30, again to keep the sum right.
         e.payment.total = Decimal(10030);
       },
       QStringLiteral("La quantité d'une ligne doit être comprise entre 1 et 9999.")},
      {"the placeholder supplier",
       [](PurchaseEntry& e) {
         // An empty identifier counts as no supplier chosen, whatever the name says, and has a
         // message different from that of an unknown identifier.
         e.supplierId.clear();
         e.supplierName = QStringLiteral("NOUVEAU");
       },
       QStringLiteral("Choisissez le fournisseur.")},
      {"a supplier no longer there", [](PurchaseEntry& e) { e.supplierId = QStringLiteral("F9"); },
       QStringLiteral("Ce fournisseur n'existe plus.")},
      {"a depot no longer there", [](PurchaseEntry& e) { e.depotName = QStringLiteral("DEPOT X"); },
       QStringLiteral("Ce dépôt n'existe plus.")},
      {"advance from a bank account",
       [&](PurchaseEntry& e) {
         payBy(e, Decimal(10), 0);
         // The account exists, but an advance has to come from a cash account.
         e.payment.cashAccount = QStringLiteral("BMCE");
       },
       QStringLiteral("Choisissez le compte de l'avance.")},
      {"cheque without a bank account",
       [&](PurchaseEntry& e) {
         payBy(e, 0, Decimal(10));
         // Cleared after payBy(), which names a bank for a cheque above zero.
         e.payment.bankAccount.clear();
       },
       QStringLiteral("Choisissez la banque du chèque.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An accepted case leaves documents and an advance behind, and nothingWritten() would then
    // fail for a later refusal.
    resetDocuments();
    PurchaseEntry e = entry();
    c.change(e);
    const auto outcome = storePurchase(data_.db(), e);
    if (c.message.isEmpty()) {
      EXPECT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
      EXPECT_EQ(rows<store::acht>("acht").size(), 1u);
    } else {
      ASSERT_TRUE(outcome.refusal);
      EXPECT_EQ(outcome.refusal->title, QStringLiteral("Avertissement"));
      EXPECT_EQ(outcome.refusal->text, c.message);
      EXPECT_TRUE(nothingWritten());
    }
  }
}

TEST_F(StorePurchase, TwoGrossPricesAtOneNetPriceEnterOneLot) {
  PurchaseEntry e = entry();
  // Both lines cost 90 net, one as 100 less 10 % and one without discount: 2 × 90 + 3 × 90 = 450.
  e.lines = {{QStringLiteral("FLT-1"), 2, Decimal(100), Decimal(10)},
             {QStringLiteral("FLT-1"), 3, Decimal(90), Decimal(0)}};
  e.fees = Decimal(0);
  e.payment.total = Decimal(450);
  ASSERT_FALSE(storePurchase(data_.db(), e).refusal);
  EXPECT_EQ(rows<store::detacht>("detacht").size(), 2u);
  const auto lots = rows<store::stk>("stk");
  // Lots are matched by net price, so 2 + 3 parts meet in one lot while the lines stay separate.
  // Its pv is 100, not the 90 of the second line.
  ASSERT_EQ(lots.size(), 1u);
  EXPECT_EQ(lots[0].qte, 5);
  EXPECT_EQ(lots[0].pu, Decimal(90));
  EXPECT_EQ(lots[0].pv, Decimal(100));
}

TEST_F(StorePurchase, GoesToTheChosenSupplierNotTheFirstOfItsName) {
  PurchaseEntry e = entry();
  // F2 bears the same name and comes first, so a lookup by name would book the purchase, the
  // cheque and the credit to the wrong supplier.
  e.supplierId = QStringLiteral("F3");
  e.supplierName = QStringLiteral("BETA");
  payBy(e, 0, Decimal(100));
  ASSERT_FALSE(storePurchase(data_.db(), e).refusal);
  EXPECT_EQ(rows<store::acht>("acht")[0].id_frn, QStringLiteral("F3"));
  EXPECT_EQ(rows<store::chfrn>("chfrn")[0].id_frn, QStringLiteral("F3"));
  EXPECT_EQ(rows<store::crdfrn>("crdfrn")[0].id_frn, QStringLiteral("F3"));
}

TEST_F(StorePurchase, ADeliveryNoteDiffersOnlyByItsFlag) {
  PurchaseEntry e = entry();
  e.deliveryNote = true;
  payBy(e, Decimal(100), Decimal(100));
  ASSERT_FALSE(storePurchase(data_.db(), e).refusal);
  EXPECT_EQ(rows<store::acht>("acht")[0].bl, 1);
  // Money moves as for an invoice: an advance of 100, a cheque of 100 and the remaining 200 on
  // credit.
  EXPECT_EQ(rows<store::reg>("reg").size(), 2u);
  EXPECT_EQ(rows<store::chfrn>("chfrn").size(), 1u);
  EXPECT_EQ(rows<store::crdfrn>("crdfrn")[0].mont, Decimal(200));
}

TEST_F(StorePurchase, AFailingWriteLeavesNoRowBehind) {
  PurchaseEntry e = entry();
  payBy(e, Decimal(100), Decimal(100));
  e.payment.chequeNumber = QStringLiteral("123456789012345678901");  // wider than its field
  // The width is not among the checks that give a refusal, so the failure comes from the store as
  // an exception. The advance and the other parts of the entry are valid, and none of their rows
  // may remain.
  EXPECT_THROW(storePurchase(data_.db(), e), store::StoreError);
  EXPECT_TRUE(nothingWritten());
}

}  // namespace
