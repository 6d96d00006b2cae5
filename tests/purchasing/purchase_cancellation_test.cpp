/*
 * Tests the cancelling of a stored purchase: which rows it writes back to stock, cash book,
 * cheques, supplier credit and journal, and when it is refused. Most of the setup goes through
 * storePurchase, so that cancelling meets the rows that storing really writes; the rest appends
 * rows by hand to reach special states. A refusal comes back as a value and an empty result means
 * the purchase was cancelled. After each refusal the tests also check that stock and header stayed
 * as they were.
 */
#include <gtest/gtest.h>

#include "purchasing/purchase_cancellation.h"
#include "purchasing/purchase_store.h"
#include "purchasing/stored_purchase.h"
#include "tests/purchasing/purchase_fixture.h"

namespace {

using purchasing_tests::kToday;
using store::Decimal;
using store::stk;

Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Purchase 1 from ALPHA into MAGASIN: 3 FLT-1 at 100 less 10 % and 2 PLQ-2 at 50, fees 30,
// total 400, paid 150 in cash (CAISSE), 200 by cheque (BMCE), 50 left on credit.
class CancelPurchase : public purchasing_tests::PurchaseRulesTest {
 protected:
  // The purchase is stored two days before it is cancelled, so a date taken from the wrong moment
  // shows up in the checks.
  CancelPurchase() { clock_.set(QDateTime(kToday.addDays(-2), QTime(10, 0))); }

  // The total stays 400, so whatever advance and cheque leave uncovered becomes credit: 400 - 150
  // - 200 = 50 by default.
  void storeThePurchase(const Decimal& advance = Decimal(150),
                        const Decimal& cheque = Decimal(200)) {
    purchasing::PurchaseEntry e = purchaseEntry();
    e.lines = {{QStringLiteral("FLT-1"), 3, Decimal(100), Decimal(10)},
               {QStringLiteral("PLQ-2"), 2, Decimal(50), Decimal(0)}};
    e.fees = Decimal(30);
    // 3 x 100 less 10 % is 270, plus 2 x 50 = 100, plus the fees of 30.
    e.payment.total = Decimal(400);
    e.payment.advance = advance;
    e.payment.cheque = cheque;
    storeEntry(e);
    // From here on the clock stands at today, the date expected on the rows that cancelling
    // writes.
    clock_.set(QDateTime(kToday, QTime(9, 30)));
  }
  // In table order, so expected values follow the order in which the lots were added.
  std::vector<qint64> quantities() {
    std::vector<qint64> q;
    for (const auto& l : rows<stk>("stk")) q.push_back(l.qte);
    return q;
  }
  void setLot(qint64 index, qint64 quantity) {
    auto lots = data_.db().open<stk>(QStringLiteral("stk"));
    data_.db().write([&] {
      stk lot = lots.at(index);
      lot.qte = quantity;
      lots.replace(index, lot);
    });
  }
  // Empty on success, hence the ASSERT_FALSE around calls that must go through.
  std::optional<store::Refusal> cancel(qint64 number = 1) {
    return purchasing::cancelPurchase(data_.db(), number);
  }
};

TEST_F(CancelPurchase, WritesTheCounterRowsOfAdvanceChequeAndRest) {
  storeThePurchase();
  const auto loaded = data_.db().read([&] { return purchasing::loadPurchase(data_.db(), 1); });
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->supplierName, QStringLiteral("ALPHA"));
  ASSERT_TRUE(loaded->cheque);
  EXPECT_EQ(loaded->cheque->num_chfrn, QStringLiteral("CH-778"));
  EXPECT_EQ(loaded->rest(), Decimal(50));
  ASSERT_EQ(loaded->listedLines().size(), 2u);
  EXPECT_EQ(loaded->listedLines()[0].partName, QStringLiteral("FILTRE"));
  // Asks the question alone and writes nothing; the cancellation below still finds the purchase
  // active.
  EXPECT_FALSE(purchasing::cancellationRefusal(data_.db(), 1));

  ASSERT_FALSE(cancel());
  const auto headers = rows<store::acht>("acht");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].ann, QStringLiteral("OUI"));
  EXPECT_EQ(headers[0].date_ann, kToday);
  // The header keeps its amounts and its own date, and the lines stay as well; just the mark and
  // the cancellation date are new.
  EXPECT_EQ(headers[0].av_acht, Decimal(150));
  EXPECT_EQ(headers[0].mont_acht, Decimal(400));
  EXPECT_EQ(headers[0].date_acht, kToday.addDays(-2));
  EXPECT_EQ(rows<store::detacht>("detacht").size(), 2u);
  // The lots of 3 and 2 drop to 0 but their rows remain.
  EXPECT_EQ(quantities(), (std::vector<qint64>{0, 0}));

  const auto cashBook = rows<store::reg>("reg");
  // The opening 1000, the advance paid out when the purchase was stored, then the same 150 coming
  // back in.
  ASSERT_EQ(cashBook.size(), 3u);
  EXPECT_EQ(cashBook[2].num, 3);
  EXPECT_EQ(cashBook[2].date, kToday);
  EXPECT_EQ(cashBook[2].op, QStringLiteral("ENTREE"));
  EXPECT_EQ(cashBook[2].mont, Decimal(150));
  EXPECT_EQ(cashBook[2].id_cpt, 1);
  // The two blanks after "de" belong to the text in the cash book and the credits; the cheque's
  // remark has one. The comparison is exact.
  EXPECT_EQ(cashBook[2].lib, QStringLiteral("Annulation de  la facture N°: 1"));

  const auto cheques = rows<store::chfrn>("chfrn");
  ASSERT_EQ(cheques.size(), 1u);
  // The cheque gets no second row: its debit date, 20 days ahead until now, becomes today and its
  // remark changes, while number and amount stay.
  EXPECT_EQ(cheques[0].dtok_chfrn, kToday);
  EXPECT_EQ(cheques[0].obs, QStringLiteral("Annulation de la facture N°: 1"));
  EXPECT_EQ(cheques[0].mont_chfrn, Decimal(200));
  EXPECT_EQ(cheques[0].num_chfrn, QStringLiteral("CH-778"));

  const auto credits = rows<store::crdfrn>("crdfrn");
  // The first row holds the 50 owed since the purchase was stored; the second settles it, so
  // nothing remains due to the supplier.
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_EQ(credits[1].num, 2);
  EXPECT_EQ(credits[1].date, kToday);
  EXPECT_EQ(credits[1].op, QStringLiteral("PAYEE"));
  EXPECT_EQ(credits[1].mont, Decimal(50));
  EXPECT_EQ(credits[1].id_frn, QStringLiteral("F1"));
  EXPECT_EQ(credits[1].obs, QStringLiteral("Annulation de  la facture N°: 1"));

  const auto audit = rows<store::esp>("esp");
  ASSERT_EQ(audit.size(), 2u);
  EXPECT_EQ(audit[1].action, QStringLiteral("Annulation facture d'achat : 1"));

  // A cancelled purchase is not found again.
  const auto again = cancel();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->title, QStringLiteral("Information"));
  EXPECT_EQ(again->text, QStringLiteral("     Facture inexistante ou déja anuulée    "));
  // The second attempt must not pay the advance back again.
  EXPECT_EQ(rows<store::reg>("reg").size(), 3u);
}

TEST_F(CancelPurchase, APurchaseWithNothingPaidOrOwedChangesOnlyItsRowLotsAndJournal) {
  store::acht header;
  header.num_acht = 4;
  header.date_acht = kToday;
  header.id_frn = QStringLiteral("F1");
  header.id_dpt = 1;
  data_.append(QStringLiteral("acht"), header);
  data_.append(QStringLiteral("detacht"), store::detacht{4, "BGE-3", 2, Decimal(100), Decimal(20)});
  // The lot's price of 80 is the line's 100 less 20 %. Cancelling takes the line's 2 out of the 5.
  data_.append(QStringLiteral("stk"), stk{"BGE-3", 1, 5, Decimal(80), Decimal(100), kToday});
  ASSERT_FALSE(cancel(4));
  EXPECT_EQ(quantities(), (std::vector<qint64>{3}));
  // Just the opening 1000 of the fixture: with no advance there is no money to bring back, and
  // likewise no cheque or credit row.
  EXPECT_EQ(rows<store::reg>("reg").size(), 1u);
  EXPECT_TRUE(rows<store::chfrn>("chfrn").empty());
  EXPECT_TRUE(rows<store::crdfrn>("crdfrn").empty());
  EXPECT_EQ(rows<store::esp>("esp").size(), 1u);
}

// Purchase 9 into MAGASIN of today: FLT-1 2 at 100 less 20 % (lot 80), PLQ-2 3 at 80 (lot 80),
// BGE-3 1 at 100 less 10 % and 2 at 90 (one lot at 90).
TEST_F(CancelPurchase, TheMovementTestSumsEachLotsLinesWhateverItsDate) {
  store::acht header;
  header.num_acht = 9;
  header.date_acht = kToday.addDays(-30);
  header.id_frn = QStringLiteral("F1");
  header.id_dpt = 1;
  data_.append(QStringLiteral("acht"), header);
  for (const store::detacht& line : {store::detacht{9, "FLT-1", 2, Decimal(100), Decimal(20)},
                                     store::detacht{9, "PLQ-2", 3, Decimal(80), Decimal(0)},
                                     store::detacht{9, "BGE-3", 1, Decimal(100), Decimal(10)},
                                     store::detacht{9, "BGE-3", 2, Decimal(90), Decimal(0)}}) {
    data_.append(QStringLiteral("detacht"), line);
  }
  // The lots replace the whole stock table for one round; moved tells whether cancelling must be
  // refused.
  struct Case {
    const char* name;
    std::vector<stk> lots;
    bool moved;
  };
  const QDate later = kToday.addDays(-3);  // re-dated by a later receipt
  // The purchase needs 2 FLT-1, 3 PLQ-2 and 1 + 2 = 3 BGE-3 in depot 1. A BGE-3 lot of 2 would
  // cover either line alone, so only the sum shows that it is short. FLT-1 and PLQ-2 both have
  // lots at 80, and the last case puts them in the other order: a search by price without the part
  // would take the wrong one.
  const Case cases[] = {
      {"every lot holds its lines",
       {{"FLT-1", 1, 2, d("80"), d("100"), later},
        {"PLQ-2", 1, 3, d("80"), d("80"), later},
        {"BGE-3", 1, 3, d("90"), d("100"), later}},
       false},
      {"older stock may go",
       {{"FLT-1", 1, 2, d("80"), d("100"), later},
        {"PLQ-2", 1, 7, d("80"), d("80"), later},
        {"BGE-3", 1, 4, d("90"), d("100"), later}},
       false},
      {"a re-dated lot below its line",
       {{"FLT-1", 1, 1, d("80"), d("100"), later},
        {"PLQ-2", 1, 3, d("80"), d("80"), later},
        {"BGE-3", 1, 3, d("90"), d("100"), later}},
       true},
      {"a lot below the sum of its two lines",
       {{"FLT-1", 1, 2, d("80"), d("100"), later},
        {"PLQ-2", 1, 3, d("80"), d("80"), later},
        {"BGE-3", 1, 2, d("90"), d("100"), later}},
       true},
      {"a lot gone",
       {{"FLT-1", 1, 2, d("80"), d("100"), later}, {"BGE-3", 1, 3, d("90"), d("100"), later}},
       true},
      {"the lot in another depot",
       {{"FLT-1", 1, 2, d("80"), d("100"), later},
        {"PLQ-2", 2, 3, d("80"), d("80"), later},
        {"BGE-3", 1, 3, d("90"), d("100"), later}},
       true},
      {"each part with its own lot at one price",
       {{"PLQ-2", 1, 3, d("80"), d("80"), later},
        {"FLT-1", 1, 2, d("80"), d("100"), later},
        {"BGE-3", 1, 3, d("90"), d("100"), later}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data_.db().write([&] {
      auto lots = data_.db().open<stk>(QStringLiteral("stk"));
      lots.clear();
      for (const auto& lot : c.lots) lots.append(lot);
    });
    const auto before = quantities();
    const auto refused = purchasing::cancellationRefusal(data_.db(), 9);
    EXPECT_EQ(refused.has_value(), c.moved);
    // Cases that may be cancelled stop at the question. Cancelling here would leave the purchase
    // closed for the cases that follow.
    if (!c.moved) continue;
    EXPECT_EQ(refused->title, QStringLiteral("Avertissement"));
    EXPECT_EQ(
        refused->text,
        QStringLiteral("Annulation impossible les pièces de cette facture sont mouvementées"));
    // Cancelling gives the same refusal as the question asked beforehand, and must leave lots,
    // header and journal untouched.
    EXPECT_EQ(cancel(9)->text, refused->text);
    EXPECT_EQ(quantities(), before);
    EXPECT_TRUE(rows<store::acht>("acht")[0].ann.isEmpty());
    // Empty because purchase 9 was appended by hand; storing it would have written a journal row.
    EXPECT_TRUE(rows<store::esp>("esp").empty());
  }
  ASSERT_FALSE(cancel(9));  // the last case: each lot emptied by its own lines
  EXPECT_EQ(quantities(), (std::vector<qint64>{0, 0, 0}));
}

TEST_F(CancelPurchase, TheAdvanceGoesBackToTheAccountOfThePurchasesOwnRow) {
  // A sale numbered 1 wrote its advance on account 3 first.
  money(3, "ENTREE", 0);
  {
    auto cashBook = data_.db().open<store::reg>(QStringLiteral("reg"));
    data_.db().write([&] {
      store::reg row = cashBook.at(1);
      row.lib = QStringLiteral("Avance sur la facture N°: 1");
      row.mont = Decimal(150);
      cashBook.replace(1, row);
    });
  }
  storeThePurchase(Decimal(150), Decimal(0));
  ASSERT_FALSE(cancel());
  const auto cashBook = rows<store::reg>("reg");
  // Opening amount, the sale's advance, the purchase's advance and its return. The return goes to
  // account 1, CAISSE, although the row on account 3 comes first.
  ASSERT_EQ(cashBook.size(), 4u);
  EXPECT_EQ(cashBook[3].id_cpt, 1);
  EXPECT_EQ(cashBook[3].op, QStringLiteral("ENTREE"));
  EXPECT_EQ(cashBook[3].mont, Decimal(150));
  // Without a cheque the rest is 400 - 150 = 250.
  EXPECT_EQ(rows<store::crdfrn>("crdfrn").back().mont, Decimal(250));
}

TEST_F(CancelPurchase, IsRefusedWithoutItsAdvanceRowOrWithItsChequeDebited) {
  storeThePurchase();
  // Another supplier's cheque with the same number and amount, and a second purchase's rows.
  store::chfrn other;
  other.num_chfrn = QStringLiteral("CH-778");
  other.mont_chfrn = Decimal(200);
  other.id_frn = QStringLiteral("F2");
  other.obs = QStringLiteral("Chèque sur la facture N°: 1");
  data_.append(QStringLiteral("chfrn"), other);

  struct Case {
    const char* name;
    std::function<void(store::Database&)> change;
    QString message;
  };
  // In this order: each case keeps the change of the one before.
  const Case cases[] = {
      {"cheque debited",
       [](store::Database& db) {
         db.open<store::chfrn>(QStringLiteral("chfrn"))
             .replaceWhere(store::where(&store::chfrn::id_frn, "F1"),
                           [](store::chfrn& c) { c.dtok_chfrn = QDate(2026, 3, 9); });
       },
       QStringLiteral("Annulation impossible : le chèque de cette facture est déjà débité")},
      {"advance row relabelled",
       [](store::Database& db) {
         // The purchase's advance is the one SORTIE row, as the opening amount is an ENTREE.
         db.open<store::reg>(QStringLiteral("reg"))
             .replaceWhere(store::where(&store::reg::op, "SORTIE"),
                           [](store::reg& r) { r.lib = QStringLiteral("Avance"); });
       },
       QStringLiteral("Annulation impossible : avance introuvable au registre")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted before the change, which edits rows without adding any, so a larger count afterwards
    // would mean that the refused cancellation wrote.
    const auto reg = rows<store::reg>("reg");
    data_.db().write([&] { c.change(data_.db()); });
    const auto refused = cancel();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->title, QStringLiteral("Avertissement"));
    EXPECT_EQ(refused->text, c.message);
    EXPECT_EQ(purchasing::cancellationRefusal(data_.db(), 1)->text, c.message);
    EXPECT_TRUE(rows<store::acht>("acht")[0].ann.isEmpty());
    EXPECT_EQ(quantities(), (std::vector<qint64>{3, 2}));
    EXPECT_EQ(rows<store::reg>("reg").size(), reg.size());
    // The one row is from storing the purchase; a refusal leaves no trace in the journal.
    EXPECT_EQ(rows<store::esp>("esp").size(), 1u);
  }
}

TEST_F(CancelPurchase, OnlyThePurchasesOwnChequeIsClosed) {
  // Added before the purchase, so it comes first in the table and matches by number, amount and
  // remark. Only the supplier differs, and a search that ignored it would close this cheque.
  store::chfrn other;
  other.num_chfrn = QStringLiteral("CH-778");
  other.mont_chfrn = Decimal(200);
  other.id_frn = QStringLiteral("F2");
  other.obs = QStringLiteral("Chèque sur la facture N°: 1");
  data_.append(QStringLiteral("chfrn"), other);
  storeThePurchase();
  ASSERT_FALSE(cancel());
  const auto cheques = rows<store::chfrn>("chfrn");
  ASSERT_EQ(cheques.size(), 2u);
  EXPECT_TRUE(cheques[0].dtok_chfrn.isNull());
  EXPECT_EQ(cheques[0].obs, QStringLiteral("Chèque sur la facture N°: 1"));
  EXPECT_EQ(cheques[1].dtok_chfrn, kToday);
}

}  // namespace
