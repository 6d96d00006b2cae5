#include "invoicing/facturev.h"

#include <map>

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>

#include "invoicing/sale_list.h"
#include "invoicing/sale_reprint.h"
#include "reports/output.h"
#include "tests/invoicing/voucher_fixture.h"
#include "tests/reports/pdf_text.h"
#include "tests/sales/sale_window_fixture.h"

namespace invoicing_tests {
namespace {

using testing_support::choose;
using testing_support::click;
using testing_support::doubleClickRow;
using testing_support::leave;

// Four sales: 1 of KARIM (C1, which a second client shares), 2 of no registered client, 3 of
// SAID (C2) and cancelled, 4 of an identifier no client has. The window lists the sales as it
// opens: it is opened once they are stored.
class Facturev : public VoucherShop<sales_tests::SaleWindowTest<invoicing::FacturevWindow>> {
 protected:
  Facturev() : VoucherShop(Shown::Later) {
    client("C1", "KARIM BIS");
    client("", "SANS CODE");
    sale(1, "C1", QDate(2026, 3, 1), "100",
         {{"ABC123", 1, "20", "0"}, {"XYZ", 1, "10", "0"}, {"ABC123", 2, "35", "0"}});
    sale(2, "", QDate(2026, 3, 5), "50", {{"ABC9", 1, "50", "0"}});
    sale(3, "C2", QDate(2026, 3, 5), "70", {{"FLT100", 1, "40", "0"}, {"GONE1", 1, "30", "0"}},
         "OUI");
    sale(4, "C9", QDate(2026, 3, 10), "20", {{"plq-2 ", 2, "12.50", "20"}});
    testing_support::showActive(&window_);
  }
  void sale(qint64 number, const char* clientId, QDate date, const char* total,
            std::vector<Line> lines, const char* ann = "") {
    store::vnt v;
    v.num_vnt = number;
    v.id_cln = QString::fromUtf8(clientId);
    v.date_vnt = date;
    v.mont_vnt = amount(total);
    v.ann = QString::fromUtf8(ann);
    data_.append(QStringLiteral("vnt"), v);
    for (const auto& l : lines) {
      store::detvnt d;
      d.num_vnt = number;
      d.cd_pce = QString::fromUtf8(l.code);
      d.qte = l.qte;
      d.pu = amount(l.pu);
      d.rem = amount(l.rem);
      d.bc = number == 1 ? QStringLiteral("BC-7") : QString();
      data_.append(QStringLiteral("detvnt"), d);
    }
  }
  QAbstractItemModel* listing() {
    return testing_support::control<QTableView>(&window_, "grille")->model();
  }
  std::vector<qint64> numbers() {
    std::vector<qint64> n;
    for (int r = 0; r < listing()->rowCount(); ++r)
      n.push_back(listing()->index(r, 0).data().toString().toLongLong());
    return n;
  }
  QStringList clients() {
    QStringList names;
    for (int r = 0; r < listing()->rowCount(); ++r)
      names << listing()->index(r, 3).data().toString();
    return names;
  }
  bool anySearchBoxEnabled() {
    for (const char* box : {"num_vnt", "nom_cln", "date1", "cd_pce"})
      if (enabled(box)) return true;
    return false;
  }
};

TEST_F(Facturev, EverySaleIsListedAtOpening) {
  EXPECT_EQ(window_.windowTitle(), "Factures de vente");
  QStringList labels;
  for (auto* l : window_.findChildren<QLabel*>()) labels << l->text();
  EXPECT_TRUE(labels.contains("FACTURES DE VENTE"));
  // The search boxes stand in the group "OPTIONS DE RECHERCHE".
  const auto groups = window_.findChildren<QGroupBox*>();
  ASSERT_EQ(groups.size(), 1);
  EXPECT_EQ(groups[0]->title(), "OPTIONS DE RECHERCHE");
  for (const char* box : {"num_vnt", "nom_cln", "date1", "cd_pce"})
    EXPECT_TRUE(groups[0]->isAncestorOf(testing_support::control(&window_, box))) << box;
  QStringList headings;
  for (int c = 0; c < listing()->columnCount(); ++c)
    headings << listing()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headings, (QStringList{"NUMERO", "Montant", "Date", "Client"}));
  EXPECT_EQ(numbers(), (std::vector<qint64>{1, 2, 3, 4}));
  // The first client of an identifier; none for a blank identifier or one no client has.
  EXPECT_EQ(clients(), (QStringList{"KARIM", "", "SAID", ""}));
  EXPECT_EQ(listing()->index(0, 2).data().toString(), "01/03/2026");
  EXPECT_EQ(listing()->index(0, 1).data().toString(), sales_tests::money("100"));
  EXPECT_FALSE(anySearchBoxEnabled());
  EXPECT_FALSE(enabled("Command1"));
  EXPECT_EQ(text("Text2"), "0");
}

TEST_F(Facturev, EachSearch) {
  // Every listing names a sale's client alike: as the opening list does.
  std::map<qint64, QString> clientOf;
  for (int r = 0; r < listing()->rowCount(); ++r) clientOf[numbers()[r]] = clients()[r];
  struct Case {
    const char* box;
    const char* entry;
    std::vector<qint64> found;
  };
  const Case cases[] = {
      {"num_vnt", "3", {3}},
      {"num_vnt", "003", {3}},
      {"num_vnt", "99", {}},  // no sale bears it
      {"nom_cln", "KARIM", {1}},
      {"nom_cln", "KARIM BIS", {1}},  // the second client of C1: the sale is still KARIM's
      {"nom_cln", "SAID", {3}},       // the first client of the name
      {"nom_cln", "SANS CODE", {}},   // a blank identifier names no sale
      {"date1", "05/03/2026", {2, 3}},
      {"cd_pce", "ABC123", {1, 1}},  // once per matching line
      {"cd_pce", "ABC", {1, 1, 2}},  // by prefix
      {"cd_pce", "abc", {}},         // codes are stored in upper case
      {"cd_pce", "ABC9", {2}},
      {"cd_pce", "", {1, 1, 1, 2, 3, 3, 4}},  // every line of every sale
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.entry);
    click(&window_, "Command2");
    EXPECT_EQ(numbers().size(), 4u);  // every sale again
    if (std::string(c.box) == "nom_cln") {
      choose(&window_, "nom_cln", QString::fromUtf8(c.entry));
    } else {
      typeAndLeave(c.box, QString::fromUtf8(c.entry));
    }
    EXPECT_EQ(numbers(), c.found);
    for (int r = 0; r < listing()->rowCount(); ++r)
      EXPECT_EQ(clients()[r], clientOf[numbers()[r]]) << "row " << r;
    for (const char* box : {"num_vnt", "nom_cln", "date1", "cd_pce"})
      EXPECT_EQ(enabled(box), std::string(box) == c.box) << box;
    // The number box: the listed sale's number, as typed when none is listed, 0 when the
    // search is of another kind.
    const bool byNumber = std::string(c.box) == "num_vnt";
    EXPECT_EQ(text("num_vnt"), !byNumber         ? QStringLiteral("0")
                               : c.found.empty() ? QString::fromUtf8(c.entry)
                                                 : QString::number(c.found[0]));
    // Only a number search of an existing sale can print at once.
    EXPECT_EQ(enabled("Command1"), std::string(c.box) == "num_vnt" && !c.found.empty());
  }
}

// Tab passing an empty number or date on the way to the box wanted starts no search: the
// listing of every sale stays, and every box stays open. (An empty part code is a search.)
TEST_F(Facturev, EmptyBoxesPassedByStartNoSearch) {
  click(&window_, "Command2");
  for (const char* box : {"num_vnt", "date1"}) {
    SCOPED_TRACE(box);
    typeAndLeave(box, QString());
    EXPECT_EQ(numbers(), (std::vector<qint64>{1, 2, 3, 4}));
    for (const char* other : {"num_vnt", "nom_cln", "date1", "cd_pce"})
      EXPECT_TRUE(enabled(other)) << other;
  }
  // The focus stands in the part code now: left empty it is a search, so start afresh.
  click(&window_, "Command2");
  typeAndLeave("date1", QStringLiteral("05/03/2026"));
  EXPECT_EQ(numbers(), (std::vector<qint64>{2, 3}));
}

TEST_F(Facturev, ACancelledSaleFoundByNumberIsReprintedThenTheWindowIsReset) {
  click(&window_, "Command2");
  typeAndLeave("num_vnt", QStringLiteral("3"));
  const auto before = snapshot();
  click(&window_, "Command1");
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, "vnt");
  const QString& html = output_.prints()[0].html;
  EXPECT_TRUE(html.contains("FACTURE N° 3"));
  EXPECT_TRUE(html.contains("Client : SAID"));
  EXPECT_TRUE(html.contains("GONE1"));  // a line whose part is gone is printed too
  EXPECT_EQ(snapshot(), before);        // no table, no audit row
  EXPECT_EQ(listing()->rowCount(), 0);
  EXPECT_FALSE(anySearchBoxEnabled());
  EXPECT_FALSE(enabled("Command1"));
  EXPECT_EQ(text("Text2"), "0");
  click(&window_, "Command2");
  EXPECT_EQ(numbers().size(), 4u);
}

TEST_F(Facturev, ADoubleClickPicksTheSale) {
  click(&window_, "Command2");
  doubleClickRow(&window_, "grille", 3);
  EXPECT_EQ(text("Text2"), "4");
  EXPECT_TRUE(enabled("Command1"));
  EXPECT_FALSE(anySearchBoxEnabled());
  click(&window_, "Command1");
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_TRUE(output_.prints()[0].html.contains("FACTURE N° 4"));
}

TEST_F(Facturev, TheExtractAndValuesOfAReprint) {
  auto& db = data_.db();
  // Every line, a part gone with a blank name, a code stored in lower case with its part's name.
  const auto extract = invoicing::saleExtract(db, 3);
  ASSERT_EQ(extract.size(), 2u);
  EXPECT_EQ(extract[0].lib_pce, "FILTRE A HUILE");
  EXPECT_EQ(extract[1].cd_pce.trimmed(), "GONE1");
  EXPECT_TRUE(extract[1].lib_pce.isEmpty());
  const auto fourth = invoicing::saleExtract(db, 4);
  ASSERT_EQ(fourth.size(), 1u);
  EXPECT_EQ(fourth[0].lib_pce, "PLAQUETTE");
  const auto rows = invoicing::reprintRows(fourth);
  EXPECT_EQ(rows[0]["qte"], "2");
  EXPECT_EQ(rows[0]["tot"], reports::amountText(amount("20")));  // 2 × (12.50 − 20 %)
  const auto first = invoicing::saleExtract(db, 1);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[2].bc.trimmed(), "BC-7");
  EXPECT_EQ(first[2].qte, 2);

  const auto choice = invoicing::chooseSale(db, 1);
  ASSERT_TRUE(choice);
  invoicing::printSale(*choice, invoicing::clientNameOf(db, choice->clientId), first, &window_);
  const auto values =
      invoicing::reprintValues(*choice, invoicing::clientNameOf(db, choice->clientId));
  EXPECT_EQ(values["rnum_vnt"], "1");
  EXPECT_EQ(values["rid_cln"], "C1");
  EXPECT_EQ(values["rnom_cln"], "KARIM");
  EXPECT_EQ(values["rdate"], "01/03/2026");
  EXPECT_EQ(values["rtotg"], reports::amountText(amount("100")));
  EXPECT_TRUE(values["chaine"].trimmed().startsWith("CENT")) << values["chaine"].toStdString();
  EXPECT_TRUE(invoicing::clientNameOf(db, "").isEmpty());

  ASSERT_EQ(output_.prints().size(), 1u);
  testing_support::DataFolder folder;
  const QString pdf = folder.path() + QStringLiteral("/vnt.pdf");
  reports::writePdf(output_.prints()[0].html, pdf);
  const QString shown = testing_support::pdfText(pdf).simplified();
  EXPECT_TRUE(shown.contains("ABC123"));
  EXPECT_TRUE(shown.contains("BC-7"));
}

}  // namespace
}  // namespace invoicing_tests
