/*
 * Checks the stock extracts at two levels: the rows returned by depotStock, allDepotsStock and
 * partsBelowMinimum, then the pages printed by three windows. One fixture fills the depots, parts
 * and lots and installs a capturing output, so a click on apercu lands in output_, and pdf() turns
 * the captured html into text that can be searched. The expected rows follow from the fixture's
 * lots, so changing a lot means working them out again.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "purchasing/depot_stock.h"
#include "purchasing/reserve.h"
#include "purchasing/stock_lists.h"
#include "purchasing/stocktot.h"
#include "reports/output.h"
#include "tests/reference/master_test.h"
#include "tests/reports/pdf_text.h"

namespace {

using store::Decimal;

// The parse result is dereferenced unchecked, so pass only text that is a valid decimal.
Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

const QDate kDay(2026, 2, 1);

// Two depots, three parts; lots of every kind the lists must tell apart.
class StockLists : public reference_tests::MasterTest {
 protected:
  // Parts go in as C-3, A-1, B-2 and the first lot belongs to CAMION, so a list that merely
  // followed insertion order would differ from the expected ones.
  StockLists() {
    reports::setOutput(&output_);
    depot(1, "MAGASIN");
    depot(2, "CAMION");
    part("C-3", "DURITE", 0);
    part("A-1", "FILTRE", 10);
    part("B-2", "BOUGIE", 2);
    lot("A-1", 2, 4, "100");
    lot("A-1", 1, 3, "100");
    lot("A-1", 1, 2, "90");  // two prices in one depot: two rows
    lot("B-2", 1, 0, "5");   // empty: in no stock list, counts in the totals
    lot("C-3", 1, -1, "7");  // below zero: lowers the total
    lot("ZZ", 1, 9, "1");    // no such part
    lot("B-2", 7, 5, "5");   // no such depot
  }
  // Takes the output back before output_ is destroyed; otherwise the reports code would be left
  // with a pointer to a dead member.
  ~StockLists() override { reports::setOutput(nullptr); }

  void depot(qint64 id, const char* name) {
    store::dpt row;
    row.id_dpt = id;
    row.lib_dpt = QString::fromUtf8(name);
    data_.append("dpt", row);
  }
  void part(const char* code, const char* name, qint64 minimum) {
    data_.append("pce", store::pce{code, name, "RENAULT", "R4", "GTL", "ESSENCE", "", minimum, 0});
  }
  void lot(const char* code, qint64 depot, qint64 qte, const char* pu) {
    data_.append("stk", store::stk{code, depot, qte, d(pu), d("0"), kDay});
  }
  // Flattens each row to depot name, part, depot id, price and quantity. depotStock leaves the
  // name empty, which is why its expected rows begin with a blank.
  static QStringList lines(const std::vector<purchasing::StockLine>& l) {
    QStringList out;
    for (const auto& s : l) {
      out << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(s.lib_dpt, s.cd_pce, QString::number(s.id_dpt), s.pu.toString(),
                      QString::number(s.qte));
    }
    return out;
  }
  // The path is the same on each call, so a later print replaces the earlier file; at() throws
  // when that print was not captured.
  QString pdf(std::size_t print) {
    const QString path = QDir(data_.path()).filePath(QStringLiteral("print.pdf"));
    reports::writePdf(output_.prints().at(print).html, path);
    return testing_support::pdfText(path);
  }
  reports::PdfOutput output_;
};

TEST_F(StockLists, OneDepotListsItsLotsHoldingStock) {
  EXPECT_EQ(lines(purchasing::depotStock(data_.db(), 1)),
            (QStringList{" A-1 1 100.00 3", " A-1 1 90.00 2"}));
  EXPECT_EQ(lines(purchasing::depotStock(data_.db(), 2)), QStringList{" A-1 2 100.00 4"});
  EXPECT_TRUE(purchasing::depotStock(data_.db(), 3).empty());
}

TEST_F(StockLists, EveryDepotInItsTableOrderWithItsName) {
  EXPECT_EQ(
      lines(purchasing::allDepotsStock(data_.db())),
      (QStringList{"MAGASIN A-1 1 100.00 3", "MAGASIN A-1 1 90.00 2", "CAMION A-1 2 100.00 4"}));
}

// A total must be strictly under the minimum: A-1 has 4 + 3 + 2 = 9 against 10 and is listed, F-6
// has 3 against 3 and is not. A part without a lot counts as 0, so D-4 falls below 1 while E-5
// meets its 0.
TEST_F(StockLists, PartsBelowTheirMinimumWithTheirTotal) {
  part("D-4", "CABLE", 1);  // no lot, minimum above 0
  part("E-5", "JOINT", 0);  // no lot, minimum 0
  part("F-6", "VIS", 3);
  lot("F-6", 2, 3, "1");  // equal to its minimum
  const auto below = purchasing::partsBelowMinimum(data_.db());
  QStringList got;
  for (const auto& p : below) got << p.cd_pce + " " + QString::number(p.qte);
  // B-2: its empty lot and the lot of the removed depot make 5, above 2.
  EXPECT_EQ(got, (QStringList{"A-1 9", "C-3 -1", "D-4 0"}));
  EXPECT_EQ(below[0].lib_pce, "FILTRE");
  EXPECT_EQ(below[0].min_pce, 10);
}

TEST_F(StockLists, TheDepotWindowPrintsOnceThenWaitsForAnotherChoice) {
  open<purchasing::StockWindow>();
  EXPECT_EQ(w()->windowTitle(), "Stock_Par_Dépôt");
  EXPECT_FALSE(enabled("apercu"));
  choose("lib_dpt", "CAMION");
  EXPECT_TRUE(enabled("apercu"));
  click("apercu");
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, "stockD");
  EXPECT_FALSE(enabled("apercu"));
  const QString text = pdf(0);
  EXPECT_TRUE(text.contains("CAMION")) << text.toStdString();
  EXPECT_TRUE(text.contains("A-1"));
  EXPECT_FALSE(text.contains("MAGASIN"));
  EXPECT_TRUE(texts().isEmpty());
  EXPECT_TRUE(data_.rows<store::esp>("esp").empty());
}

TEST_F(StockLists, TheTotalAndReserveWindowsPrintTheirExtracts) {
  open<purchasing::StocktotWindow>();
  EXPECT_EQ(w()->windowTitle(), "Stock_Total");
  // Unlike the depot window, this one stays ready after printing, so two clicks give two prints
  // and the reserve print further down has index 2.
  click("apercu");
  click("apercu");
  ASSERT_EQ(output_.prints().size(), 2u);
  EXPECT_EQ(output_.prints()[0].layout, "stock");
  QString text = pdf(0);
  EXPECT_TRUE(text.contains("MAGASIN") && text.contains("CAMION")) << text.toStdString();
  EXPECT_FALSE(text.contains("ZZ"));

  open<purchasing::ReserveWindow>();
  EXPECT_EQ(w()->windowTitle(), "Réserve");
  click("apercu");
  ASSERT_EQ(output_.prints().size(), 3u);
  EXPECT_EQ(output_.prints()[2].layout, "reserve");
  text = pdf(2);
  EXPECT_TRUE(text.contains("FILTRE")) << text.toStdString();
  // DURITE is C-3, whose -1 is under a minimum of 0; BOUGIE is B-2, with 5 against 2.
  EXPECT_TRUE(text.contains("DURITE"));
  EXPECT_FALSE(text.contains("BOUGIE"));
  EXPECT_TRUE(data_.rows<store::esp>("esp").empty());
  EXPECT_EQ(data_.rows<store::stk>("stk").size(), 7u);
}

}  // namespace
