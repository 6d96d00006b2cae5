#include "invoicing/factcln.h"

#include <gtest/gtest.h>

#include "invoicing/voucher_invoice_print.h"
#include "reports/report.h"
#include "tests/invoicing/voucher_fixture.h"
#include "tests/reports/pdf_text.h"
#include "tests/sales/sale_window_fixture.h"

namespace invoicing_tests {
namespace {

using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::doubleClickRow;
using testing_support::leave;

class Factcln : public VoucherShop<sales_tests::SaleWindowTest<invoicing::FactclnWindow>> {
 protected:
  Factcln() {
    voucher(1, 1, QDate(2026, 3, 1), "C1", "BC-A");
    voucher(2, 1, QDate(2026, 3, 5), "C1", "BC-B");
    voucher(3, 2, QDate(2026, 3, 5), "C1");             // a counter voucher: not listed
    voucher(4, 1, QDate(2026, 3, 5), "C1", "X", 0, 1);  // exploited: not listed
    voucher(5, 1, QDate(2026, 3, 5), "C2", "Y");        // another client
    lines(1, {{"FLT100", 1, "100", "0"}});
    lines(2, {{"PLQ-2", 2, "25", "0"}, {"FLT100", 1, "10", "0"}});
  }
  int listed() {
    return testing_support::control<QTableView>(&window_, "liste_bon")->model()->rowCount();
  }
  // KARIM's vouchers 2 then 1 taken, FIN, fees.
  void takeBoth(const char* fees = "0") {
    click(&window_, "autre");
    choose(&window_, "nom_cln", QStringLiteral("KARIM"));
    leave(&window_, "nom_cln");
    ASSERT_EQ(listed(), 2);
    prompts_.answer(true);
    doubleClickRow(&window_, "liste_bon", 1);
    prompts_.answer(true);
    doubleClickRow(&window_, "liste_bon", 0);
    click(&window_, "fin");
    typeAndLeave("frs_vnt", QString::fromLatin1(fees));
  }
};

TEST_F(Factcln, TwoVouchersChosenInReverseOrderPaidAllInCash) {
  EXPECT_EQ(window_.windowTitle(), "Facture_Client");
  EXPECT_FALSE(enabled("nom_cln"));
  takeBoth("10");
  EXPECT_EQ(lineRows(), 3);
  EXPECT_FALSE(enabled("nom_cln"));
  EXPECT_EQ(listed(), 0);  // FIN empties the list
  EXPECT_EQ(text("mont_vnt"), sales_tests::money("170"));
  EXPECT_EQ(text("reste"), sales_tests::money("170"));
  typeAndLeave("av_vnt", QStringLiteral("170"));
  leave(&window_, "lib_cpt");
  ASSERT_TRUE(enabled("valider"));
  click(&window_, "valider");

  const auto sale = rows<store::vnt>("vnt");
  ASSERT_EQ(sale.size(), 1u);
  EXPECT_EQ(sale[0].id_cln.trimmed(), "C1");
  EXPECT_EQ(sale[0].mont_vnt, amount("170"));
  EXPECT_EQ(sale[0].frs_vnt, amount("10"));
  const auto l = rows<store::detvnt>("detvnt");
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].bc.trimmed(), "BC-B");  // voucher 2 chosen first
  EXPECT_EQ(l[1].bc.trimmed(), "BC-B");
  EXPECT_EQ(l[2].bc.trimmed(), "BC-A");
  EXPECT_EQ(exploited(), (std::vector<qint64>{1, 2, 4}));
  const auto cash = rows<store::reg>("reg");
  ASSERT_EQ(cash.size(), 1u);
  EXPECT_EQ(cash[0].lib.trimmed(), "Avance sur la facture N°: 1");
  EXPECT_TRUE(rows<store::chcln>("chcln").empty());
  EXPECT_TRUE(rows<store::crdcln>("crdcln").empty());
  EXPECT_EQ(rows<store::esp>("esp").back().action.trimmed(), "Facture de vente N° :1");

  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, "facture");
  EXPECT_TRUE(output_.prints()[0].html.contains("BC-B"));
  EXPECT_FALSE(enabled("valider"));
}

// The keyboard of every invoice of vouchers, shown on this one.
TEST_F(Factcln, TheKeyboardNeverReachesAutreFactureOrAnnulerUntilTheInvoiceIsStored) {
  const QStringList clearing{"autre", "annuler"};
  click(&window_, "autre");
  ASSERT_EQ(focused(), QStringLiteral("nom_cln"));
  EXPECT_FALSE(keyboardReachesAnyOf(clearing));
  takeBoth("10");
  EXPECT_FALSE(keyboardReachesAnyOf(clearing));
  typeAndLeave("av_vnt", QStringLiteral("170"));
  leave(&window_, "lib_cpt");
  ASSERT_TRUE(enabled("valider"));
  EXPECT_EQ(focused(), QStringLiteral("valider"));
  EXPECT_FALSE(keyboardReachesAnyOf(clearing));
  EXPECT_EQ(lineRows(), 3);
  EXPECT_EQ(text("mont_vnt"), sales_tests::money("170"));
  typeAndLeave("av_vnt", QStringLiteral("170"));
  leave(&window_, "lib_cpt");
  ASSERT_TRUE(enabled("valider"));
  click(&window_, "valider");
  ASSERT_EQ(rows<store::vnt>("vnt").size(), 1u);
  EXPECT_EQ(focused(), QStringLiteral("autre"));
  EXPECT_TRUE(keyboardReachesAnyOf({"annuler"}));
}

TEST_F(Factcln, PrintDataCarryTheVoucherColumnsTheTotalInWordsAndTheLastVoucher) {
  voucher(6, 1, QDate(2026, 3, 7), "C1", "BC-C");
  lines(6, {{"PLQ-2", 1, "50", "0"}});
  invoicing::VoucherInvoicePrint print;
  auto& db = data_.db();
  print.lines =
      invoicing::voucherLines(db.open<store::detbon>(), db.open<store::pce>(),
                              db.open<store::bon>().select(store::where(&store::bon::num_bon, 6)));
  print.sale.num_vnt = 9;
  print.sale.mont_vnt = amount("60");
  print.entry.clientName = QStringLiteral("KARIM");
  print.entry.fees = amount("10");
  print.entry.payment.total = amount("60");
  print.lastVoucher = db.open<store::bon>().select(store::where(&store::bon::num_bon, 6))[0];
  invoicing::printVoucherInvoice(db, print, &window_);
  const auto rowsPrinted = invoicing::invoiceRows(print.lines);
  ASSERT_EQ(rowsPrinted.size(), 1);
  EXPECT_EQ(rowsPrinted[0]["num_bon"], "6");
  EXPECT_EQ(rowsPrinted[0]["BC"], "BC-C");
  const auto values = invoicing::voucherInvoiceValues(db, print);
  EXPECT_EQ(values["rnum_bon"], "6");
  EXPECT_EQ(values["rdate_bon"], "07/03/2026");
  EXPECT_EQ(values["rbc"], "BC-C");
  EXPECT_TRUE(values["chaine"].trimmed().startsWith("SOIXANTE")) << values["chaine"].toStdString();
  EXPECT_TRUE(values["rtype"].isEmpty());
  EXPECT_TRUE(values["rlib_dpt"].isEmpty());

  ASSERT_EQ(output_.prints().size(), 1u);
  testing_support::DataFolder folder;
  const QString pdf = folder.path() + QStringLiteral("/facture.pdf");
  reports::writePdf(output_.prints()[0].html, pdf);
  const QString shown = testing_support::pdfText(pdf).simplified();
  EXPECT_TRUE(output_.prints()[0].html.contains("BC-C"));
  EXPECT_TRUE(shown.contains("PLAQUETTE"));
  // The voucher columns whole, the figures in the windows' form, no empty depot label.
  EXPECT_TRUE(shown.contains("Bon N°")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("B.C N°")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("60,00 DHS")) << shown.toStdString();
  EXPECT_FALSE(shown.contains("Dépôt")) << shown.toStdString();
}

TEST_F(Factcln, NothingPaidGoesWholeOnCredit) {
  takeBoth("0");
  typeAndLeave("av_vnt", QStringLiteral("0"));
  typeAndLeave("mont_chcln", QStringLiteral("0"));
  ASSERT_TRUE(enabled("valider"));
  click(&window_, "valider");
  EXPECT_TRUE(rows<store::reg>("reg").empty());
  EXPECT_TRUE(rows<store::chcln>("chcln").empty());
  const auto credit = rows<store::crdcln>("crdcln");
  ASSERT_EQ(credit.size(), 1u);
  EXPECT_EQ(credit[0].op.trimmed(), "CREDIT");
  EXPECT_EQ(credit[0].mont, amount("160"));
  EXPECT_EQ(credit[0].obs.trimmed(), "Reste sur la facture N°: 1");
}

TEST_F(Factcln, CashChequeAndRestWithTheirLimits) {
  takeBoth("0");
  typeAndLeave("av_vnt", QStringLiteral("160.01"));  // one cent above "Reste"
  EXPECT_EQ(prompts_.shown().back().text, "    Montant non valide   ");
  typeAndLeave("av_vnt", QStringLiteral("60"));
  leave(&window_, "lib_cpt");
  typeAndLeave("mont_chcln", QStringLiteral("100.01"));
  EXPECT_EQ(prompts_.shown().back().text, "    Montant non valide   ");
  typeAndLeave("mont_chcln", QStringLiteral("70"));
  EXPECT_EQ(text("reste"), sales_tests::money("30"));
  typeAndLeave("num_chcln", QStringLiteral("CH-1"));
  typeAndLeave("dtdb_chcln", kToday.toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_EQ(prompts_.shown().back().text, "  Date non valide    ");
  EXPECT_FALSE(enabled("valider"));
  typeAndLeave("dtdb_chcln", kToday.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
  ASSERT_TRUE(enabled("valider"));
  click(&window_, "valider");
  EXPECT_EQ(rows<store::reg>("reg")[0].mont, amount("60"));
  const auto cheque = rows<store::chcln>("chcln");
  ASSERT_EQ(cheque.size(), 1u);
  EXPECT_EQ(cheque[0].mont_chcln, amount("70"));
  EXPECT_EQ(cheque[0].obs.trimmed(), "Chèque sur la facture N°: 1");
  EXPECT_EQ(rows<store::crdcln>("crdcln")[0].mont, amount("30"));
}

TEST_F(Factcln, CashEqualToTheRestIsAccepted) {
  takeBoth("0");
  typeAndLeave("av_vnt", QStringLiteral("160"));
  leave(&window_, "lib_cpt");
  EXPECT_FALSE(enabled("mont_chcln"));
  EXPECT_TRUE(enabled("valider"));
}

TEST_F(Factcln, AChangeOfFeesRestartsThePayment) {
  takeBoth("0");
  typeAndLeave("av_vnt", QStringLiteral("160"));
  leave(&window_, "lib_cpt");
  ASSERT_TRUE(enabled("valider"));
  typeAndLeave("frs_vnt", QStringLiteral("20"));
  EXPECT_FALSE(enabled("valider"));
  EXPECT_TRUE(enabled("av_vnt"));
  EXPECT_EQ(text("mont_vnt"), sales_tests::money("180"));
  EXPECT_EQ(text("reste"), sales_tests::money("180"));
  typeAndLeave("av_vnt", QStringLiteral("180"));
  leave(&window_, "lib_cpt");
  click(&window_, "valider");
  EXPECT_EQ(rows<store::vnt>("vnt")[0].mont_vnt, amount("180"));
  EXPECT_TRUE(rows<store::crdcln>("crdcln").empty());
}

TEST_F(Factcln, AVoucherChosenTwiceIsRefusedAndAnnulerWritesNothing) {
  click(&window_, "autre");
  choose(&window_, "nom_cln", QStringLiteral("KARIM"));
  leave(&window_, "nom_cln");
  prompts_.answer(true);
  doubleClickRow(&window_, "liste_bon", 0);
  prompts_.answer(true);
  doubleClickRow(&window_, "liste_bon", 0);
  EXPECT_EQ(prompts_.shown().back().title, "Information");
  EXPECT_EQ(prompts_.shown().back().text, "Bon déja en cours d'exploitation");
  EXPECT_EQ(lineRows(), 1);
  const auto before = snapshot();
  click(&window_, "annuler");
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(exploited(), (std::vector<qint64>{4}));
  click(&window_, "autre");
  choose(&window_, "nom_cln", QStringLiteral("KARIM"));
  leave(&window_, "nom_cln");
  EXPECT_EQ(listed(), 2);
}

TEST_F(Factcln, AVoucherInvoicedMeanwhileRefusesTheStore) {
  takeBoth("0");
  typeAndLeave("av_vnt", QStringLiteral("160"));
  leave(&window_, "lib_cpt");
  takenMeanwhile(1);
  const auto before = snapshot();
  click(&window_, "valider");
  EXPECT_EQ(prompts_.shown().back().text, "Bon N° 1 déjà exploité : rien n'est enregistré");
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(output_.prints().empty());
  EXPECT_EQ(lineRows(), 3);
}

TEST_F(Factcln, AClientDeletedByAnotherCopyAfterTheChoiceIsRefused) {
  takeBoth("0");
  typeAndLeave("av_vnt", QStringLiteral("160"));
  leave(&window_, "lib_cpt");
  ASSERT_TRUE(enabled("valider"));
  data_.db().write([&] {
    data_.db().open<store::cln>().deleteWhere(
        store::where(&store::cln::id_cln, QStringLiteral("C1")));
  });
  const auto before = snapshot();
  click(&window_, "valider");
  EXPECT_EQ(prompts_.shown().back().title, "Avertissement");
  EXPECT_EQ(prompts_.shown().back().text, "Ce client n'existe plus.");
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(output_.prints().empty());
  EXPECT_TRUE(enabled("valider"));  // the entry stays
}

// Amounts in the grids are in the windows' one French form, whatever the machine's locale.
TEST_F(Factcln, TheGridsShowAmountsAndDatesAsTheBoxesDo) {
  voucher(6, 1, QDate(2026, 3, 7), "C1", "BC-C", 0, 0, "1234.5");
  lines(6, {{"PLQ-2", 1, "1234.5", "0"}});
  click(&window_, "autre");
  choose(&window_, "nom_cln", QStringLiteral("KARIM"));
  leave(&window_, "nom_cln");
  auto cell = [&](const char* grid, int row, int column) {
    const auto* model = testing_support::control<QTableView>(&window_, grid)->model();
    return model->index(row, column).data().toString();
  };
  ASSERT_EQ(listed(), 3);
  EXPECT_EQ(cell("liste_bon", 2, 1), QStringLiteral("1 234,50"));
  EXPECT_EQ(cell("liste_bon", 2, 2), QStringLiteral("07/03/2026"));
  prompts_.answer(true);
  doubleClickRow(&window_, "liste_bon", 2);
  ASSERT_EQ(lineRows(), 1);
  EXPECT_EQ(cell("grille", 0, 2), QStringLiteral("1 234,50"));  // PU
  EXPECT_EQ(cell("grille", 0, 3), QStringLiteral("1 234,50"));  // Total
  EXPECT_EQ(text("mont_vnt"), cell("grille", 0, 3));
}

}  // namespace
}  // namespace invoicing_tests
