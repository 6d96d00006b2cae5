#include "invoicing/factcompt.h"

#include <gtest/gtest.h>

#include "tests/invoicing/voucher_fixture.h"
#include "tests/sales/sale_window_fixture.h"

namespace invoicing_tests {
namespace {

using testing_support::click;
using testing_support::doubleClickRow;
using testing_support::leave;

// A registered client's name of 46 characters: the client name field holds 60.
constexpr const char* kLongName = "SOCIETE MAROCAINE DE PIECES AUTOMOBILES DU SUD";

// The window lists its vouchers as it opens: it is opened once the vouchers are stored.
class Factcompt : public VoucherShop<sales_tests::SaleShop<testing_support::WindowTest>> {
 protected:
  Factcompt() {
    reports::setOutput(&output_);
    voucher(1, 2, QDate(2026, 3, 1), "", "", 1);
    voucher(2, 2, QDate(2026, 3, 2));                // no invoice asked
    voucher(3, 2, QDate(2026, 3, 2), "", "", 1, 1);  // exploited
    voucher(4, 1, QDate(2026, 3, 2), "C1", "B", 1);  // a client voucher
    voucher(5, 2, QDate(2026, 3, 4), "", "", 1);     // no line (older files)
    lines(1, {{"FLT100", 2, "100", "0"}});
    client("C9", kLongName);
    testing_support::showActive(&window_);
  }
  ~Factcompt() override { reports::setOutput(nullptr); }

  void typeAndLeave(const char* name, const QString& text) {
    testing_support::type(&window_, QString::fromLatin1(name), text);
    leave(&window_, QString::fromLatin1(name));
  }
  bool enabled(const char* name) {
    return testing_support::control(&window_, QString::fromLatin1(name))->isEnabled();
  }
  int rowsOf(const char* grid) {
    return testing_support::control<QTableView>(&window_, QString::fromLatin1(grid))
        ->model()
        ->rowCount();
  }
  int listed() { return rowsOf("liste_bon"); }
  int lineRows() { return rowsOf("grille"); }
  // The first voucher taken for the customer `name`, fees of 5, the account left: at "Valider".
  void upToValider(const QString& name) {
    prompts_.answer(true);
    doubleClickRow(&window_, "liste_bon", 0);
    click(&window_, "fin");
    typeAndLeave("nom_cln", name);
    typeAndLeave("frs_vnt", QStringLiteral("5"));
    leave(&window_, "lib_cpt");
  }
  void invoice(const QString& name) {
    upToValider(name);
    ASSERT_TRUE(enabled("valider"));
    click(&window_, "valider");
  }

  reports::PdfOutput output_;
  invoicing::FactcomptWindow window_;
};

TEST_F(Factcompt, OnlyRequestedPendingCounterVouchersAreListedAndTheStoredOneIsCleared) {
  EXPECT_EQ(window_.windowTitle(), "Facture_Comptoire");
  EXPECT_EQ(listed(), 2);  // vouchers 1 and 5
  invoice(QStringLiteral("KARIM"));
  const auto sale = rows<store::vnt>("vnt");
  ASSERT_EQ(sale.size(), 1u);
  EXPECT_EQ(sale[0].mont_vnt, amount("205"));
  EXPECT_EQ(sale[0].av_vnt, amount("205"));
  EXPECT_EQ(sale[0].id_cln.trimmed(), "C1");
  const auto v = rows<store::bon>("bon")[0];
  EXPECT_EQ(v.exp, 1);
  EXPECT_EQ(v.fact, 0);
  const auto cash = rows<store::reg>("reg");
  ASSERT_EQ(cash.size(), 1u);
  EXPECT_EQ(cash[0].lib.trimmed(), "Paiement de la facture N°: 1");
  EXPECT_EQ(cash[0].mont, amount("205"));
  EXPECT_TRUE(rows<store::chcln>("chcln").empty());
  EXPECT_TRUE(rows<store::crdcln>("crdcln").empty());
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(listed(), 0);  // nothing listed until the window opens again
}

struct NameCase {
  const char* name;
  const char* typed;
  const char* client;
};

class FactcomptNames : public Factcompt, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FactcomptNames, TheTypedNameGivesTheClientOnlyWhenItIsExact) {
  invoice(QString::fromUtf8(GetParam().typed));
  EXPECT_EQ(rows<store::vnt>("vnt")[0].id_cln.trimmed(), QString::fromUtf8(GetParam().client));
  // The name is printed whole, as typed.
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_TRUE(output_.prints()[0].html.contains(QString::fromUtf8(GetParam().typed).trimmed()));
}

INSTANTIATE_TEST_SUITE_P(Names, FactcomptNames,
                         ::testing::Values(NameCase{"Exact", " KARIM ", "C1"},
                                           NameCase{"OtherCase", "karim", ""},
                                           NameCase{"Empty", "", ""},
                                           NameCase{"LongRegisteredName", kLongName, "C9"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Factcompt, TheKeyboardNeverReachesAnnulerOnceAVoucherIsTaken) {
  prompts_.answer(true);
  doubleClickRow(&window_, "liste_bon", 0);
  ASSERT_EQ(QApplication::focusWidget(), testing_support::control(&window_, "fin"));
  EXPECT_FALSE(sales_tests::keyboardReachesAnyOf({"annuler"}));
  click(&window_, "fin");
  typeAndLeave("nom_cln", QStringLiteral("KARIM"));
  EXPECT_FALSE(sales_tests::keyboardReachesAnyOf({"annuler"}));
  EXPECT_EQ(lineRows(), 1);
  EXPECT_EQ(testing_support::control<QLineEdit>(&window_, "nom_cln")->text(),
            QStringLiteral("KARIM"));
  typeAndLeave("frs_vnt", QStringLiteral("5"));
  leave(&window_, "lib_cpt");
  ASSERT_TRUE(enabled("valider"));
  EXPECT_EQ(QApplication::focusWidget(), testing_support::control(&window_, "valider"));
  EXPECT_FALSE(sales_tests::keyboardReachesAnyOf({"annuler"}));
}

TEST_F(Factcompt, AChangeOfFeesOffersTheAccountAgain) {
  upToValider(QStringLiteral("KARIM"));
  ASSERT_TRUE(enabled("valider"));
  typeAndLeave("frs_vnt", QStringLiteral("15"));
  EXPECT_FALSE(enabled("valider"));
  EXPECT_EQ(testing_support::control<QLineEdit>(&window_, "mont_vnt")->text(),
            sales_tests::money("215"));
  EXPECT_EQ(testing_support::control<QLineEdit>(&window_, "av_vnt")->text(),
            sales_tests::money("215"));
  leave(&window_, "lib_cpt");
  click(&window_, "valider");
  EXPECT_EQ(rows<store::vnt>("vnt")[0].mont_vnt, amount("215"));
  EXPECT_EQ(rows<store::reg>("reg")[0].mont, amount("215"));
}

// The whole total is cash: no cheque box, no "Reste", no "Autre Facture" on screen, and the
// cash box is shown, never typed in.
TEST_F(Factcompt, OnlyTheCashAndItsAccountAreShown) {
  EXPECT_EQ(testing_support::control<QLineEdit>(&window_, "av_vnt")->text(),
            sales_tests::money("0"));
  upToValider(QStringLiteral("KARIM"));
  EXPECT_TRUE(testing_support::control<QLineEdit>(&window_, "av_vnt")->isReadOnly());
  EXPECT_EQ(testing_support::control<QLineEdit>(&window_, "av_vnt")->text(),
            sales_tests::money("205"));
  EXPECT_TRUE(testing_support::control(&window_, "lib_cpt")->isVisibleTo(&window_));
  for (const char* hidden : {"mont_chcln", "num_chcln", "dtdb_chcln", "reste"}) {
    const QWidget* box = window_.findChild<QWidget*>(QString::fromLatin1(hidden));
    EXPECT_TRUE(box == nullptr || !box->isVisibleTo(&window_)) << hidden;
  }
  EXPECT_EQ(window_.findChild<QWidget*>(QStringLiteral("autre")), nullptr);
}

TEST_F(Factcompt, AVoucherTakenMeanwhileByTheDayValidationIsRefused) {
  upToValider(QStringLiteral("KARIM"));
  takenMeanwhile(1);
  const auto before = snapshot();
  click(&window_, "valider");
  EXPECT_EQ(prompts_.shown().back().text, "Bon N° 1 déjà exploité : rien n'est enregistré");
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(output_.prints().empty());
  EXPECT_TRUE(enabled("valider"));
  EXPECT_EQ(lineRows(), 1);
}

TEST_F(Factcompt, OneVoucherPerInvoiceEvenWhenTheFirstHasNoLine) {
  prompts_.answer(true);
  doubleClickRow(&window_, "liste_bon", 1);  // voucher 5, without a line
  EXPECT_EQ(lineRows(), 0);
  EXPECT_TRUE(enabled("fin"));
  doubleClickRow(&window_, "liste_bon", 0);
  EXPECT_EQ(prompts_.shown().back().title, "Information");
  EXPECT_EQ(prompts_.shown().back().text, "Un Bon pour une facture");
  click(&window_, "fin");
  typeAndLeave("nom_cln", QString());
  typeAndLeave("frs_vnt", QStringLiteral("0"));
  leave(&window_, "lib_cpt");
  click(&window_, "valider");
  EXPECT_EQ(exploited(), (std::vector<qint64>{3, 5}));  // voucher 5 does not stay pending
}

}  // namespace
}  // namespace invoicing_tests
