/*
 * Checks what changing a stored purchase does to its lines, lots, header total, money tables and
 * audit trail. Each test stores purchase 1, builds a ReturnEntry of parts given back and parts
 * added, passes it to storePurchaseReturn() and reads the tables again. The value added less the
 * value given back changes the purchase total and is settled either in cash through an account or
 * on the supplier's credit. A refused entry must leave the tables as they were, which lets several
 * cases share one database.
 */
#include <gtest/gtest.h>

#include "purchasing/purchase_return.h"
#include "purchasing/purchase_store.h"
#include "tests/purchasing/purchase_fixture.h"

namespace {

using purchasing::ReturnEntry;
using purchasing::ReturnLine;
using purchasing_tests::kToday;
using store::Decimal;
using store::stk;

// Purchase 1 from the given supplier into MAGASIN: 5 FLT-1 at 100 less 20 % (lot 80) and
// 2 PLQ-2 at 50 (lot 50), total 500, nothing paid: 500 on the supplier's credit.
class PurchaseReturn : public purchasing_tests::PurchaseRulesTest {
 protected:
  // The supplier can be chosen because two suppliers share the name BETA and one test depends on
  // which of them owns the purchase.
  void storeThePurchase(const char* supplier = "F1", const char* name = "ALPHA") {
    purchasing::PurchaseEntry e = purchaseEntry();
    e.supplierId = QString::fromLatin1(supplier);
    e.supplierName = QString::fromLatin1(name);
    e.lines = {{QStringLiteral("FLT-1"), 5, Decimal(100), Decimal(20)},
               {QStringLiteral("PLQ-2"), 2, Decimal(50), Decimal(0)}};
    // Has to equal the lines, 5 × 80 + 2 × 50 = 500, or storing the purchase is refused.
    e.payment.total = Decimal(500);
    storeEntry(e);
  }
  // A return finds its line by code, gross price and discount together, so all three repeat the
  // stored line.
  static ReturnLine flt(qint64 quantity) { return {"FLT-1", quantity, Decimal(100), Decimal(20)}; }
  // Number 1 fits because the purchase is stored into an empty table in the tests that use these
  // entries.
  static ReturnEntry onCredit(std::vector<ReturnLine> back, std::vector<ReturnLine> added = {}) {
    ReturnEntry e;
    e.number = 1;
    e.givenBack = std::move(back);
    e.added = std::move(added);
    e.onCredit = true;
    return e;
  }
  static ReturnEntry inCash(std::vector<ReturnLine> back, std::vector<ReturnLine> added,
                            const char* account) {
    ReturnEntry e;
    e.number = 1;
    e.givenBack = std::move(back);
    e.added = std::move(added);
    // Computed once both lists are in place, since the difference is taken from them. The cash
    // amount carries no sign: giving back one FLT-1 yields 80 and so does its opposite, and the
    // direction shows in the cash book row as "ENTREE" or "SORTIE".
    const Decimal diff = purchasing::difference(e);
    e.cash = diff < 0 ? -diff : diff;
    e.accountName = QString::fromUtf8(account);
    return e;
  }
  std::optional<store::Refusal> store(const ReturnEntry& e) {
    return purchasing::storePurchaseReturn(data_.db(), e);
  }
  // Lot quantities in table order, so the expected lists below depend on the order in which the
  // lots were created.
  std::vector<qint64> quantities() {
    std::vector<qint64> q;
    for (const auto& l : rows<stk>("stk")) q.push_back(l.qte);
    return q;
  }
  // Line quantities in table order; further lines are appended behind those of the original
  // purchase.
  std::vector<qint64> lineQuantities() {
    std::vector<qint64> q;
    for (const auto& l : rows<store::detacht>("detacht")) q.push_back(l.qte);
    return q;
  }
};

TEST_F(PurchaseReturn, GivingBackLowersTheLineItsLotAndTheTotal) {
  storeThePurchase();
  // Two parts at 80 net are worth 160: the line and the lot fall from 5 to 3 and the total from
  // 500 to 340.
  ASSERT_FALSE(store(onCredit({flt(2)})));
  EXPECT_EQ(lineQuantities(), (std::vector<qint64>{3, 2}));
  EXPECT_EQ(quantities(), (std::vector<qint64>{3, 2}));
  const auto header = rows<store::acht>("acht")[0];
  EXPECT_EQ(header.mont_acht, Decimal(340));
  EXPECT_EQ(header.av_acht, Decimal(0));
  const auto credits = rows<store::crdfrn>("crdfrn");
  // The first row is the 500 owed since the purchase; the return adds a second row and leaves the
  // first in place.
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_EQ(credits[1].num, 2);
  EXPECT_EQ(credits[1].date, kToday);
  EXPECT_EQ(credits[1].op, QStringLiteral("PAYEE"));
  EXPECT_EQ(credits[1].mont, Decimal(160));
  EXPECT_EQ(credits[1].id_frn, QStringLiteral("F1"));
  EXPECT_EQ(credits[1].obs, QStringLiteral("Régularisation de la facture N°: 1"));
  EXPECT_EQ(rows<store::esp>("esp").back().action,
            QStringLiteral("Modification facture d'achat N° :1"));
}

TEST_F(PurchaseReturn, AnAddedPartIsANewLineAndALotWithoutGrossPrice) {
  storeThePurchase();
  // Worth 4 × 45 = 180. With one more PLQ-2 at 50 the difference is 230, which takes the total
  // from 500 to 730 and leaves the account as one payment.
  const ReturnLine added{"BGE-3", 4, Decimal(50), Decimal(10)};
  // the same gross price as a line of the purchase: a further line, not merged
  const ReturnLine again{"PLQ-2", 1, Decimal(50), Decimal(0)};
  ASSERT_FALSE(store(inCash({}, {added, again}, "CAISSE")));
  const auto lines = rows<store::detacht>("detacht");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].num_acht, 1);
  EXPECT_EQ(lines[2].cd_pce, QStringLiteral("BGE-3"));
  EXPECT_EQ(lines[2].qte, 4);
  EXPECT_EQ(lines[2].pu, Decimal(50));
  EXPECT_EQ(lines[2].rem, Decimal(10));
  EXPECT_EQ(lines[3].cd_pce, QStringLiteral("PLQ-2"));
  // The original PLQ-2 line keeps its 2, although the lot it shares with the new line rises to 3.
  EXPECT_EQ(lines[1].qte, 2);
  const auto lots = rows<stk>("stk");
  ASSERT_EQ(lots.size(), 3u);
  EXPECT_EQ(lots[1].qte, 3);  // the PLQ-2 lot at 50 grows
  EXPECT_EQ(lots[1].pv, Decimal(50));
  EXPECT_EQ(lots[2].cd_pce, QStringLiteral("BGE-3"));
  EXPECT_EQ(lots[2].qte, 4);
  // The lot is valued at the net price, 50 less 10 % = 45, while its pv stays 0. The PLQ-2 lot
  // that already existed keeps its pv of 50.
  EXPECT_EQ(lots[2].pu, Decimal(45));
  EXPECT_EQ(lots[2].pv, Decimal(0));
  EXPECT_EQ(lots[2].id_dpt, 1);
  EXPECT_EQ(lots[2].date, kToday);
  EXPECT_EQ(rows<store::acht>("acht")[0].mont_acht, Decimal(730));
  const auto cashBook = rows<store::reg>("reg");
  ASSERT_EQ(cashBook.size(), 2u);
  EXPECT_EQ(cashBook[1].num, 2);
  EXPECT_EQ(cashBook[1].date, kToday);
  EXPECT_EQ(cashBook[1].op, QStringLiteral("SORTIE"));
  EXPECT_EQ(cashBook[1].mont, Decimal(230));
  EXPECT_EQ(cashBook[1].id_cpt, 1);
  EXPECT_EQ(cashBook[1].lib, QStringLiteral("Régularisation de la facture N°: 1"));
}

TEST_F(PurchaseReturn, ReturnsLowerOnlyThePickedLineAndAddUpPerLine) {
  storeThePurchase();
  // The line at 80 without discount has the same net price as the lines at 100 less 20 %, so all
  // three draw on one lot while remaining different lines for a return.
  data_.append(QStringLiteral("detacht"), store::detacht{1, "FLT-1", 4, Decimal(80), Decimal(0)});
  data_.append(QStringLiteral("detacht"), store::detacht{1, "FLT-1", 2, Decimal(100), Decimal(20)});
  data_.db().write([&] {
    auto lots = data_.db().open<stk>(QStringLiteral("stk"));
    stk lot = lots.at(0);
    // 5 + 4 + 2 parts: the lot has to cover the two appended lines as well, or the later returns
    // would exceed it.
    lot.qte = 11;
    lots.replace(0, lot);
  });
  // 1 and 2 of the 100 less 20 % lines: 3 off the first of them, none off the line at 80
  ASSERT_FALSE(store(onCredit({flt(1), flt(2)})));
  EXPECT_EQ(lineQuantities(), (std::vector<qint64>{2, 2, 4, 2}));
  EXPECT_EQ(quantities(), (std::vector<qint64>{8, 2}));
  // 4 of them now: the first such line to 0, then the next
  ASSERT_FALSE(store(inCash({flt(4)}, {}, "CAISSE")));
  EXPECT_EQ(lineQuantities(), (std::vector<qint64>{0, 2, 4, 0}));
  // The header was never raised for the appended lines, so taking off seven parts at 80 leads to
  // -60.
  EXPECT_EQ(rows<store::acht>("acht")[0].mont_acht, Decimal(500 - 7 * 80));
}

TEST_F(PurchaseReturn, TheFourSettlements) {
  // Gives account 3 a balance of 200, the limit that the two "AAA CAISSE" cases are measured
  // against.
  money(3, "ENTREE", 200);
  struct Case {
    const char* name;
    ReturnEntry entry;
    std::optional<QString> refusal;
    const char* table;  // where the settlement row goes
    const char* op;
    qint64 amount;
  };
  // Worth 200. Added once it uses up the balance exactly and is accepted; added twice it needs 400
  // and is refused.
  const ReturnLine added{"BGE-3", 2, Decimal(100), Decimal(0)};
  // Money coming back needs no balance, so 80 can enter the empty BMCE account. On credit, a
  // growing purchase writes "CREDIT", and a shrinking one writes "PAYEE" as long as the debt
  // covers it: 5 × 80 = 400 against 500.
  const Case cases[] = {
      {"cash back on an empty account", inCash({flt(1)}, {}, "BMCE"), {}, "reg", "ENTREE", 80},
      {"cash out within the balance", inCash({}, {added}, "AAA CAISSE"), {}, "reg", "SORTIE", 200},
      {"cash out above the balance", inCash({}, {added, added}, "AAA CAISSE"),
       QStringLiteral("   Fonds indisponibles au compte choisi   "), "", "", 0},
      {"credit growing", onCredit({}, {added}), {}, "crdfrn", "CREDIT", 200},
      {"credit covering the return", onCredit({flt(5)}), {}, "crdfrn", "PAYEE", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from empty documents so that its purchase is number 1 again. In the cash
    // book the "Alimentation" rows must survive, because they hold the balances.
    data_.db().write([&] {
      for (const char* t : {"acht", "detacht", "stk", "crdfrn", "esp"})
        data_.db().openRecords(QString::fromLatin1(t)).clear();
      data_.db()
          .open<store::reg>(QStringLiteral("reg"))
          .deleteWhere(store::where(&store::reg::lib, store::Compare::NotEqual, "Alimentation"));
    });
    storeThePurchase();
    const auto refused = store(c.entry);
    if (c.refusal) {
      ASSERT_TRUE(refused);
      EXPECT_EQ(refused->text, *c.refusal);
      // The refusal leaves the purchase at 500 with its two lines, and the one audit row is that
      // of the purchase itself.
      EXPECT_EQ(rows<store::acht>("acht")[0].mont_acht, Decimal(500));
      EXPECT_EQ(rows<store::detacht>("detacht").size(), 2u);
      EXPECT_EQ(rows<store::esp>("esp").size(), 1u);
      continue;
    }
    ASSERT_FALSE(refused) << refused->text.toStdString();
    if (QString::fromLatin1(c.table) == "reg") {
      const auto row = rows<store::reg>("reg").back();
      EXPECT_EQ(row.op, QString::fromLatin1(c.op));
      EXPECT_EQ(row.mont, Decimal(c.amount));
      // A cash settlement leaves the supplier's credit alone: the single row is the purchase's
      // own.
      EXPECT_EQ(rows<store::crdfrn>("crdfrn").size(), 1u);
    } else {
      const auto row = rows<store::crdfrn>("crdfrn").back();
      EXPECT_EQ(row.op, QString::fromLatin1(c.op));
      EXPECT_EQ(row.mont, Decimal(c.amount));
      // A settlement on credit adds nothing to the cash book, whose last row is still the funding.
      EXPECT_EQ(rows<store::reg>("reg").back().lib, QStringLiteral("Alimentation"));
    }
  }
}

TEST_F(PurchaseReturn, TheCreditOfThePurchasesOwnSupplierMustCoverAShrinkingPurchase) {
  // F2 and F3 are both BETA; F2 is owed 1000 elsewhere, F3 only this purchase's 500.
  store::crdfrn owed;
  // The purchase's credit row is numbered after this one and takes 10, which is why the payment
  // below is 11.
  owed.num = 9;
  owed.op = QStringLiteral("CREDIT");
  owed.mont = Decimal(1000);
  owed.id_frn = QStringLiteral("F2");
  data_.append(QStringLiteral("crdfrn"), owed);
  storeThePurchase("F3", "BETA");
  store::crdfrn paid;
  paid.num = 11;
  paid.op = QStringLiteral("PAYEE");
  // Leaves F3 with 500 - 450 = 50 of credit.
  paid.mont = Decimal(450);
  paid.id_frn = QStringLiteral("F3");
  data_.append(QStringLiteral("crdfrn"), paid);
  // One FLT-1 is worth 80, above F3's 50. A check that went by the name BETA could find the 1000
  // of F2 and let it through.
  const auto refused = store(onCredit({flt(1)}));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->title, QStringLiteral("Attention"));
  EXPECT_EQ(refused->text, QStringLiteral("Aucun crédit avec ce fournisseur "));
  // A return of exactly the remaining 50 is still covered.
  ASSERT_FALSE(store(onCredit({{"PLQ-2", 1, Decimal(50), Decimal(0)}})));
  EXPECT_EQ(rows<store::crdfrn>("crdfrn").back().id_frn, QStringLiteral("F3"));
}

TEST_F(PurchaseReturn, NothingChangedWritesOnlyTheAuditRowOrACreditOfZero) {
  storeThePurchase();
  // With a difference of 0 the cash settlement writes no row; the one left in the cash book is the
  // funding.
  ASSERT_FALSE(store(inCash({}, {}, "CAISSE")));
  EXPECT_EQ(rows<store::reg>("reg").size(), 1u);
  EXPECT_EQ(rows<store::crdfrn>("crdfrn").size(), 1u);
  EXPECT_EQ(rows<store::esp>("esp").size(), 2u);
  // giving back and adding the same value on credit: a "CREDIT" of 0
  ASSERT_FALSE(store(
      onCredit({{"PLQ-2", 1, Decimal(50), Decimal(0)}}, {{"BGE-3", 1, Decimal(50), Decimal(0)}})));
  const auto credit = rows<store::crdfrn>("crdfrn").back();
  EXPECT_EQ(credit.op, QStringLiteral("CREDIT"));
  EXPECT_EQ(credit.mont, Decimal(0));
  EXPECT_EQ(rows<store::acht>("acht")[0].mont_acht, Decimal(500));
}

TEST_F(PurchaseReturn, IsRefusedWholeAgainstTheLinesAndLotsAsTheyAreNow) {
  storeThePurchase();
  data_.db().write([&] {
    auto lots = data_.db().open<stk>(QStringLiteral("stk"));
    stk lot = lots.at(1);
    // The line still says 2 while the lot holds 1, which separates the check against the line from
    // the check against the lot.
    lot.qte = 1;  // one PLQ-2 sold since
    lots.replace(1, lot);
  });
  struct Case {
    const char* name;
    ReturnEntry entry;
    QString refusal;
  };
  // The first case passes entry by entry but asks for 3 + 3 = 6 of a line of 5, so quantities must
  // be added up before comparing. The second names a discount that no line has. Two PLQ-2 fit
  // their line but not the lot of 1.
  const Case cases[] = {
      {"more than the line", onCredit({flt(3), flt(3)}), QStringLiteral("Quantité non valide")},
      {"a line of another price", onCredit({{"FLT-1", 1, Decimal(100), Decimal(10)}}),
       QStringLiteral("Quantité non valide")},
      {"more than the lot", onCredit({{"PLQ-2", 2, Decimal(50), Decimal(0)}}),
       QStringLiteral("Piéce mouventée après l'achat")},
      {"an added part of 0", onCredit({}, {{"BGE-3", 0, Decimal(50), Decimal(0)}}),
       QStringLiteral("Quantité non valide")},
      {"an added part above 9999", onCredit({}, {{"BGE-3", 10000, Decimal(50), Decimal(0)}}),
       QStringLiteral("Quantité non valide")},
      {"cash short of the difference",
       [] {
         // The real difference is 80; the cash is lowered afterwards because inCash() fills in the
         // matching amount.
         ReturnEntry e = inCash({flt(1)}, {}, "CAISSE");
         e.cash = Decimal(79);
         return e;
       }(),
       QStringLiteral("    Montant non valide   ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refused = store(c.entry);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, c.refusal);
    // Checked after every case, since the next one relies on the same purchase and lots.
    EXPECT_EQ(lineQuantities(), (std::vector<qint64>{5, 2}));
    EXPECT_EQ(quantities(), (std::vector<qint64>{5, 1}));
    EXPECT_EQ(rows<store::esp>("esp").size(), 1u);
  }
  // The check on the given back lines can also be called alone, without storing, and gives the
  // same message; returning the full 5 of a line is allowed.
  EXPECT_EQ(
      purchasing::givenBackRefusal(data_.db(), 1, {{"PLQ-2", 2, Decimal(50), Decimal(0)}})->text,
      QStringLiteral("Piéce mouventée après l'achat"));
  EXPECT_FALSE(purchasing::givenBackRefusal(data_.db(), 1, {flt(5)}));

  // A cancelled purchase cannot be changed.
  data_.db().write([&] {
    // The empty condition matches every header, here the single purchase.
    data_.db().open<store::acht>(QStringLiteral("acht")).replaceWhere({}, [](store::acht& h) {
      h.ann = QStringLiteral("OUI");
    });
  });
  const auto refused = store(onCredit({flt(1)}));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->title, QStringLiteral("Information"));
  EXPECT_EQ(refused->text, QStringLiteral("     Facture inexistante ou anuulée    "));
}

}  // namespace
