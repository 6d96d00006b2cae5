/*
 * Checks what an invoice prints, without opening a window. One sale is built and stored through
 * the sale store, then followed into its printed rows, its named values and the text of the
 * resulting PDF. Prints are captured by output_, which the fixture installs as the reports output
 * for the length of each test. The amount in words lives in shared shell state, so the first test
 * clears it before printing.
 */
#include "sales/invoice_print.h"

#include <gtest/gtest.h>

#include "reports/output.h"
#include "sales/sale_store.h"
#include "shell/amount_in_words.h"
#include "tests/reports/pdf_text.h"
#include "tests/sales/sale_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using sales_tests::amount;
using store::Decimal;

class FacturePrint : public sales_tests::SaleRulesTest {
 protected:
  FacturePrint() { reports::setOutput(&output_); }
  // Runs before output_ is destroyed, so the reports code is never left pointing at a dead object.
  ~FacturePrint() override { reports::setOutput(nullptr); }

  // A walk-in sale of three lines, fees 10.50, all in cash: 850 in all.
  sales::InvoicePrint storedWalkIn() {
    sales::InvoicePrint p;
    p.entry.clientType = QStringLiteral("NORMAL");
    p.entry.clientName = QStringLiteral("MONSIEUR TAZI");
    // The typed name is kept beside the client name, and both hold the same text for this walk-in
    // client.
    p.typedName = p.entry.clientName;
    p.entry.depotName = QStringLiteral("MAGASIN");
    // 2 at 57.50 make 115. 7 at 115 make 805, less 10 % is 724.50. With fees of 10.50 the sale
    // comes to 850, the amount paid below. Changing a line means changing the payment with it.
    p.lines = {{QStringLiteral("PLQ-2"), QStringLiteral("PLAQUETTE"), 2, amount("57.50"),
                Decimal(0), Decimal(115)},
               {QStringLiteral("FLT100"), QStringLiteral("FILTRE A HUILE"), 7, Decimal(115),
                Decimal(10), amount("724.50")}};
    // The stored lines are copied from the printed ones so that the two lists cannot disagree.
    for (const auto& l : p.lines)
      p.entry.lines.push_back({l.code, l.quantity, l.price, l.discount, {}});
    p.entry.fees = amount("10.50");
    p.entry.payment.total = Decimal(850);
    p.entry.payment.advance = Decimal(850);
    p.entry.payment.cashAccount = QStringLiteral("CAISSE");
    const auto outcome = sales::storeSale(data_.db(), p.entry);
    EXPECT_FALSE(outcome.refusal);
    // The stored header supplies the sale number that the invoice shows.
    p.sale = outcome.header;
    return p;
  }

  reports::PdfOutput output_;
  testing_support::TempFolder folder_;
};

TEST_F(FacturePrint, RowsInEntryOrderAndTheValuesOfTheSale) {
  // Emptied first, so that the words found after printing can only come from printInvoice.
  shell::clearChaine();
  const sales::InvoicePrint p = storedWalkIn();
  const auto rows = sales::printedRows(p.lines);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0][QStringLiteral("cd_pce")], QStringLiteral("PLQ-2"));
  EXPECT_EQ(rows[0][QStringLiteral("qte")], QStringLiteral("2"));
  EXPECT_EQ(rows[1][QStringLiteral("lib_pce")], QStringLiteral("FILTRE A HUILE"));
  EXPECT_EQ(rows[1][QStringLiteral("tot")], reports::amountText(amount("724.50")));

  sales::printInvoice(data_.db(), p, nullptr);
  // The words cover the fees: they are those of the whole total.
  EXPECT_EQ(shell::chaine(), shell::amountInWords(Decimal(850)));
  const auto values = sales::invoiceValues(data_.db(), p);
  EXPECT_EQ(values[QStringLiteral("num_vnt")], QStringLiteral("1"));
  EXPECT_EQ(values[QStringLiteral("rnum_vnt")], QStringLiteral("0"));
  EXPECT_EQ(values[QStringLiteral("chaine")], shell::amountInWords(Decimal(850)));
  EXPECT_EQ(values[QStringLiteral("rnom_cln")], QStringLiteral("MONSIEUR TAZI"));
  EXPECT_EQ(values[QStringLiteral("rnom_cln1")], QStringLiteral("MONSIEUR TAZI"));
  // A client who is not registered has no id and no address; the values exist but are empty.
  EXPECT_EQ(values[QStringLiteral("id_cln")], QString());
  EXPECT_EQ(values[QStringLiteral("adr_cln")], QString());
  // These two are markers: the test looks for the key itself, not for a value under it.
  EXPECT_FALSE(values.contains(QStringLiteral("client_enregistre")));
  EXPECT_FALSE(values.contains(QStringLiteral("avec_cheque")));
  EXPECT_EQ(values[QStringLiteral("rlib_cpt")], QStringLiteral("CAISSE"));
  EXPECT_EQ(values[QStringLiteral("rmont_vnt")], reports::amountText(Decimal(850)));
  EXPECT_EQ(values[QStringLiteral("rfrs_vnt")], reports::amountText(amount("10.50")));

  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, QStringLiteral("facture"));
  const QString pdf = folder_.file(QStringLiteral("facture.pdf"));
  reports::writePdf(output_.prints()[0].html, pdf);
  // Runs of white space are collapsed here and in the expected words, so a sentence wrapped over
  // several lines still matches.
  const QString text = testing_support::pdfText(pdf).simplified();
  EXPECT_TRUE(text.contains(QStringLiteral("MONSIEUR TAZI"))) << text.toStdString();
  EXPECT_TRUE(text.contains(shell::amountInWords(Decimal(850)).simplified())) << text.toStdString();
  EXPECT_LT(text.indexOf(QStringLiteral("PLQ-2")), text.indexOf(QStringLiteral("FLT100")));
}

TEST_F(FacturePrint, ARegisteredClientAndARepresentativeShowTheirRows) {
  // The sale is stored as a walk-in and only the copy in memory is changed afterwards. The values
  // below therefore come from the structure handed in, together with the client and representative
  // looked up from it.
  sales::InvoicePrint p = storedWalkIn();
  p.entry.clientType = QStringLiteral("OFFICIEL");
  p.entry.clientName = QStringLiteral("KARIM");
  p.entry.payment.cheque = Decimal(100);
  p.entry.payment.chequeNumber = QStringLiteral("CH-9");
  p.entry.payment.debitDate = sales_tests::kToday.addDays(3);
  p.entry.representative = sales::Representative{QStringLiteral("ALAMI"), amount("2.5")};
  // The id leads to the registered client, whose address is then shown.
  p.sale.id_cln = QStringLiteral("C1");
  const auto values = sales::invoiceValues(data_.db(), p);
  EXPECT_EQ(values[QStringLiteral("nom_cln")], QStringLiteral("KARIM"));
  EXPECT_EQ(values[QStringLiteral("adr_cln")], QStringLiteral("12 RUE DE FES"));
  EXPECT_TRUE(values.contains(QStringLiteral("client_enregistre")));
  EXPECT_EQ(values[QStringLiteral("rnum_chcln")], QStringLiteral("CH-9"));
  // Three days after kToday, written day first.
  EXPECT_EQ(values[QStringLiteral("rdtdb_chcln")], QStringLiteral("13/03/2026"));
  EXPECT_EQ(values[QStringLiteral("rcin_rpr")], QStringLiteral("R1"));  // the first ALAMI
  EXPECT_EQ(values[QStringLiteral("rcomm")], reports::numberText(amount("2.5"), 2));
}

}  // namespace
