// Long prints: where the pages break, what heads every page, how many pages there are.
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "reports/output.h"
#include "reports/paged_document.h"
#include "reports/report.h"
#include "tests/reports/pdf_text.h"
#include "tests/support/temp_folder.h"

namespace {

struct LongPrint {
  const char* layout;
  int rows;
  reports::Values values;
  QStringList identity;  // texts that name the document, on every page
  QStringList heading;   // the table's heading, on every page of rows
  QString end;           // what follows the table, once, on the last page
};

QString code(int n) { return QStringLiteral("C-%1").arg(n, 4, 10, QLatin1Char('0')); }

// Every row holds its code first and a name that wraps onto a second line, ending with a
// word of its own: a row split by a page break would put the two on different pages.
reports::Rows longRows(int count) {
  reports::Rows rows;
  for (int n = 1; n <= count; ++n) {
    const QString last = QStringLiteral("FIN%1").arg(n, 4, 10, QLatin1Char('0'));
    rows.push_back(
        {{QStringLiteral("cd_pce"), code(n)},
         {QStringLiteral("lib_pce"),
          QStringLiteral("PLAQUETTE DE FREIN AVANT VENTILEE POUR UTILITAIRE %1").arg(last)},
         {QStringLiteral("lib_mrq"), QStringLiteral("RENAULT")},
         {QStringLiteral("lib_tpe"), QStringLiteral("MASTER")},
         {QStringLiteral("lib_cat"), QStringLiteral("T35")},
         {QStringLiteral("cons_pce"), QStringLiteral("DIESEL")},
         {QStringLiteral("qte"), reports::numberText(store::Decimal(n), 0)},
         {QStringLiteral("pu"), reports::amountText(store::Decimal(1311))},
         {QStringLiteral("rem"), QStringLiteral("0,00")},
         {QStringLiteral("tot"), reports::amountText(store::Decimal(1311))}});
  }
  return rows;
}

const LongPrint kDeparture{
    "om",
    70,
    {{QStringLiteral("rlib_dpt"), QStringLiteral("CAMION NORD")},
     {QStringLiteral("rid_dpt"), QStringLiteral("7")},
     {QStringLiteral("rresp"), QStringLiteral("ALAMI")}},
    {QStringLiteral("DÉPART CAMION"), QStringLiteral("CAMION NORD (N° 7)"),
     QStringLiteral("Responsable : ALAMI")},
    {QStringLiteral("Désignation"), QStringLiteral("Carburant"), QStringLiteral("Quantité")},
    {}};

const LongPrint kInvoice{
    "facture",
    2000,
    {{QStringLiteral("num_vnt"), QStringLiteral("4711")},
     {QStringLiteral("date_vnt"), QStringLiteral("05/03/2026")},
     {QStringLiteral("rnom_cln"), QStringLiteral("GARAGE TAZI")},
     {QStringLiteral("rmont_vnt"), QStringLiteral("2 622 000,00 DHS")},
     {QStringLiteral("chaine"), QStringLiteral("DEUX MILLIONS DHS ZERO CTS")}},
    {QStringLiteral("FACTURE N° 4711"), QStringLiteral("Date : 05/03/2026"),
     QStringLiteral("Client : GARAGE TAZI")},
    {QStringLiteral("Désignation"), QStringLiteral("Quantité"), QStringLiteral("Remise")},
    QStringLiteral("Total Facture :")};

class LongPrints : public testing::TestWithParam<LongPrint> {};

// Writes a 2,000-row print as a PDF and reads it back page by page: about a second.
TEST_P(LongPrints, NoRowSplitIdentityAndHeadingOnEveryPageAndPagesCountedRight) {
  const LongPrint& print = GetParam();
  testing_support::TempFolder folder;
  const QString pdf = folder.file(QStringLiteral("long.pdf"));
  const QString html =
      reports::render(QString::fromLatin1(print.layout), longRows(print.rows), print.values);
  reports::writePdf(html, pdf);
  if (qEnvironmentVariableIsSet("KEEP_PRINTS")) {
    QFile::copy(pdf, qEnvironmentVariable("KEEP_PRINTS") +
                         QStringLiteral("/long-%1.pdf").arg(QString::fromLatin1(print.layout)));
  }
  const QStringList pages = testing_support::pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);

  const auto counted =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(testing_support::pdfInfo(pdf));
  ASSERT_TRUE(counted.hasMatch());
  const int count = counted.captured(1).toInt();
  ASSERT_EQ(pages.size(), count);
  EXPECT_EQ(reports::PagedDocument(html).pageCount(), count);
  ASSERT_GT(count, 2);

  int row = 1;
  for (int p = 0; p < count; ++p) {
    const QString& page = pages[p];
    for (const QString& text : print.identity) {
      EXPECT_TRUE(page.contains(text)) << "page " << p + 1 << ": " << text.toStdString();
    }
    EXPECT_TRUE(page.contains(QStringLiteral("Page %1 / %2").arg(p + 1).arg(count))) << p + 1;
    // The rows of this page, whole and in order.
    int onPage = 0;
    while (row <= print.rows && page.contains(code(row))) {
      EXPECT_EQ(page.count(code(row)), 1) << code(row).toStdString();
      EXPECT_TRUE(page.contains(QStringLiteral("FIN%1").arg(row, 4, 10, QLatin1Char('0'))))
          << "row " << row << " split at the foot of page " << p + 1;
      ++row;
      ++onPage;
    }
    EXPECT_TRUE(onPage > 0 || (p == count - 1 && !print.end.isEmpty()))
        << "page " << p + 1 << " holds no row";
    // A page of rows repeats the heading; a last page of totals alone has none to repeat.
    for (const QString& text : print.heading) {
      if (onPage > 0) {
        EXPECT_TRUE(page.contains(text)) << "page " << p + 1 << ": " << text.toStdString();
      }
    }
  }
  EXPECT_EQ(row, print.rows + 1) << "a row is missing or out of order";
  if (!print.end.isEmpty()) {
    EXPECT_TRUE(pages.last().contains(print.end));
    EXPECT_EQ(pages.join(QString()).count(print.end), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Prints, LongPrints, testing::Values(kDeparture, kInvoice),
                         [](const testing::TestParamInfo<LongPrint>& p) {
                           return std::string(p.param.layout) + std::to_string(p.param.rows);
                         });

TEST(Pages, APrintWithoutRowsIsOnePageWithItsTotals) {
  for (const char* layout : {"journal", "journal1"}) {
    const reports::PagedDocument doc(reports::render(QString::fromLatin1(layout), {}, {}));
    EXPECT_EQ(doc.pageCount(), 1) << layout;
  }
}

TEST(Pages, WhatFollowsTheTableMovesWholeToAPageOfItsOwnUnderTheIdentity) {
  // Enough rows to fill the first page to its foot: the totals cannot follow them there.
  const reports::Values values{{QStringLiteral("num_vnt"), QStringLiteral("12")},
                               {QStringLiteral("rnom_cln"), QStringLiteral("GARAGE TAZI")}};
  int rows = 1;
  while (reports::PagedDocument(reports::render(QStringLiteral("facture"), longRows(rows), values))
             .pageCount() == 1) {
    ++rows;
  }
  testing_support::TempFolder folder;
  const QString pdf = folder.file(QStringLiteral("spill.pdf"));
  reports::writePdf(reports::render(QStringLiteral("facture"), longRows(rows), values), pdf);
  const QStringList pages = testing_support::pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 2);
  // Either the last row went over with the totals, or the totals went over alone: never split.
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Total Facture :")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("Total Facture :")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("FACTURE N° 12")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Client : GARAGE TAZI")));
  EXPECT_TRUE(pages[1].simplified().contains(QStringLiteral("Arrêtée la présente facture")));
}

}  // namespace
