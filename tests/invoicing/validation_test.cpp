/*
 * Checks how pending vouchers become one sale, for trucks in Valcam and for a representative in
 * Valrpr. The truck window loads its vouchers when it opens, the representative's when a name is
 * chosen; fin, the commission rate where there is one, and the cash account then have to be passed
 * in that order before valider is enabled. A store writes the sale, its lines, the cash entry and
 * the audit, and marks the vouchers by setting exp to 1. The refusal tests compare byte snapshots
 * of the data folder to show that nothing was written.
 */
#include "invoicing/valcam.h"
#include "invoicing/valrpr.h"

#include <gtest/gtest.h>

#include "tests/invoicing/invoicing_window_fixture.h"

namespace invoicing_tests {
namespace {

using sales_tests::amount;
using sales_tests::money;

// Pending truck vouchers of two trucks on three days, one voucher already invoiced, a counter
// voucher, and a truck voucher whose depot has since gone.
class Valcam : public OpenedWindow {
 protected:
  // The four pending vouchers come to 355: 2 x 100 = 200 for 21, 50 less 10 % = 45 for 22, 100 for
  // 23 and 10 for 26. Voucher 24 is already taken and 25 is a counter voucher; their 450 and 50
  // would show in the total if they were let in. mobileVoucher() gives no mont_bon, so the total
  // has to come from the lines.
  Valcam() {
    depot(5, "CAMION NORD", "MOBILE");
    mobileVoucher(21, 3, 2, "", QDate(2026, 3, 1));
    mobileVoucher(22, 3, 5, "", QDate(2026, 3, 4));
    mobileVoucher(23, 3, 2, "", QDate(2026, 3, 9));
    mobileVoucher(24, 3, 2, "", QDate(2026, 3, 9), 1);
    voucher(25, 2, QDate(2026, 3, 1));
    // No depot 9 is laid out: the voucher must still be sold, although no truck name can be given
    // for it.
    mobileVoucher(26, 3, 9, "", QDate(2026, 3, 9));
    lines(21, {{"FLT100", 2, "100", "0"}});
    lines(22, {{"PLQ-2", 1, "50", "10"}});
    lines(23, {{"FLT100", 1, "100", "0"}});
    lines(24, {{"PLQ-2", 9, "50", "0"}});
    lines(25, {{"PLQ-2", 1, "50", "0"}});
    lines(26, {{"PLQ-2", 1, "10", "0"}});
  }
  // Takes the window to the point where valider is enabled. The account list is left without a
  // choice, and the cash entry then gets id_cpt 1.
  void ready() {
    click("fin");
    leave("lib_cpt");
  }
};

TEST_F(Valcam, EveryPendingTruckVoucherBecomesOneSale) {
  open<invoicing::ValcamWindow>();
  EXPECT_EQ(w()->windowTitle(), QStringLiteral("Valider vente camion"));
  EXPECT_EQ(w()->findChild<QWidget*>(QStringLiteral("autre")), nullptr);
  EXPECT_EQ(w()->findChild<QWidget*>(QStringLiteral("journee")), nullptr);
  EXPECT_EQ(lineRows(), 4);
  EXPECT_EQ(text("mont_vnt"), money("355"));
  ASSERT_TRUE(enabled("fin"));
  ready();
  EXPECT_EQ(text("av_vnt"), money("355"));
  ASSERT_TRUE(enabled("valider"));
  prompts_.answer(true);
  click("valider");
  EXPECT_EQ(lastMessage(),
            QStringLiteral("Conffirmation: Voulez-Vous vraiment exploiter vente camion...?"));

  const auto sales = rows<store::vnt>("vnt");
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_EQ(sales[0].mont_vnt, amount("355"));
  EXPECT_EQ(sales[0].av_vnt, amount("355"));
  // The sale covers several trucks, so it carries 0 and no single depot.
  EXPECT_EQ(sales[0].id_dpt, 0);
  EXPECT_EQ(rows<store::detvnt>("detvnt").size(), 4u);
  EXPECT_EQ(exploited(), (std::vector<qint64>{21, 22, 23, 24, 26}));
  const auto cash = rows<store::reg>("reg");
  ASSERT_EQ(cash.size(), 1u);
  // Each truck is named once, though 21 and 23 share CAMION, and voucher 26 adds no name.
  EXPECT_EQ(cash[0].lib, QStringLiteral("Recette camion  : CAMION, CAMION NORD"));
  EXPECT_EQ(cash[0].mont, amount("355"));
  EXPECT_EQ(cash[0].id_cpt, 1);
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Facture de vente N° :1"));
  EXPECT_TRUE(output_.prints().empty());
  EXPECT_EQ(lineRows(), 0);
  EXPECT_FALSE(enabled("fin"));

  open<invoicing::ValcamWindow>();  // opened again: nothing left
  EXPECT_EQ(lineRows(), 0);
  EXPECT_FALSE(enabled("fin"));
}

TEST_F(Valcam, TheKeyboardNeverReachesAnnulerOnceTheVouchersAreLoaded) {
  open<invoicing::ValcamWindow>();
  ASSERT_EQ(QApplication::focusWidget(), testing_support::control(w(), "fin"));
  EXPECT_FALSE(sales_tests::keyboardReachesAnyOf({"annuler"}));
  ready();
  EXPECT_FALSE(sales_tests::keyboardReachesAnyOf({"annuler"}));
  EXPECT_EQ(lineRows(), 4);
  EXPECT_TRUE(enabled("valider"));
}

TEST_F(Valcam, FinGoesStraightToTheCashAccountWithoutFees) {
  open<invoicing::ValcamWindow>();
  EXPECT_EQ(w()->findChild<QWidget*>(QStringLiteral("frs_vnt")), nullptr);
  click("fin");
  EXPECT_EQ(testing_support::focusedName(), QStringLiteral("lib_cpt"));
  EXPECT_EQ(text("av_vnt"), money("355"));
  EXPECT_EQ(text("mont_vnt"), money("355"));
  EXPECT_FALSE(enabled("fin"));
}

TEST_F(Valcam, AnnulerWritesNothingAndTheVouchersAreOfferedAgain) {
  open<invoicing::ValcamWindow>();
  ready();
  const auto before = snapshot();
  click("annuler");
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(lineRows(), 0);
  EXPECT_FALSE(enabled("fin"));
  EXPECT_FALSE(enabled("valider"));
  // Cancelling leaves exp untouched, so a new window loads the same four.
  open<invoicing::ValcamWindow>();
  EXPECT_EQ(lineRows(), 4);
}

TEST_F(Valcam, AVoucherStoredAfterTheOpeningWaitsForTheNext) {
  open<invoicing::ValcamWindow>();
  // Voucher 27 meets every condition for loading but comes after it; the store has to work from
  // the vouchers shown, not from a new search.
  mobileVoucher(27, 3, 2, "", sales_tests::kToday);
  lines(27, {{"FLT100", 1, "100", "0"}});
  ready();
  prompts_.answer(true);
  click("valider");
  EXPECT_EQ(exploited(), (std::vector<qint64>{21, 22, 23, 24, 26}));
  EXPECT_EQ(rows<store::detvnt>("detvnt").size(), 4u);
  open<invoicing::ValcamWindow>();
  EXPECT_EQ(lineRows(), 1);
  EXPECT_TRUE(enabled("fin"));
}

TEST_F(Valcam, AVoucherTakenByAnotherCopyAfterTheLoadRefusesTheStore) {
  open<invoicing::ValcamWindow>();
  // Done before the snapshot, so the other copy's mark on 22 is part of the reference. Voucher 21
  // comes before 22 and is still free, yet it is not sold either: the store takes all the loaded
  // vouchers or none.
  takenMeanwhile(22);
  ready();
  const auto before = snapshot();
  prompts_.answer(true);
  click("valider");
  EXPECT_EQ(lastMessage(),
            QStringLiteral("Avertissement: Bon N° 22 déjà exploité : rien n'est enregistré"));
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(lineRows(), 4);
  EXPECT_TRUE(enabled("valider"));
}

// R1 and R2 share the name ALAMI: the name always gives R1. BENNANI is R3.
class Valrpr : public OpenedWindow {
 protected:
  // Only 31 is pending for ALAMI and only 32 for BENNANI: 33 is already taken and 34 is a truck's.
  Valrpr() {
    mobileVoucher(31, 4, 1, "R1", QDate(2026, 3, 2));
    mobileVoucher(32, 4, 1, "R3", QDate(2026, 3, 3));
    mobileVoucher(33, 4, 1, "R3", QDate(2026, 3, 3), 1);
    mobileVoucher(34, 3, 2, "", QDate(2026, 3, 3));
    lines(31, {{"FLT100", 2, "117.28", "0"}});
    lines(32, {{"PLQ-2", 1, "50", "0"}});
    lines(33, {{"PLQ-2", 9, "50", "0"}});
    lines(34, {{"PLQ-2", 1, "50", "0"}});
    open<invoicing::ValrprWindow>();
  }
  // Each step opens the next: fin the rate, leaving the rate the account, leaving the account
  // valider.
  void rateAndAccount(const char* rate) {
    click("fin");
    typeAndLeave("comm", QString::fromLatin1(rate));
    leave("lib_cpt");
  }
};

TEST_F(Valrpr, TheKeyboardNeverReachesAutreFactureOrAnnulerDuringAValidation) {
  const QStringList clearing{"autre", "annuler"};
  click("autre");
  EXPECT_FALSE(sales_tests::keyboardReachesAnyOf(clearing));
  choose("nom_rpr", QStringLiteral("BENNANI"));
  ASSERT_EQ(lineRows(), 1);
  click("fin");
  ASSERT_EQ(QApplication::focusWidget(), testing_support::control(w(), "comm"));
  EXPECT_FALSE(sales_tests::keyboardReachesAnyOf(clearing));
  EXPECT_EQ(lineRows(), 1);
}

TEST_F(Valrpr, TheSaleOfARepresentativeAndHisCommission) {
  EXPECT_EQ(w()->windowTitle(), QStringLiteral("Valider vente représentant"));
  EXPECT_FALSE(enabled("nom_rpr"));
  click("autre");
  choose("nom_rpr", QStringLiteral("ALAMI"));
  EXPECT_EQ(lineRows(), 1);
  EXPECT_EQ(text("mont_vnt"), money("234.56"));
  ASSERT_TRUE(enabled("fin"));
  EXPECT_FALSE(enabled("comm"));
  click("fin");
  EXPECT_FALSE(enabled("fin"));
  ASSERT_TRUE(enabled("comm"));
  EXPECT_FALSE(enabled("lib_cpt"));
  typeAndLeave("comm", QStringLiteral("2.5"));
  EXPECT_EQ(text("av_vnt"), money("234.56"));
  leave("lib_cpt");
  ASSERT_TRUE(enabled("valider"));
  prompts_.answer(true);
  click("valider");
  EXPECT_EQ(lastMessage(),
            QStringLiteral("Conffirmation: Voulez-Vous vraiment exploiter vente représentant...?"));

  const auto pay = rows<store::payrpr>("payrpr");
  ASSERT_EQ(pay.size(), 1u);
  EXPECT_EQ(pay[0].cin_rpr, QStringLiteral("R1"));
  EXPECT_EQ(pay[0].op, QStringLiteral("ENTREE"));
  EXPECT_EQ(pay[0].date, sales_tests::kToday);
  // 2.5 % of 234.56 is 5.864, kept as 5.86. The remark shows whole numbers, so 234.56 reads 235
  // and 2.5 reads 3, while the amount uses the rate as typed.
  EXPECT_EQ(pay[0].mont, amount("5.86"));
  EXPECT_EQ(pay[0].obs,
            QStringLiteral("Commision sur Facture N°: 1  d'un montant de : 235  avec taux de: 3%"));
  const auto cash = rows<store::reg>("reg");
  ASSERT_EQ(cash.size(), 1u);
  EXPECT_EQ(cash[0].lib, QStringLiteral("Recette représentant : ALAMI"));
  EXPECT_EQ(cash[0].mont, amount("234.56"));
  EXPECT_EQ(exploited(), (std::vector<qint64>{31, 33}));
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Facture de vente N° :1"));
  EXPECT_FALSE(enabled("nom_rpr"));

  click("autre");
  choose("nom_rpr", QStringLiteral("BENNANI"));  // his voucher is still pending
  EXPECT_EQ(lineRows(), 1);
}

TEST_F(Valrpr, AnotherRepresentativeAfterFinWithdrawsTheRateAndTheAccount) {
  click("autre");
  choose("nom_rpr", QStringLiteral("ALAMI"));
  rateAndAccount("5");
  ASSERT_TRUE(enabled("valider"));
  // The earlier rate and account do not carry over: fin has to be passed again for the new total
  // of 50.
  choose("nom_rpr", QStringLiteral("BENNANI"));
  EXPECT_EQ(lineRows(), 1);
  EXPECT_EQ(text("mont_vnt"), money("50"));
  EXPECT_EQ(text("av_vnt"), money("0"));
  EXPECT_FALSE(enabled("comm"));
  EXPECT_FALSE(enabled("lib_cpt"));
  EXPECT_FALSE(enabled("valider"));
  ASSERT_TRUE(enabled("fin"));
  // A rate of 0 is accepted and still writes a payrpr row, of amount 0.
  rateAndAccount("0");
  prompts_.answer(true);
  click("valider");

  // One line only: ALAMI's FLT100, loaded first, has left nothing behind in the sale.
  const auto lines = rows<store::detvnt>("detvnt");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].cd_pce, QStringLiteral("PLQ-2"));
  const auto pay = rows<store::payrpr>("payrpr");
  ASSERT_EQ(pay.size(), 1u);
  EXPECT_EQ(pay[0].cin_rpr, QStringLiteral("R3"));
  EXPECT_EQ(pay[0].mont, amount("0"));
  EXPECT_EQ(rows<store::reg>("reg")[0].lib, QStringLiteral("Recette représentant : BENNANI"));
  EXPECT_EQ(exploited(), (std::vector<qint64>{32, 33}));  // R1's voucher 31 still pending
}

TEST_F(Valrpr, NoAnswerAndNoVouchersWriteNothing) {
  click("autre");
  choose("nom_rpr", QStringLiteral("ALAMI"));
  rateAndAccount("2");
  const auto before = snapshot();
  prompts_.answer(false);
  click("valider");
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(lineRows(), 1);
  // Marking 31 changes a file itself, so the second refusal needs a snapshot of its own.
  takenMeanwhile(31);
  const auto taken = snapshot();
  prompts_.answer(true);
  click("valider");
  EXPECT_EQ(lastMessage(),
            QStringLiteral("Avertissement: Bon N° 31 déjà exploité : rien n'est enregistré"));
  EXPECT_EQ(snapshot(), taken);
  // Choosing the same name again searches his vouchers anew.
  choose("nom_rpr", QStringLiteral("ALAMI"));  // nothing pending any more
  EXPECT_EQ(lineRows(), 0);
  EXPECT_FALSE(enabled("fin"));
}

}  // namespace
}  // namespace invoicing_tests
