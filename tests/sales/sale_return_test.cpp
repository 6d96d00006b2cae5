/*
 * Checks the return and exchange of pieces on a stored sale and on a voucher, each from a fixture
 * that first stores the document through the real store functions. A sale return moves stock,
 * lines and total, then settles the difference in cash or on the client's credit; a voucher return
 * moves stock, lines and total but no money. The difference is the value added less the value
 * returned, so a negative one goes back to the client. Refusals are checked by comparing the
 * tables before and after the call.
 */
#include "sales/sale_return.h"

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

#include "sales/sale_store.h"
#include "sales/voucher_store.h"
#include "shell/current_user.h"
#include "store/cash_book.h"
#include "store/ledgers.h"
#include "tests/sales/sale_fixture.h"

namespace {

using sales::AddedPart;
using sales::ReturnedPart;
using sales::SaleReturnEntry;
using sales::Settlement;
using sales::VoucherReturnEntry;
using sales_tests::amount;
using sales_tests::kToday;
using store::Decimal;

// Sale 1: KARIM takes 5 FLT100 at 100 less 10 % (450, paid in cash on CAISSE) from MAGASIN,
// which is left with FLT100 lots of 4 and 1 and 5 PLQ-2.
class SaleReturn : public sales_tests::SaleRulesTest {
 protected:
  SaleReturn() {
    // Taken from the January lot, which goes from 6 to 1. The sale also leaves one cash row and
    // one journal row, which the counts in the tests include.
    sellFiveFilters();
    EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 1, 50, 5}));
  }
  static SaleReturnEntry returning(qint64 quantity) {
    // Settlement and cash are left at their defaults; a test completes the entry with inCash or
    // sets Credit itself.
    SaleReturnEntry r;
    r.number = 1;
    r.returned = {{QStringLiteral("FLT100"), quantity}};
    return r;
  }
  // The entry is taken by value, so the caller's copy keeps its settlement. The cash amount is
  // positive in both directions: the sign of the difference decides whether it goes in or out.
  static SaleReturnEntry inCash(SaleReturnEntry r, const char* cash, const char* account) {
    r.settlement = Settlement::Cash;
    r.cash = amount(cash);
    r.cashAccount = QString::fromLatin1(account);
    return r;
  }
  void cashRow(qint64 account, const char* op, const char* mont) {
    store::reg row;
    // Starting at 100 keeps these numbers clear of the one the sale wrote.
    row.num = 100 + static_cast<qint64>(rows<store::reg>("reg").size());
    row.date = kToday;
    row.op = QString::fromLatin1(op);
    row.mont = amount(mont);
    row.id_cpt = account;
    row.lib = QStringLiteral("Alimentation");
    data_.append(QStringLiteral("reg"), row);
  }
  void creditRow(const char* client, const char* mont) {
    store::crdcln row;
    // Far above the row count on purpose: the next row is expected as 51, which shows that
    // numbering goes on from the existing number and not from the count of rows.
    row.num = 50;
    row.date = kToday;
    row.op = store::kCredit;
    row.mont = amount(mont);
    row.id_cln = QString::fromLatin1(client);
    data_.append(QStringLiteral("crdcln"), row);
  }
  void changeSale(const std::function<void(store::vnt&)>& change) {
    // Edits the stored header of sale 1 inside a write, to reach states that sellFiveFilters does
    // not produce, such as a sale without a client or a depot.
    data_.db().write([&] {
      data_.db().open<store::vnt>().replaceWhere(store::where(&store::vnt::num_vnt, qint64(1)),
                                                 change);
    });
  }
  // What a refused return must leave as it was.
  std::tuple<std::vector<qint64>, std::vector<qint64>, Decimal, size_t, size_t, size_t> state() {
    // Line quantities are kept beside the lots, since a return changes both and a refusal halfway
    // could leave them out of step.
    std::vector<qint64> quantities;
    for (const auto& l : rows<store::detvnt>("detvnt")) quantities.push_back(l.qte);
    return {lotQuantities(),
            quantities,
            rows<store::vnt>("vnt")[0].mont_vnt,
            rows<store::reg>("reg").size(),
            rows<store::crdcln>("crdcln").size(),
            rows<store::esp>("esp").size()};
  }
};

TEST_F(SaleReturn, TwoOfFiveAt100LessTenPercentGoBackInCash) {
  // The line's 10 % discount applies to the return: 2 × 100 less 10 % is 180, and the total goes
  // from 450 to 270.
  const auto outcome = sales::storeSaleReturn(data_.db(), inCash(returning(2), "180", "CAISSE"));
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  EXPECT_EQ(outcome.difference, Decimal(-180));
  EXPECT_EQ(outcome.newTotal, Decimal(270));
  EXPECT_EQ(rows<store::vnt>("vnt")[0].mont_vnt, Decimal(270));
  const auto lines = rows<store::detvnt>("detvnt");
  // The line is lowered in place from 5 to 3; no negative line is added for the return.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].qte, 3);
  // Back into the oldest lot of the part in MAGASIN.
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 3, 50, 5}));
  const store::reg cash = rows<store::reg>("reg").back();
  EXPECT_EQ(cash.num, 2);
  EXPECT_EQ(cash.date, kToday);
  EXPECT_EQ(cash.op, store::kMoneyOut);
  EXPECT_EQ(cash.mont, Decimal(180));
  EXPECT_EQ(cash.id_cpt, 1);
  EXPECT_EQ(cash.lib, QStringLiteral("Régularisation de la facture N°: 1"));
  EXPECT_TRUE(rows<store::crdcln>("crdcln").empty());
  EXPECT_EQ(rows<store::esp>("esp").back().action,
            QStringLiteral("Modification facture de vente N° :1"));
}

TEST_F(SaleReturn, AnExchangeSettledInCashOnABankAccount) {
  SaleReturnEntry r = returning(1);
  // The code is typed in lower case here and must reach the stored line as PLQ-2.
  r.added = {{QStringLiteral("plq-2"), 1, Decimal(120), Decimal(0)}};
  // 120 − 90 comes in: no funds check on the empty bank account.
  const auto outcome = sales::storeSaleReturn(data_.db(), inCash(r, "30", "BMCE"));
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  EXPECT_EQ(outcome.difference, Decimal(30));
  // 450 less 90 for the returned filter plus 120 for the added part.
  EXPECT_EQ(rows<store::vnt>("vnt")[0].mont_vnt, Decimal(480));
  const auto lines = rows<store::detvnt>("detvnt");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].qte, 4);
  EXPECT_EQ(lines[1].num_vnt, 1);
  EXPECT_EQ(lines[1].cd_pce, QStringLiteral("PLQ-2"));
  EXPECT_EQ(lines[1].qte, 1);
  EXPECT_EQ(lines[1].pu, Decimal(120));
  EXPECT_EQ(lines[1].bc, QString());
  // One filter goes back into the January lot, from 1 to 2, and one PLQ-2 leaves its lot, from 5
  // to 4.
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 2, 50, 4}));
  const store::reg cash = rows<store::reg>("reg").back();
  EXPECT_EQ(cash.op, store::kMoneyIn);
  EXPECT_EQ(cash.mont, Decimal(30));
  EXPECT_EQ(cash.id_cpt, 2);
}

TEST_F(SaleReturn, MoneyGoingBackNeedsTheAccountsFundsAnEqualAmountPassing) {
  // One centime short of the 450 to give back, to test the limit from below; the sale's own cash
  // on CAISSE then tests it at equality.
  cashRow(3, "ENTREE", "449.99");
  const auto refused =
      sales::storeSaleReturn(data_.db(), inCash(returning(5), "450", "AAA CAISSE"));
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->text, QStringLiteral("   Fonds indisponibles au compte choisi   "));
  // CAISSE holds exactly the 450 of the sale.
  ASSERT_FALSE(sales::storeSaleReturn(data_.db(), inCash(returning(5), "450", "CAISSE")).refusal);
  EXPECT_EQ(store::accountBalance(data_.db().open<store::reg>(), 1), Decimal(0));
  // A line returned in full stays in the table with quantity 0.
  EXPECT_EQ(rows<store::detvnt>("detvnt")[0].qte, 0);
}

TEST_F(SaleReturn, CreditGoesToTheSalesOwnClientNotTheFirstOfHisName) {
  // The sale is SAID's second client of that name, who owes 300; the first owes nothing.
  changeSale([](store::vnt& v) { v.id_cln = QStringLiteral("C3"); });
  creditRow("C3", "300");
  SaleReturnEntry r = returning(2);
  r.settlement = Settlement::Credit;
  const auto outcome = sales::storeSaleReturn(data_.db(), r);
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  const store::crdcln row = rows<store::crdcln>("crdcln").back();
  // One more than the 50 given by creditRow.
  EXPECT_EQ(row.num, 51);
  EXPECT_EQ(row.op, store::kPaid);
  EXPECT_EQ(row.mont, Decimal(180));
  EXPECT_EQ(row.id_cln, QStringLiteral("C3"));
  EXPECT_EQ(row.obs, QStringLiteral("Régularisation de la facture N°: 1"));
  // 300 owed less the 180 paid back.
  EXPECT_EQ(store::creditLeft(data_.db().open<store::crdcln>(), &store::crdcln::id_cln,
                              QStringLiteral("C3")),
            Decimal(120));
  // The one row is the cash of the sale itself.
  EXPECT_EQ(rows<store::reg>("reg").size(), 1u) << "no cash row";

  // Owing 120, the client cannot be paid back 270 on credit.
  SaleReturnEntry more = returning(3);
  more.settlement = Settlement::Credit;
  const auto refused = sales::storeSaleReturn(data_.db(), more);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->title, QStringLiteral("Attention"));
  EXPECT_EQ(refused.refusal->text, QStringLiteral("Aucun crédit avec ce client "));
}

TEST_F(SaleReturn, ADifferenceOfZeroOnCreditWritesACreditOfZero) {
  // Nothing returned and nothing added is still accepted. Zero falls on the credit side, not the
  // paid side, and its row is written all the same.
  SaleReturnEntry r;
  r.number = 1;
  r.settlement = Settlement::Credit;
  ASSERT_FALSE(sales::storeSaleReturn(data_.db(), r).refusal);
  const auto credits = rows<store::crdcln>("crdcln");
  ASSERT_EQ(credits.size(), 1u);
  EXPECT_EQ(credits[0].op, store::kCredit);
  EXPECT_EQ(credits[0].mont, Decimal(0));
  EXPECT_EQ(credits[0].id_cln, QStringLiteral("C1"));
  EXPECT_EQ(rows<store::vnt>("vnt")[0].mont_vnt, Decimal(450));
  // One journal row from the sale and one from this return.
  EXPECT_EQ(rows<store::esp>("esp").size(), 2u);
}

TEST_F(SaleReturn, RefusalsChangeNothing) {
  using Case =
      std::tuple<const char*, std::function<SaleReturnEntry()>, std::function<void()>, QString>;
  const QString fewer = sales::kBadQuantity;
  // Each case holds a name, a function that builds the entry, a step that prepares the tables, and
  // the expected text. The preparations are not undone, so order matters: from the walk-in case on
  // the sale has no client, which is why the cases after it settle in cash.
  const std::vector<Case> cases = {
      {"cash other than the difference", [] { return inCash(returning(2), "100", "CAISSE"); },
       [] {}, sales::kBadAmount},
      {"a shortfall",
       [] {
         // The cash is right, so that the stock is what refuses: 6 × 50 less the 90 returned is
         // 210, but MAGASIN holds 5 PLQ-2.
         SaleReturnEntry r = inCash(returning(1), "210", "BMCE");
         r.added = {{QStringLiteral("PLQ-2"), 6, Decimal(50), Decimal(0)}};
         return r;
       },
       [] {}, sales::kNoStock},
      {"a return above the line", [] { return inCash(returning(6), "540", "CAISSE"); }, [] {},
       fewer},
      {"credit for a walk-in sale",
       [] {
         SaleReturnEntry r = returning(1);
         r.settlement = Settlement::Credit;
         return r;
       },
       [this] { changeSale([](store::vnt& v) { v.id_cln = QString(); }); }, sales::kNoClientCredit},
      {"a returned part without a lot", [] { return inCash(returning(1), "90", "CAISSE"); },
       [this] {
         // Moves both FLT100 lots of MAGASIN to depot 9, so the sale's depot has no lot left to
         // take the piece back. The quantities stay as they are.
         data_.db().write([&] {
           data_.db().open<store::stk>().replaceWhere(
               store::where(&store::stk::id_dpt, qint64(1)) &&
                   store::where(&store::stk::cd_pce, QStringLiteral("FLT100")),
               [](store::stk& l) { l.id_dpt = 9; });
         });
       },
       QStringLiteral("La pièce FLT100 n'a aucun lot au dépôt où elle revient.")},
      {"a sale without a depot", [] { return inCash(returning(1), "90", "CAISSE"); },
       [this] { changeSale([](store::vnt& v) { v.id_dpt = 0; }); },
       QStringLiteral(
           "Cette facture a été établie sur des bons : ses pièces ne se retournent pas ici.")},
  };
  for (const auto& [what, entry, before, text] : cases) {
    before();
    // Read after the preparation, so that its changes are not taken for those of the refused
    // return.
    const auto was = state();
    const auto outcome = sales::storeSaleReturn(data_.db(), entry());
    ASSERT_TRUE(outcome.refusal) << what;
    EXPECT_EQ(outcome.refusal->text, text) << what;
    EXPECT_EQ(state(), was) << what;
  }
}

// Voucher 1: a counter voucher of 1 FLT100 at 100 and 2 PLQ-2 at 50 stored by ALI from
// MAGASIN; voucher 2: a truck voucher from CAMION.
class VoucherReturn : public sales_tests::SaleRulesTest {
 protected:
  VoucherReturn() {
    // Has to come before the vouchers: the counter voucher names no depot, and its pieces leave
    // MAGASIN, the depot of ALI's account.
    seller();
    part("DSQ", "DISQUE DE FREIN VENTILE AVANT", "RENAULT", "CLIO", "RS", "3333");
    // Appended after the shop's four lots, so it is the fifth quantity in the lists below.
    lot("DSQ", 2, 3, "90", "100", QDate(2026, 2, 1));
    sales::VoucherEntry counter;
    counter.kind = sales::VoucherKind::Counter;
    counter.lines = {{QStringLiteral("FLT100"), 1, Decimal(100), Decimal(0)},
                     {QStringLiteral("PLQ-2"), 2, Decimal(50), Decimal(0)}};
    EXPECT_EQ(sales::storeVoucher(data_.db(), counter).number, 1);
    // Copied from the counter voucher, then given its own kind, depot and lines.
    sales::VoucherEntry truck = counter;
    truck.kind = sales::VoucherKind::Truck;
    truck.depotName = QStringLiteral("CAMION");
    truck.lines = {{QStringLiteral("FLT100"), 3, Decimal(100), Decimal(0)}};
    EXPECT_EQ(sales::storeVoucher(data_.db(), truck).number, 2);
    // From 4, 6, 50, 5, 3: the counter voucher takes 1 filter from the January lot and 2 PLQ-2,
    // the truck voucher 3 filters from CAMION.
    EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 5, 47, 3, 3}));
  }
};

TEST_F(VoucherReturn, AnExchangeMovesTheTotalAndNoMoney) {
  VoucherReturnEntry r;
  r.number = 1;
  // The lower-case code must still find the FLT100 line.
  r.returned = {{QStringLiteral("flt100"), 1}};
  r.added = {{QStringLiteral("PLQ-2"), 1, Decimal(120), Decimal(0)}};
  const auto outcome = sales::storeVoucherReturn(data_.db(), r);
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  EXPECT_EQ(outcome.difference, Decimal(20));
  // 1 × 100 + 2 × 50 made 200; 100 goes back and 120 is added.
  EXPECT_EQ(rows<store::bon>("bon")[0].mont_bon, Decimal(220));
  const auto lines = rows<store::detbon>("detbon");
  // Two lines of voucher 1, one of voucher 2, then the added one: a new line goes to the end of
  // the table, not beside those of its voucher.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].qte, 0);
  EXPECT_EQ(lines[3].num_bon, 1);
  EXPECT_EQ(lines[3].lib_pce, QStringLiteral("PLAQUETTE"));
  EXPECT_EQ(lines[3].pu, Decimal(120));
  EXPECT_TRUE(rows<store::reg>("reg").empty());
  EXPECT_TRUE(rows<store::crdcln>("crdcln").empty());
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Retour de vente N° :1"));
}

TEST_F(VoucherReturn, ATruckVoucherReturnsIntoTheSellersDepot) {
  VoucherReturnEntry r;
  r.number = 2;
  r.returned = {{QStringLiteral("FLT100"), 2}};
  r.added = {{QStringLiteral("PLQ-2"), 1, Decimal(50), Decimal(0)}};
  ASSERT_FALSE(sales::storeVoucherReturn(data_.db(), r).refusal);
  // The truck's lot stays; MAGASIN gets the two FLT100 and gives the PLQ-2.
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 7, 47, 2, 3}));
  // 3 × 100 less the 200 returned plus the 50 added.
  EXPECT_EQ(rows<store::bon>("bon")[1].mont_bon, Decimal(150));

  // DSQ lies only in CAMION, where the truck voucher came from.
  VoucherReturnEntry dsq;
  dsq.number = 2;
  // CAMION holds 3 DSQ, so the refusal shows that added parts are looked for in the seller's depot
  // alone.
  dsq.added = {{QStringLiteral("DSQ"), 1, Decimal(125), Decimal(0)}};
  const auto refused = sales::storeVoucherReturn(data_.db(), dsq);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->text, sales::kNoStock);
}

TEST_F(VoucherReturn, AnExploitedVoucherIsRefusedAndEmptyListsWriteOnlyTheAudit) {
  data_.db().write([&] {
    // Marks voucher 2 as already invoiced, which closes it to returns.
    data_.db().open<store::bon>().replaceWhere(store::where(&store::bon::num_bon, qint64(2)),
                                               [](store::bon& b) { b.exp = 1; });
  });
  VoucherReturnEntry r;
  r.number = 2;
  r.returned = {{QStringLiteral("FLT100"), 1}};
  const auto refused = sales::storeVoucherReturn(data_.db(), r);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->text, QStringLiteral("Ce bon est déjà facturé"));
  // Index 2 is the single line of voucher 2, after the two of voucher 1.
  EXPECT_EQ(rows<store::detbon>("detbon")[2].qte, 3);

  const auto bons = rows<store::bon>("bon");
  const auto lines = rows<store::detbon>("detbon");
  // Counted after the refusal, so that the one extra row belongs to the empty return alone.
  const size_t audits = rows<store::esp>("esp").size();
  VoucherReturnEntry empty;
  empty.number = 1;
  ASSERT_FALSE(sales::storeVoucherReturn(data_.db(), empty).refusal);
  EXPECT_EQ(rows<store::bon>("bon")[0].mont_bon, bons[0].mont_bon);
  EXPECT_EQ(rows<store::detbon>("detbon").size(), lines.size());
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 5, 47, 3, 3}));
  EXPECT_EQ(rows<store::esp>("esp").size(), audits + 1);
}

}  // namespace
