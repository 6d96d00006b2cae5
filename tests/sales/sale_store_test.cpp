/*
 * Runs storeSale against a small shop database and reads back what it wrote in the sale, line,
 * cash-book, cheque, credit, commission, audit and stock tables. A test takes the standard entry,
 * alters it, sets the payment and stores it; an accepted sale is then checked row by row. A
 * refused one must give its message and leave a snapshot of those tables unchanged. The total in
 * an entry is given, not computed, so a test that changes lines or fees has to set the matching
 * total as well, unless the mismatch is what it tests.
 */
#include <gtest/gtest.h>

#include "sales/sale_rules.h"
#include "sales/sale_store.h"
#include "store/error.h"
#include "store/stock.h"
#include "tests/sales/sale_fixture.h"

namespace {

using sales::SaleEntry;
using sales::storeSale;
using sales_tests::amount;
using sales_tests::kToday;
using store::Decimal;

// Holds the entry builders and the before-and-after comparison used by the tests. The builders
// only fill a SaleEntry; nothing reaches the database until storeSale is called.
class StoreSale : public sales_tests::SaleRulesTest {
 protected:
  // KARIM buys 7 FLT100 at 115 less 10 % (724.50) and 2 PLQ-2 at 57.50 (115) from MAGASIN,
  // fees 10.50: a total of 850, all of it still to split.
  SaleEntry entry() {
    // The first code is typed in lower case on purpose, so that the stored line shows which
    // spelling is kept. No representative is set, so a sale of this entry writes no commission
    // row.
    SaleEntry e;
    e.clientType = QStringLiteral("OFFICIEL");
    e.clientName = QStringLiteral("KARIM");
    e.depotName = QStringLiteral("MAGASIN");
    e.lines = {{QStringLiteral("flt100"), 7, amount("115"), amount("10"), {}},
               {QStringLiteral("PLQ-2"), 2, amount("57.50"), Decimal(0), {}}};
    e.fees = amount("10.50");
    e.payment.total = Decimal(850);
    return e;
  }
  // Splits the total already in the entry between cash and a cheque. What remains is never written
  // down here: the store derives it, as in 850 - 300 - 250 = 300. An account is named only when
  // there is cash. The cheque number and date are filled in even for a cheque of 0, which must
  // produce no cheque row. The date lies 20 days ahead because a cheque dated today is refused.
  static void pay(SaleEntry& e, const char* cash, const char* cheque) {
    e.payment.advance = amount(cash);
    e.payment.cashAccount = e.payment.advance > 0 ? QStringLiteral("CAISSE") : QString();
    e.payment.cheque = amount(cheque);
    e.payment.chequeNumber = QStringLiteral("CH-778");
    e.payment.debitDate = kToday.addDays(20);
  }
  // One line of FLT100 priced so that the total, with fees 10, is the amount given.
  static SaleEntry totalOf(SaleEntry e, const char* total) {
    // The price is the total less the fees, for a quantity of 1: a total of 234.56 gives a price
    // of 224.56. The total therefore agrees with lines and fees, and paying it all in cash leaves
    // no rest. The entry is taken by value, so the caller's own stays as it was, while its client,
    // depot and representative carry over.
    e.lines = {{QStringLiteral("FLT100"), 1, amount(total) - Decimal(10), Decimal(0), {}}};
    e.fees = Decimal(10);
    e.payment.total = amount(total);
    pay(e, total, "0");
    return e;
  }

  // What every table the store writes holds, to show a refusal changed nothing.
  struct Snapshot {
    // Row counts reveal an added row. Stock needs the quantities themselves, because a sale lowers
    // a lot in place and an emptied lot stays in the table with 0.
    std::size_t vnt, detvnt, reg, chcln, crdcln, payrpr, esp;
    std::vector<qint64> lots;
    // Compares the counts and then the lot quantities element by element, so the order of the lots
    // matters too.
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() {
    return {rows<store::vnt>("vnt").size(),       rows<store::detvnt>("detvnt").size(),
            rows<store::reg>("reg").size(),       rows<store::chcln>("chcln").size(),
            rows<store::crdcln>("crdcln").size(), rows<store::payrpr>("payrpr").size(),
            rows<store::esp>("esp").size(),       lotQuantities()};
  }
};

TEST_F(StoreSale, WritesEveryRowOfASaleWithCashChequeAndRest) {
  // Earlier rows set the numbering: sale 4, cash-book row 3 and credit row 7 exist already.
  earlierSale(4, "C2", {});
  // The three numberings are independent, so each table gets a different highest number: the new
  // rows must be 5, 4 and 8, and a number taken from the wrong table would show.
  store::reg cash;
  cash.num = 3;
  cash.op = QStringLiteral("ENTREE");
  cash.mont = Decimal(5);
  cash.id_cpt = 1;
  data_.append(QStringLiteral("reg"), cash);
  store::crdcln credit;
  credit.num = 7;
  data_.append(QStringLiteral("crdcln"), credit);

  SaleEntry e = entry();
  // Leaves 850 - 300 - 250 = 300 as the rest, so one sale exercises cash, cheque and credit
  // together.
  pay(e, "300", "250");
  const auto outcome = storeSale(data_.db(), e);
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  EXPECT_EQ(outcome.number, 5);

  const auto sales = rows<store::vnt>("vnt");
  ASSERT_EQ(sales.size(), 2u);
  // Row 0 is the earlier sale 4; the new sale is appended after it.
  const store::vnt& h = sales[1];
  EXPECT_EQ(h.num_vnt, 5);
  EXPECT_EQ(h.date_vnt, kToday);
  EXPECT_EQ(h.id_cln, QStringLiteral("C1"));
  EXPECT_EQ(h.id_dpt, 1);
  EXPECT_EQ(h.frs_vnt, amount("10.50"));
  EXPECT_EQ(h.mont_vnt, Decimal(850));
  EXPECT_EQ(h.av_vnt, Decimal(300));
  EXPECT_EQ(h.ann, QString());
  EXPECT_TRUE(h.date_ann.isNull());
  // The outcome also carries the header as stored, with the number and the client identifier that
  // the entry did not have.
  EXPECT_EQ(outcome.header.num_vnt, 5);
  EXPECT_EQ(outcome.header.id_cln, QStringLiteral("C1"));

  // The part's stored code, not the code as typed.
  const auto lines = rows<store::detvnt>("detvnt");
  // Sale 4 was stored without lines, so both rows belong to sale 5.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].num_vnt, 5);
  EXPECT_EQ(lines[0].cd_pce, QStringLiteral("FLT100"));
  EXPECT_EQ(lines[0].qte, 7);
  EXPECT_EQ(lines[0].pu, Decimal(115));
  EXPECT_EQ(lines[0].rem, Decimal(10));
  EXPECT_EQ(lines[0].bc, QString());
  EXPECT_EQ(lines[1].cd_pce, QStringLiteral("PLQ-2"));
  EXPECT_EQ(lines[1].qte, 2);
  EXPECT_EQ(lines[1].pu, amount("57.50"));

  // 7 FLT100 leave MAGASIN oldest lot first (6 of January, then 1 of February); the truck's
  // older lot stays.
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{3, 0, 50, 3}));

  const auto cashBook = rows<store::reg>("reg");
  ASSERT_EQ(cashBook.size(), 2u);
  EXPECT_EQ(cashBook[1].num, 4);
  EXPECT_EQ(cashBook[1].date, kToday);
  EXPECT_EQ(cashBook[1].op, QStringLiteral("ENTREE"));
  EXPECT_EQ(cashBook[1].mont, Decimal(300));
  EXPECT_EQ(cashBook[1].id_cpt, 1);
  EXPECT_EQ(cashBook[1].lib, QStringLiteral("Avance sur la facture N°: 5"));

  const auto cheques = rows<store::chcln>("chcln");
  ASSERT_EQ(cheques.size(), 1u);
  EXPECT_EQ(cheques[0].num_chcln, QStringLiteral("CH-778"));
  EXPECT_EQ(cheques[0].date, kToday);
  EXPECT_EQ(cheques[0].mont_chcln, Decimal(250));
  EXPECT_EQ(cheques[0].dtdb_chcln, kToday.addDays(20));
  EXPECT_TRUE(cheques[0].dtok_chcln.isNull());
  EXPECT_EQ(cheques[0].id_cln, QStringLiteral("C1"));
  EXPECT_EQ(cheques[0].obs, QStringLiteral("Chèque sur la facture N°: 5"));

  const auto credits = rows<store::crdcln>("crdcln");
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_EQ(credits[1].num, 8);
  EXPECT_EQ(credits[1].date, kToday);
  EXPECT_EQ(credits[1].op, QStringLiteral("CREDIT"));
  EXPECT_EQ(credits[1].mont, Decimal(300));
  EXPECT_EQ(credits[1].id_cln, QStringLiteral("C1"));
  EXPECT_EQ(credits[1].obs, QStringLiteral("Reste sur la facture N°: 5"));

  // Without a representative there is no commission row, but the audit row is still written, once
  // per stored sale.
  EXPECT_TRUE(rows<store::payrpr>("payrpr").empty());
  const auto audit = rows<store::esp>("esp");
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0].action, QStringLiteral("Facture de vente N° :5"));
  EXPECT_EQ(audit[0].user, QStringLiteral("ADMINISTRATEUR"));
  EXPECT_EQ(audit[0].login, QStringLiteral("amina"));
}

TEST_F(StoreSale, AWalkInClientPaysEverythingInCashUnderABlankIdentifier) {
  SaleEntry e = entry();
  e.clientType = QStringLiteral("NORMAL");
  e.clientName = QStringLiteral("MONSIEUR TAZI");
  // A walk-in client has to pay the whole total at once; a rest would be refused, as there is no
  // client to owe it.
  pay(e, "850", "0");
  e.payment.cashAccount = QStringLiteral("AAA CAISSE");
  const auto outcome = storeSale(data_.db(), e);
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  EXPECT_EQ(outcome.number, 1);
  EXPECT_EQ(rows<store::vnt>("vnt")[0].id_cln, QString());
  EXPECT_EQ(rows<store::vnt>("vnt")[0].av_vnt, Decimal(850));
  const auto cashBook = rows<store::reg>("reg");
  ASSERT_EQ(cashBook.size(), 1u);
  EXPECT_EQ(cashBook[0].num, 1);
  // The entry names the account, and the row stores its identifier: 3 for AAA CAISSE, where CAISSE
  // is 1.
  EXPECT_EQ(cashBook[0].id_cpt, 3);
  EXPECT_EQ(cashBook[0].mont, Decimal(850));
  EXPECT_TRUE(rows<store::chcln>("chcln").empty());
  EXPECT_TRUE(rows<store::crdcln>("crdcln").empty());

  // A typed name that is exactly a registered client's goes to that client (the first one).
  SaleEntry named = totalOf(e, "100");
  named.clientName = QStringLiteral("SAID");
  ASSERT_FALSE(storeSale(data_.db(), named).refusal);
  EXPECT_EQ(rows<store::vnt>("vnt")[1].id_cln, QStringLiteral("C2"));
}

TEST_F(StoreSale, NothingPaidIsOneCreditOfTheTotalAndAllCashIsOneEntry) {
  SaleEntry e = entry();
  // With no cash and no cheque, neither table gets a row of 0; the whole 850 becomes the rest.
  pay(e, "0", "0");
  ASSERT_FALSE(storeSale(data_.db(), e).refusal);
  EXPECT_TRUE(rows<store::reg>("reg").empty());
  EXPECT_TRUE(rows<store::chcln>("chcln").empty());
  const auto credits = rows<store::crdcln>("crdcln");
  ASSERT_EQ(credits.size(), 1u);
  EXPECT_EQ(credits[0].num, 1);
  EXPECT_EQ(credits[0].mont, Decimal(850));
  EXPECT_EQ(credits[0].obs, QStringLiteral("Reste sur la facture N°: 1"));
  EXPECT_EQ(sales::clientCredit(data_.db().open<store::crdcln>(), QStringLiteral("C1")),
            Decimal(850));

  SaleEntry all = entry();
  // One PLQ-2 of the 3 still in stock after the first sale, with no fees, so 57.50 in cash covers
  // everything and the credit table keeps its single row.
  all.lines = {{QStringLiteral("PLQ-2"), 1, amount("57.50"), Decimal(0), {}}};
  all.fees = Decimal(0);
  all.payment.total = amount("57.50");
  pay(all, "57.50", "0");
  const auto outcome = storeSale(data_.db(), all);
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  EXPECT_EQ(outcome.number, 2);
  ASSERT_EQ(rows<store::reg>("reg").size(), 1u);
  EXPECT_EQ(rows<store::reg>("reg")[0].lib, QStringLiteral("Avance sur la facture N°: 2"));
  EXPECT_EQ(rows<store::crdcln>("crdcln").size(), 1u);
  EXPECT_TRUE(rows<store::chcln>("chcln").empty());
}

TEST_F(StoreSale, TheRepresentativeGetsHisCommissionAndBothWindowsShareTheNumbers) {
  // Stored without a representative, it takes number 1, so the three sales below must go on from
  // 2.
  SaleEntry direct = totalOf(entry(), "200");
  ASSERT_EQ(storeSale(data_.db(), direct).number, 1);

  struct Case {
    const char* name;
    const char* total;
    const char* rate;
    const char* cin;
    const char* mont;
    const char* text;
  } cases[] = {
      {"ALAMI", "234.56", "2.5", "R1", "5.86",
       "Commision sur Facture N°: 2  d'un montant de : 235  avec taux de: 3%"},
      {"BENNANI", "200", "5", "R3", "10",
       "Commision sur Facture N°: 3  d'un montant de : 200  avec taux de: 5%"},
      {" ALAMI ", "200", "0", "R1", "0",
       "Commision sur Facture N°: 4  d'un montant de : 200  avec taux de: 0%"},
  };
  qint64 expected = 2;
  for (const auto& c : cases) {
    SaleEntry e = totalOf(entry(), c.total);
    e.representative = sales::Representative{QString::fromUtf8(c.name), amount(c.rate)};
    const auto outcome = storeSale(data_.db(), e);
    ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
    EXPECT_EQ(outcome.number, expected++);
    // The last row is the one just written, since rows are appended.
    const store::payrpr row = rows<store::payrpr>("payrpr").back();
    EXPECT_EQ(row.cin_rpr, QString::fromUtf8(c.cin)) << c.name;
    EXPECT_EQ(row.date, kToday);
    EXPECT_EQ(row.op, QStringLiteral("ENTREE"));
    EXPECT_EQ(row.mont, amount(c.mont)) << c.total;
    EXPECT_EQ(row.obs, QString::fromUtf8(c.text));
    EXPECT_EQ(row.an, 0);
    EXPECT_EQ(row.mois, QString());
  }
  EXPECT_EQ(rows<store::payrpr>("payrpr").size(), 3u);
  // The ENTREE rows of R1 add up to 5.86 + 0; the 10 of BENNANI belongs to R3.
  EXPECT_EQ(sales::representativeBalance(data_.db().open<store::payrpr>(), QStringLiteral("R1")),
            amount("5.86"));
}

TEST_F(StoreSale, RefusalsChangeNoTable) {
  // Taken once for all cases: they share one database, and a refusal that changed something would
  // make the comparison fail in its own case.
  const Snapshot before = snapshot();
  using Change = std::function<void(SaleEntry&)>;
  struct Case {
    const char* what;
    Change change;
    QString text;
  };
  // The lines and the fees must add up to the total exactly. The standard lines make 839.50, so
  // fees of 10.50 give 850, while lowering them to 5 gives 844.50 against a total still at 850.
  const QString notTotal =
      QStringLiteral("Le total de la facture ne correspond plus à ses lignes et frais.");
  const std::vector<Case> cases = {
      {"total is not lines + fees",
       [](SaleEntry& e) {
         e.payment.total = Decimal(900);
         pay(e, "0", "0");
       },
       notTotal},
      {"fees lowered after the payment",
       [](SaleEntry& e) {
         pay(e, "850", "0");
         e.fees = Decimal(5);
       },
       notTotal},
      {"cash + cheque above the total", [](SaleEntry& e) { pay(e, "600", "300"); },
       sales::kBadAmount},
      {"negative rest", [](SaleEntry& e) { pay(e, "600", "300"); }, sales::kBadAmount},
      {"cheque dated today",
       [](SaleEntry& e) {
         // The cheque covers the whole total, so the date alone is at fault: it has to be later
         // than today.
         pay(e, "0", "850");
         e.payment.debitDate = kToday;
       },
       sales::kBadDate},
      {"cash on a bank account",
       [](SaleEntry& e) {
         pay(e, "850", "0");
         e.payment.cashAccount = QStringLiteral("BMCE");
       },
       sales::kNoCashAccount},
      {"cash without an account",
       [](SaleEntry& e) {
         pay(e, "850", "0");
         e.payment.cashAccount.clear();
       },
       sales::kNoCashAccount},
      {"walk-in client with a rest",
       [](SaleEntry& e) {
         e.clientType = QStringLiteral("NORMAL");
         e.clientName = QStringLiteral("MONSIEUR TAZI");
         // Leaves a rest of 50, which a registered client could owe but a walk-in client cannot.
         pay(e, "800", "0");
       },
       sales::kBadAmount},
      {"cheque without a client",
       [](SaleEntry& e) {
         e.clientName = QStringLiteral("PARTI");
         pay(e, "0", "850");
       },
       QStringLiteral("Ce client n'existe plus.")},
      {"no client type", [](SaleEntry& e) { e.clientType.clear(); },
       QStringLiteral("Choisissez le type du client.")},
      {"two lines beyond the depot's stock",
       [](SaleEntry& e) {
         // Each line alone fits the 10 FLT100 in MAGASIN, but 6 + 5 = 11 does not, so quantities
         // are summed per part. The total agrees with the lines, 600 + 550 = 1150, which keeps the
         // earlier message from appearing instead.
         e.lines = {{QStringLiteral("FLT100"), 6, Decimal(100), Decimal(0), {}},
                    {QStringLiteral("FLT100"), 5, Decimal(110), Decimal(0), {}}};
         e.fees = Decimal(0);
         e.payment.total = Decimal(1150);
         pay(e, "0", "0");
       },
       sales::kNoStock},
      {"depot gone", [](SaleEntry& e) { e.depotName = QStringLiteral("ANCIEN"); },
       QStringLiteral("Ce dépôt n'existe plus.")},
      {"part gone", [](SaleEntry& e) { e.lines[1].code = QStringLiteral("XX-9"); },
       QStringLiteral("   Code pièce introuvable      ")},
      {"representative gone",
       [](SaleEntry& e) {
         e.representative = sales::Representative{QStringLiteral("PARTI"), Decimal(2)};
       },
       QStringLiteral("Ce représentant n'existe plus.")},
      {"quantity above 9999",
       [](SaleEntry& e) {
         // A price of 0 keeps the total right at 0. MAGASIN holds far fewer than 10000, yet the
         // expected message is the one about the quantity range, so that rule must come before the
         // stock check.
         e.lines = {{QStringLiteral("FLT100"), 10000, Decimal(0), Decimal(0), {}}};
         e.fees = Decimal(0);
         e.payment.total = Decimal(0);
         pay(e, "0", "0");
       },
       QStringLiteral("La quantité d'une ligne doit être comprise entre 1 et 9999.")},
  };
  for (const auto& c : cases) {
    SaleEntry e = entry();
    // Each change starts from a fresh standard entry, so one case cannot affect the next.
    c.change(e);
    const auto outcome = storeSale(data_.db(), e);
    ASSERT_TRUE(outcome.refusal) << c.what;
    EXPECT_EQ(outcome.refusal->title, QStringLiteral("Avertissement")) << c.what;
    EXPECT_EQ(outcome.refusal->text, c.text) << c.what;
    EXPECT_EQ(snapshot(), before) << c.what;
  }
}

TEST_F(StoreSale, LotsLoweredSinceTheEntryRefuseTheSale) {
  SaleEntry e = entry();
  pay(e, "0", "0");
  // Another workstation sold 4 of the 10 FLT100 of MAGASIN meanwhile.
  data_.db().write([&] {
    // Leaves 10 - 4 = 6 FLT100 where the entry wants 7. The store must therefore check the lots as
    // they are when it writes, not as they were when the lines were entered.
    auto lots = data_.db().open<store::stk>();
    store::takeOutStock(lots, QStringLiteral("FLT100"), 1, 4);
  });
  // Taken after the other withdrawal, so the comparison covers the refused sale alone.
  const auto before = snapshot();
  const auto outcome = storeSale(data_.db(), e);
  ASSERT_TRUE(outcome.refusal);
  EXPECT_EQ(outcome.refusal->text, sales::kNoStock);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(StoreSale, ASaleFromVouchersTakesNoStockAndKeepsItsOrderNumbers) {
  SaleEntry e = entry();
  // An empty depot name is accepted and stored as depot 0, whereas a name that matches no depot is
  // refused.
  e.depotName.clear();
  e.lines[0].orderNumber = QStringLiteral("BC-12");
  pay(e, "0", "0");
  ASSERT_FALSE(storeSale(data_.db(), e).refusal);
  EXPECT_EQ(rows<store::vnt>("vnt")[0].id_dpt, 0);
  EXPECT_EQ(rows<store::detvnt>("detvnt")[0].bc, QStringLiteral("BC-12"));
  // The starting stock untouched: 4 + 6 FLT100 in MAGASIN, 50 in the truck, then 5 PLQ-2.
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 6, 50, 5}));
}

}  // namespace
