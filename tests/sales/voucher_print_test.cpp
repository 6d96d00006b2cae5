/*
 * Checks what a voucher becomes on paper for each of the four kinds of party. One builder fills a
 * voucher by hand, and the tests pass it to voucherValues for the header fields or to
 * printVoucher, which hands HTML to the output the fixture installed. That HTML is then written as
 * a PDF and its text read back. The voucher itself is not stored first, so the database serves
 * only for details the voucher lacks.
 */
#include "sales/voucher_print.h"

#include <gtest/gtest.h>

#include "reports/output.h"
#include "shell/amount_in_words.h"
#include "shell/current_user.h"
#include "tests/reports/pdf_text.h"
#include "tests/sales/sale_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using sales_tests::amount;
using store::Decimal;

class VoucherPrint : public sales_tests::SaleRulesTest {
 protected:
  // Output and user are set through free functions, outside the fixture, so both must be in place
  // before a test prints. The login given here comes back as rlogin.
  VoucherPrint() {
    reports::setOutput(&output_);
    shell::setCurrentUser(QStringLiteral("VENDEUR"), QStringLiteral("ALI"));
  }
  // output_ dies with the fixture, so the pointer to it is withdrawn first; left in place it would
  // dangle.
  ~VoucherPrint() override { reports::setOutput(nullptr); }

  // A voucher of three lines, 125.50 in all.
  sales::VoucherPrint print(qint64 kind) {
    // The kind is 1 for a client, 2 for the counter, 3 for a truck, 4 for a representative. The
    // total is typed, not summed, so it must be kept equal to the lines: 100 + 20.50 + 5.
    sales::VoucherPrint p;
    p.voucher.num_bon = 42;
    p.voucher.tpe_cln = kind;
    p.voucher.date_bon = sales_tests::kToday;
    p.voucher.id_dpt = 2;
    p.voucher.mont_bon = amount("125.50");
    if (kind == 1) {
      p.voucher.id_cln = QStringLiteral("C1");
      p.voucher.bc = QStringLiteral("BC-77");
      p.clientName = QStringLiteral("KARIM");
    }
    if (kind == 4) {
      p.voucher.cin_rpr = QStringLiteral("R3");
      p.representativeName = QStringLiteral("BENNANI");
    }
    // Kind 4 gets a depot name as well as its representative.
    if (kind >= 3) p.depotName = QStringLiteral("CAMION");
    p.lines = {
        {QStringLiteral("C-1"), QStringLiteral("PLAQUETTE DE FREIN AVANT"), 1, amount("100"),
         Decimal(0), amount("100")},
        {QStringLiteral("C-2"), QStringLiteral("JOINT"), 1, amount("20.50"), Decimal(0),
         amount("20.50")},
        {QStringLiteral("C-3"), QStringLiteral("VIS"), 1, amount("5"), Decimal(0), amount("5")}};
    return p;
  }
  // Reads the latest print, so one must exist: back() on an empty list is undefined. Folding white
  // space lets a phrase match across a line break.
  QString printed() {
    const QString pdf = folder_.file(QStringLiteral("bon.pdf"));
    reports::writePdf(output_.prints().back().html, pdf);
    return testing_support::pdfText(pdf).simplified();
  }

  reports::PdfOutput output_;
  testing_support::TempFolder folder_;
};

TEST_F(VoucherPrint, ThreeRowsInEntryOrderAndTheTotalInWords) {
  const auto rows = sales::printedRows(print(2).lines);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0][QStringLiteral("cd_pce")], QStringLiteral("C-1"));
  // Labels are cut to 20 characters, which ends this one inside AVANT.
  EXPECT_EQ(rows[0][QStringLiteral("lib_pce")], QStringLiteral("PLAQUETTE DE FREIN A"));
  EXPECT_EQ(rows[2][QStringLiteral("cd_pce")], QStringLiteral("C-3"));

  sales::printVoucher(data_.db(), print(2), nullptr);
  EXPECT_EQ(shell::chaine(), shell::amountInWords(amount("125.50")));
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, QStringLiteral("bon"));
  const QString text = printed();
  EXPECT_TRUE(text.contains(shell::amountInWords(amount("125.50")).simplified()))
      << text.toStdString();
  EXPECT_LT(text.indexOf(QStringLiteral("C-1")), text.indexOf(QStringLiteral("C-3")));
  EXPECT_FALSE(text.contains(QStringLiteral("B.C N°")));
  const auto values = sales::voucherValues(data_.db(), print(2));
  EXPECT_EQ(values[QStringLiteral("rlogin")], QStringLiteral("ALI"));
  EXPECT_EQ(values[QStringLiteral("tpe_cln")], QStringLiteral("2"));
  // A party that does not apply has no key at all, not an empty value.
  EXPECT_FALSE(values.contains(QStringLiteral("rnom_cln")));
  EXPECT_FALSE(values.contains(QStringLiteral("rlib_dpt")));
}

TEST_F(VoucherPrint, EachKindShowsItsParty) {
  const auto client = sales::voucherValues(data_.db(), print(1));
  EXPECT_EQ(client[QStringLiteral("rnom_cln")], QStringLiteral("KARIM"));
  // The builder sets no address, so this one is found through the client id C1.
  EXPECT_EQ(client[QStringLiteral("adr_cln")], QStringLiteral("12 RUE DE FES"));
  EXPECT_EQ(client[QStringLiteral("rbc")], QStringLiteral("BC-77"));
  EXPECT_FALSE(client.contains(QStringLiteral("rlib_dpt")));
  sales::printVoucher(data_.db(), print(1), nullptr);
  const QString text = printed();
  EXPECT_TRUE(text.contains(QStringLiteral("KARIM"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("BC-77"))) << text.toStdString();

  const auto truck = sales::voucherValues(data_.db(), print(3));
  EXPECT_EQ(truck[QStringLiteral("rlib_dpt")], QStringLiteral("CAMION"));
  EXPECT_EQ(truck[QStringLiteral("lib_dpt")], QStringLiteral("CAMION"));
  EXPECT_FALSE(truck.contains(QStringLiteral("rnom_rpr")));
  const auto rep = sales::voucherValues(data_.db(), print(4));
  EXPECT_EQ(rep[QStringLiteral("rnom_rpr")], QStringLiteral("BENNANI"));
  // Likewise looked up, from the representative id R3.
  EXPECT_EQ(rep[QStringLiteral("prenom_rpr")], QStringLiteral("OMAR"));
  EXPECT_FALSE(rep.contains(QStringLiteral("rnom_cln")));
}

}  // namespace
