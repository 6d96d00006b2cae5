/*
 * Checks that cancelling a stored sale answers the money it moved, gives its pieces back to stock
 * and marks it cancelled, and that a refused cancellation changes nothing. The helpers append rows
 * straight into the tables, so a test can build a sale with or without its matching cash, cheque
 * and credit rows; the first test goes through storeSale instead, to tie the two operations
 * together. Money rows belong to a sale by the link text in their label or note, so the helpers
 * take that text from the store's link functions. Lot quantities are compared in the order the
 * shop appended them: 4, 6, 50, 5 at the start.
 */
#include "sales/sale_cancel.h"

#include <gtest/gtest.h>

#include "sales/sale_store.h"
#include "store/document_links.h"
#include "tests/sales/sale_fixture.h"

namespace {

using sales_tests::amount;
using sales_tests::kToday;
using store::Decimal;

class CancelSale : public sales_tests::SaleRulesTest {
 protected:
  // A sale written as its windows leave it: header and one line of 2 PLQ-2 from MAGASIN.
  void sale(qint64 number, const char* client, qint64 depot, const char* total,
            const char* advance) {
    // Neither stock nor money rows move here: the lots keep their starting quantities, so a
    // cancellation adds the 2 pieces on top of them. The advance stands in the header alone until
    // a test adds its cash row.
    store::vnt h;
    h.num_vnt = number;
    h.date_vnt = kToday.addDays(-3);
    h.id_cln = QString::fromUtf8(client);
    h.id_dpt = depot;
    h.mont_vnt = amount(total);
    h.av_vnt = amount(advance);
    data_.append(QStringLiteral("vnt"), h);
    data_.append(QStringLiteral("detvnt"),
                 store::detvnt{number, QStringLiteral("PLQ-2"), 2, Decimal(50), Decimal(0), {}});
  }
  void cash(const char* op, const char* mont, qint64 account, const QString& label) {
    store::reg r;
    // Numbered by count from 1: with two rows present, the second row a cancellation adds is
    // expected as number 4.
    r.num = static_cast<qint64>(rows<store::reg>("reg").size()) + 1;
    r.date = kToday.addDays(-3);
    r.op = QString::fromUtf8(op);
    r.mont = amount(mont);
    r.id_cpt = account;
    r.lib = label;
    data_.append(QStringLiteral("reg"), r);
  }
  void cheque(const char* client, const char* mont, qint64 sale, QDate cashed = {}) {
    store::chcln c;
    c.num_chcln = QStringLiteral("CH-5");
    c.date = kToday.addDays(-3);
    c.mont_chcln = amount(mont);
    c.dtdb_chcln = kToday.addDays(5);
    // Null, the default, leaves the cheque uncashed; a date here makes cancelSale refuse the sale.
    c.dtok_chcln = cashed;
    c.id_cln = QString::fromUtf8(client);
    c.obs = store::chequeLink(sale);
    data_.append(QStringLiteral("chcln"), c);
  }
  void credit(const char* op, const char* mont, const char* client, const QString& text) {
    store::crdcln c;
    c.num = static_cast<qint64>(rows<store::crdcln>("crdcln").size()) + 1;
    c.op = QString::fromUtf8(op);
    c.mont = amount(mont);
    c.id_cln = QString::fromUtf8(client);
    // The text is the caller's because a credit row may stand for the rest of a sale (restLink) or
    // for a settled return (regularisationLink).
    c.obs = text;
    data_.append(QStringLiteral("crdcln"), c);
  }

  // What a refused cancellation could have touched: marks and cashing dates by value, lots by
  // quantity, and the cash book, credits and journal by row count, which catches an added row.
  struct Snapshot {
    std::vector<QString> ann;
    std::size_t reg, crdcln, esp;
    std::vector<QDate> cashed;
    std::vector<qint64> lots;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() {
    // The values are matched to the members by position, so a member added or moved in Snapshot
    // has to be moved here too; the two empty lists are filled below.
    Snapshot s{{},
               rows<store::reg>("reg").size(),
               rows<store::crdcln>("crdcln").size(),
               rows<store::esp>("esp").size(),
               {},
               lotQuantities()};
    for (const auto& v : rows<store::vnt>("vnt")) s.ann.push_back(v.ann);
    for (const auto& c : rows<store::chcln>("chcln")) s.cashed.push_back(c.dtok_chcln);
    return s;
  }
};

TEST_F(CancelSale, AnswersCashChequeAndCreditAndGivesTheStockBack) {
  // A purchase wrote the same advance text first, from another account.
  cash("SORTIE", "50", 3, store::advanceLink(1));
  // The 700 is split three ways so that one cancellation has to answer cash, cheque and credit
  // together: 300 on CAISSE, 250 by cheque and the remaining 150 on credit.
  sales::SaleEntry e;
  e.clientType = QStringLiteral("OFFICIEL");
  e.clientName = QStringLiteral("KARIM");
  e.depotName = QStringLiteral("MAGASIN");
  e.lines = {{QStringLiteral("FLT100"), 7, Decimal(100), Decimal(0), {}}};
  e.payment.total = Decimal(700);
  e.payment.advance = Decimal(300);
  e.payment.cashAccount = QStringLiteral("CAISSE");
  e.payment.cheque = Decimal(250);
  e.payment.chequeNumber = QStringLiteral("CH-1");
  e.payment.debitDate = kToday.addDays(9);
  ASSERT_EQ(sales::storeSale(data_.db(), e).number, 1);
  // The January lot is used up first, from 6 to 0, and the seventh piece comes from the February
  // lot, from 4 to 3.
  ASSERT_EQ(lotQuantities(), (std::vector<qint64>{3, 0, 50, 5}));

  const auto shown = sales::saleToCancel(data_.db(), 1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->clientName, QStringLiteral("KARIM"));
  EXPECT_EQ(shown->cheque, Decimal(250));
  EXPECT_EQ(shown->chequeNumber, QStringLiteral("CH-1"));
  // 700 less the 300 advance and the 250 cheque.
  EXPECT_EQ(shown->rest, Decimal(150));
  ASSERT_EQ(shown->lines.size(), 1u);
  EXPECT_EQ(shown->lines[0].name, QStringLiteral("FILTRE A HUILE"));

  // A result that tests false means the sale was cancelled; otherwise it holds the title and text
  // of the refusal.
  ASSERT_FALSE(sales::cancelSale(data_.db(), 1));
  const auto sale = rows<store::vnt>("vnt")[0];
  EXPECT_EQ(sale.ann, QStringLiteral("OUI"));
  EXPECT_EQ(sale.date_ann, kToday);
  // The 7 go back to the oldest-dated lot of MAGASIN, the one of January.
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{3, 7, 50, 5}));
  const auto cashBook = rows<store::reg>("reg");
  // The purchase's 50, the sale's 300 and the answer to it: the original entry stays and an
  // opposite one is added.
  ASSERT_EQ(cashBook.size(), 3u);
  EXPECT_EQ(cashBook[2].num, 3);
  EXPECT_EQ(cashBook[2].date, kToday);
  EXPECT_EQ(cashBook[2].op, QStringLiteral("SORTIE"));
  EXPECT_EQ(cashBook[2].mont, Decimal(300));
  EXPECT_EQ(cashBook[2].id_cpt, 1);  // the sale's account, not the purchase's
  // The two spaces after "de" belong to the cash and credit texts, while the cheque's note below
  // has one. The comparison is exact, so evening them out would fail.
  EXPECT_EQ(cashBook[2].lib, QStringLiteral("Annulation de  la facture N°: 1"));
  const auto cheques = rows<store::chcln>("chcln");
  // Unlike cash and credit, the cheque gets no opposite row: its own row is dated today and its
  // note replaced.
  ASSERT_EQ(cheques.size(), 1u);
  EXPECT_EQ(cheques[0].dtok_chcln, kToday);
  EXPECT_EQ(cheques[0].obs, QStringLiteral("Annulation de la facture N°: 1"));
  const auto credits = rows<store::crdcln>("crdcln");
  // The first row is the 150 that storeSale put on credit; the second pays it off.
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_EQ(credits[1].num, 2);
  EXPECT_EQ(credits[1].op, QStringLiteral("PAYEE"));
  EXPECT_EQ(credits[1].mont, Decimal(150));
  EXPECT_EQ(credits[1].id_cln, QStringLiteral("C1"));
  EXPECT_EQ(credits[1].obs, QStringLiteral("Annulation de  la facture N°: 1"));
  EXPECT_EQ(rows<store::esp>("esp").back().action,
            QStringLiteral("Annulation facture de vente : 1"));
  // Cancelled now: not shown, not cancelled twice.
  EXPECT_FALSE(sales::saleToCancel(data_.db(), 1));
  const auto again = sales::cancelSale(data_.db(), 1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->title, QStringLiteral("Information"));
  EXPECT_EQ(again->text, sales::kNoOpenSale);
}

TEST_F(CancelSale, ASaleWithNoMoneyChangesOnlyItsMarkItsStockAndTheJournal) {
  sale(4, "C1", 1, "0", "0");
  ASSERT_FALSE(sales::cancelSale(data_.db(), 4));
  EXPECT_EQ(rows<store::vnt>("vnt")[0].ann, QStringLiteral("OUI"));
  // The 2 pieces are added to the untouched 5 of PLQ-2.
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 6, 50, 7}));
  EXPECT_TRUE(rows<store::reg>("reg").empty());
  EXPECT_TRUE(rows<store::crdcln>("crdcln").empty());
  // The sale was appended without a journal entry, so this one row is the cancellation's.
  EXPECT_EQ(rows<store::esp>("esp").size(), 1u);
}

TEST_F(CancelSale, TheChequeIsTheSaleClientsOwnEvenUnderABlankIdentifier) {
  // With a total of 100 and no advance, the cheque covers the whole sale. An empty client
  // identifier must be matched as a value of its own, not taken as "any client".
  sale(4, "", 1, "100", "0");
  cheque("C2", "100", 4);  // another client's cheque of the same text and amount, earlier
  cheque("", "100", 4);    // the walk-in sale's
  const auto shown = sales::saleToCancel(data_.db(), 4);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->clientName, QString());
  EXPECT_EQ(shown->cheque, Decimal(100));
  ASSERT_FALSE(sales::cancelSale(data_.db(), 4));
  const auto cheques = rows<store::chcln>("chcln");
  // C2's cheque comes first in the table, so a search by text and amount alone would have closed
  // this one.
  EXPECT_TRUE(cheques[0].dtok_chcln.isNull());
  EXPECT_EQ(cheques[0].obs, QStringLiteral("Chèque sur la facture N°: 4"));
  EXPECT_EQ(cheques[1].dtok_chcln, kToday);
}

TEST_F(CancelSale, AReturnSettledInCashOrOnCreditIsAnsweredToo) {
  // A cash sale of 100 lowered to 70 by a return of 30.
  sale(4, "C1", 1, "70", "100");
  cash("ENTREE", "100", 1, store::advanceLink(4));
  cash("SORTIE", "30", 3, store::regularisationLink(4));
  ASSERT_FALSE(sales::cancelSale(data_.db(), 4));
  auto cashBook = rows<store::reg>("reg");
  // Both movements are answered separately, each on its own account: 100 leaves account 1 and 30
  // comes back into account 3. A single net row of 70 would leave both balances wrong.
  ASSERT_EQ(cashBook.size(), 4u);
  EXPECT_EQ(cashBook[2].op, QStringLiteral("SORTIE"));
  EXPECT_EQ(cashBook[2].mont, Decimal(100));
  EXPECT_EQ(cashBook[2].id_cpt, 1);
  EXPECT_EQ(cashBook[3].op, QStringLiteral("ENTREE"));
  EXPECT_EQ(cashBook[3].mont, Decimal(30));
  EXPECT_EQ(cashBook[3].id_cpt, 3);
  EXPECT_EQ(cashBook[3].num, 4);
  EXPECT_EQ(cashBook[3].lib, QStringLiteral("Annulation de  la facture N°: 4"));
  EXPECT_TRUE(rows<store::crdcln>("crdcln").empty());

  // The same return settled on the client's credit.
  sale(5, "C1", 1, "70", "100");
  cash("ENTREE", "100", 1, store::advanceLink(5));
  credit("PAYEE", "30", "C1", store::regularisationLink(5));
  // 70 less the 100 advance: a negative rest means that 30 went back to the client, here through
  // his credit.
  EXPECT_EQ(sales::saleToCancel(data_.db(), 5)->rest, Decimal(-30));
  ASSERT_FALSE(sales::cancelSale(data_.db(), 5));
  cashBook = rows<store::reg>("reg");
  // Four rows from sale 4, the advance of sale 5 and one answer to it. The return moved no cash,
  // so it is answered on the credit side, where PAYEE 30 is met by CREDIT 30.
  ASSERT_EQ(cashBook.size(), 6u);
  EXPECT_EQ(cashBook[5].op, QStringLiteral("SORTIE"));
  EXPECT_EQ(cashBook[5].mont, Decimal(100));
  const auto credits = rows<store::crdcln>("crdcln");
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_EQ(credits[1].op, QStringLiteral("CREDIT"));
  EXPECT_EQ(credits[1].mont, Decimal(30));
  EXPECT_EQ(credits[1].obs, QStringLiteral("Annulation de  la facture N°: 5"));
}

TEST_F(CancelSale, RefusalsChangeNothing) {
  // Each sale is built to meet one refusal, and they can share the tables because none of them is
  // ever cancelled.
  sale(1, "C1", 1, "100", "0");
  cheque("C1", "100", 1, kToday.addDays(-1));  // cashed
  sale(2, "C1", 1, "100", "100");              // its advance row is missing
  sale(3, "C1", 2, "100", "0");                // the truck holds no PLQ-2
  // The rest of 100 has its credit row, so the money agrees and the missing lot is what stops the
  // cancellation.
  credit("CREDIT", "100", "C1", store::restLink(3));
  sale(4, "C1", 0, "100", "0");  // made from vouchers
  sale(5, "C1", 1, "70", "100");
  cash("ENTREE", "100", 1, store::advanceLink(5));
  cash("SORTIE", "20", 1, store::regularisationLink(5));  // 30 went back, 20 is found
  // Taken once, before the loop: a change made by one case would also show up in those after it.
  const auto before = snapshot();
  struct Case {
    qint64 number;
    const char* text;
  } cases[] = {
      {1, "Le chèque de cette facture est déjà encaissé : passez par le retour de pièces."},
      {2, "L'avance de cette facture est introuvable au registre de caisse."},
      {3, "La pièce PLQ-2 n'a aucun lot au dépôt de la facture."},
      {4, "Cette facture a été établie sur des bons : elle ne s'annule pas ici."},
      {5, "Les régularisations de caisse de cette facture ne correspondent pas à son total."},
      {9, "     Facture inexistante ou déja anuulée    "},
  };
  for (const auto& c : cases) {
    const auto refused = sales::cancelSale(data_.db(), c.number);
    ASSERT_TRUE(refused) << c.number;
    EXPECT_EQ(refused->text, QString::fromUtf8(c.text)) << c.number;
    EXPECT_EQ(snapshot(), before) << c.number;
  }
  // The refused sales are still offered for cancellation, the one made from vouchers included.
  EXPECT_EQ(sales::saleNumbers(data_.db()), (std::vector<qint64>{1, 2, 3, 4, 5}));
}

}  // namespace
