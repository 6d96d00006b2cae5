/*
 * Drives the truck window and the representative window through the same invoice scenarios, from
 * the choice of customer to the stored rows and the print. The fixture seeds vouchers a window
 * must list beside near misses it must leave out, and its helpers repeat a user's steps in the
 * order the window unlocks its boxes: customer, voucher, end of choice, fees, payment, store.
 * Typed tests run once per setup, whose constants supply the names, numbers and messages that
 * differ. Behaviour tied to one window, such as the commission or the refusal of a fixed depot, is
 * tested after them on that window's fixture alone.
 */
#include "invoicing/customer_invoice.h"

#include <algorithm>
#include <type_traits>

#include <gtest/gtest.h>

#include "invoicing/voucher_invoice_print.h"
#include "reports/report.h"
#include "sales/sale_rules.h"
#include "tests/invoicing/voucher_fixture.h"
#include "tests/sales/sale_window_fixture.h"

namespace invoicing_tests {
namespace {

using testing_support::choose;
using testing_support::click;
using testing_support::doubleClickRow;
using testing_support::leave;

// What tells the two invoices apart.
struct TruckInvoice {
  using Window = invoicing::FactcamWindow;
  static constexpr const char* kCaption = "Facture_Camion";
  // Name of the box the voucher list is chosen from. customer() fills and leaves it, and the
  // locking tests look it up, so it must match the control's name in the window.
  static constexpr const char* kSource = "lib_dpt";
  static constexpr const char* kPick = "CAMION 1";
  // The tests compare these texts whole with what the window shows, spelling and case included, so
  // a text changed in the window must change here too.
  static constexpr const char* kConfirmTitle = "Conffirmation";
  static constexpr const char* kOneVoucher = "UN Bon pour une facture";
  static constexpr qint64 kFirst = 10;   // the first voucher listed: 245.00
  static constexpr qint64 kSecond = 11;  // 50.00
  // kKind, kDepot and kCin are what a further voucher needs to be listed with kFirst and kSecond;
  // the test of a voucher without lines adds one that way.
  static constexpr qint64 kKind = 3;     // a voucher of CAMION 1
  static constexpr qint64 kDepot = 3;
  static constexpr const char* kCin = "";
};
// Carries the same member names as TruckInvoice, because the typed tests read them through
// TypeParam and must compile for either setup.
struct RepresentativeInvoice {
  using Window = invoicing::FactrprWindow;
  static constexpr const char* kCaption = "Facture_Représentant";
  static constexpr const char* kSource = "nom_rpr";
  static constexpr const char* kPick = "ALAMI";
  static constexpr const char* kConfirmTitle = "Quitter";
  static constexpr const char* kOneVoucher = "Un bon pour une facture";
  static constexpr qint64 kFirst = 20;   // 245.00
  static constexpr qint64 kSecond = 21;  // 50.00
  static constexpr qint64 kKind = 4;     // a voucher of ALAMI from MAGASIN
  static constexpr qint64 kDepot = 1;
  static constexpr const char* kCin = "R1";
};

// The base class depends on Setup, so inherited members need `this->` here and in the typed tests,
// and a member template called through it needs `template` as well.
template <class Setup>
class CustomerInvoice : public VoucherShop<sales_tests::SaleWindowTest<typename Setup::Window>> {
 protected:
  // Both families of vouchers are seeded whichever window is tested, so each window also has the
  // other's vouchers to leave out. Voucher 14 shares depot 3 with 10 and 11 and differs in kind,
  // so a filter on the depot alone would list it; 24 does the same for a filter on R1 alone.
  CustomerInvoice() {
    this->truck(3, "CAMION 1");
    this->truck(4, "CAMION 2");
    // Trucks: 10 and 11 of CAMION 1, pending, of two dates; 12 validated; 13 another truck;
    // 14 a representative voucher written on the truck's depot number.
    this->mobileVoucher(10, 3, 3, "", QDate(2025, 11, 20));
    this->mobileVoucher(11, 3, 3, "", QDate(2026, 3, 9));
    this->mobileVoucher(12, 3, 3, "", QDate(2026, 3, 9), 1);
    this->mobileVoucher(13, 3, 4, "", QDate(2026, 3, 9));
    this->mobileVoucher(14, 4, 3, "", QDate(2026, 3, 9));
    // Representatives: 20 and 21 of ALAMI (R1, the first of the name); 22 validated; 23 of
    // BENNANI; 24 a truck voucher carrying R1.
    this->mobileVoucher(20, 4, 1, "R1", QDate(2025, 12, 1));
    this->mobileVoucher(21, 4, 1, "R1", QDate(2026, 3, 10));
    this->mobileVoucher(22, 4, 1, "R1", QDate(2026, 3, 10), 1);
    this->mobileVoucher(23, 4, 1, "R3", QDate(2026, 3, 10));
    this->mobileVoucher(24, 3, 1, "R1", QDate(2026, 3, 10));
    // The first voucher comes to 2 x 100 = 200 plus 50 less 10 % = 45, so 245.00. Most expected
    // amounts below start from this figure; the default fees of 5 make it 250.
    for (qint64 n : {10, 20}) this->lines(n, {{"FLT100", 2, "100", "0"}, {"PLQ-2", 1, "50", "10"}});
    for (qint64 n : {11, 21}) this->lines(n, {{"PLQ-2", 1, "50", "0"}});
  }

  auto& w() { return this->window_; }
  // Voucher numbers from the first column, in the order shown, so comparing the result with a
  // vector checks the order of the list as well as its content.
  std::vector<qint64> listed() {
    auto* model = testing_support::control<QTableView>(&w(), "liste_bon")->model();
    std::vector<qint64> numbers;
    for (int r = 0; r < model->rowCount(); ++r)
      numbers.push_back(model->index(r, 0).data().toString().toLongLong());
    return numbers;
  }
  // "Autre Facture", the customer (a client's name for "OFFICIEL", else the typed name), then
  // the truck or representative `pick`.
  void customer(const QString& type, const QString& name, const char* pick = Setup::kPick) {
    // The type box is disabled until this click, so it has to come first.
    click(&w(), "autre");
    choose(&w(), "type", type);
    leave(&w(), "type");
    if (type == sales::kOfficialClient) {
      choose(&w(), "nom_cln", name);
      leave(&w(), "nom_cln");
    } else {
      this->typeAndLeave("nom_cln1", name);
    }
    // With a null `pick` nothing is chosen but the box is still left, which lets a test see what
    // the window does when the source stays empty.
    if (pick) choose(&w(), Setup::kSource, QString::fromUtf8(pick));
    leave(&w(), Setup::kSource);
  }
  // The yes is queued before the double click because the window asks its question while handling
  // it. A double click expected to be refused without a question must call doubleClickRow
  // directly, or the answer would stay unused.
  void take(int row = 0) {
    this->prompts_.answer(true);
    doubleClickRow(&w(), "liste_bon", row);
  }
  // "FIN", the commission rate through a representative, the fees.
  void finish(const char* fees, const char* rate = "0") {
    // The order matters: through a representative the fees box stays disabled until the rate box
    // has been left. The truck window has no such step, so `rate` is ignored there.
    click(&w(), "fin");
    if constexpr (std::is_same_v<Setup, RepresentativeInvoice>)
      this->typeAndLeave("comm", QString::fromLatin1(rate));
    this->typeAndLeave("frs_vnt", QString::fromLatin1(fees));
  }
  // A walk-in customer's invoice of the first voucher, up to "Valider".
  void walkInReady(const QString& name, const char* fees = "5") {
    // Leaving the account box is the last step before "Valider" is enabled, since a walk-in
    // customer pays at once and the money needs an account.
    customer(sales::kWalkInClient, name);
    take();
    finish(fees);
    leave(&w(), "lib_cpt");
  }
  // Puts the first voucher back to pending so that a loop can invoice it again. On the first pass
  // it is pending already and nothing changes.
  void pendingAgain() {
    this->data_.db().write([&] {
      this->data_.db().template open<store::bon>().replaceWhere(
          store::where(&store::bon::num_bon, Setup::kFirst), [](store::bon& b) { b.exp = 0; });
    });
  }
  // Removes the accounts marked NUMERAIRE. Call it before the payment step, which is where the
  // window reports that there is none.
  void takeAccountsAway() {
    this->data_.db().write([&] {
      this->data_.db().template open<store::cpt>().deleteWhere(
          store::where(&store::cpt::vnt_cpt, QStringLiteral("NUMERAIRE")));
    });
  }
};

using Invoices = ::testing::Types<TruckInvoice, RepresentativeInvoice>;
// Each TYPED_TEST below runs once per type of the list, with TypeParam standing for the setup.
TYPED_TEST_SUITE(CustomerInvoice, Invoices);

TYPED_TEST(CustomerInvoice, ListsOnlyThePendingVouchersOfTheChosenTruckOrRepresentative) {
  EXPECT_EQ(this->w().windowTitle(), QString::fromUtf8(TypeParam::kCaption));
  EXPECT_FALSE(this->enabled("type"));
  this->customer(sales::kOfficialClient, QStringLiteral("KARIM"));
  EXPECT_EQ(this->listed(), (std::vector<qint64>{TypeParam::kFirst, TypeParam::kSecond}));
}

TYPED_TEST(CustomerInvoice, OneVoucherPerInvoice) {
  this->customer(sales::kOfficialClient, QStringLiteral("KARIM"));
  this->take(0);
  EXPECT_EQ(this->prompts_.shown().back().title, QString::fromUtf8(TypeParam::kConfirmTitle));
  EXPECT_EQ(this->prompts_.shown().back().text, "Voulez-Vous vraiment exploiter ce bon...?");
  EXPECT_EQ(this->lineRows(), 2);
  EXPECT_EQ(this->text("mont_vnt"), sales_tests::money("245"));
  // No answer is queued for this second double click. With the one from take() used up, the count
  // of 0 below confirms that a single question was asked.
  doubleClickRow(&this->w(), "liste_bon", 1);  // refused before any question
  EXPECT_EQ(this->prompts_.shown().back().title, "Information");
  EXPECT_EQ(this->prompts_.shown().back().text, QString::fromUtf8(TypeParam::kOneVoucher));
  EXPECT_EQ(this->prompts_.unanswered(), 0);
  EXPECT_EQ(this->lineRows(), 2);
}

// One voucher per invoice goes by the voucher chosen: one without a line (older files) counts
// too, and is marked when the invoice is stored.
TYPED_TEST(CustomerInvoice, OneVoucherPerInvoiceEvenWhenTheFirstHasNoLine) {
  // Gives 15 for the truck and 25 for the representative, numbers the fixture leaves free. The
  // voucher is listed third, hence row 2 below.
  const qint64 lineless = TypeParam::kFirst + 5;
  this->mobileVoucher(lineless, TypeParam::kKind, TypeParam::kDepot, TypeParam::kCin,
                      QDate(2026, 3, 10));
  this->customer(sales::kWalkInClient, QStringLiteral("ALI BABA"));
  ASSERT_EQ(this->listed(), (std::vector<qint64>{TypeParam::kFirst, TypeParam::kSecond, lineless}));
  this->take(2);
  EXPECT_EQ(this->lineRows(), 0);
  // "FIN" opens although the table of lines is empty: the choice of a voucher counts, not the
  // number of its lines.
  EXPECT_TRUE(this->enabled("fin"));
  doubleClickRow(&this->w(), "liste_bon", 0);
  EXPECT_EQ(this->prompts_.shown().back().text, QString::fromUtf8(TypeParam::kOneVoucher));
  EXPECT_EQ(this->lineRows(), 0);
  this->finish("5");
  leave(&this->w(), "lib_cpt");
  ASSERT_TRUE(this->enabled("valider"));
  click(&this->w(), "valider");
  const auto sale = this->template rows<store::vnt>("vnt");
  ASSERT_EQ(sale.size(), 1u);
  EXPECT_EQ(sale[0].mont_vnt, amount("5"));  // the fees alone
  EXPECT_TRUE(this->template rows<store::detvnt>("detvnt").empty());
  // The lineless voucher is marked and the refused one stays pending, so only the voucher really
  // chosen is used up by the sale.
  const auto taken = this->exploited();
  EXPECT_NE(std::find(taken.begin(), taken.end(), lineless), taken.end());
  EXPECT_EQ(std::find(taken.begin(), taken.end(), TypeParam::kFirst), taken.end());
}

// Checked at two moments, just after "Autre Facture" and with a voucher taken, because either
// button would restart or clear the work in progress. The two lines still present at the end show
// that moving the focus lost nothing.
TYPED_TEST(CustomerInvoice, TheKeyboardNeverReachesAutreFactureOrAnnulerDuringAnInvoice) {
  const QStringList clearing{"autre", "annuler"};
  click(&this->w(), "autre");
  EXPECT_FALSE(this->keyboardReachesAnyOf(clearing));
  this->customer(sales::kWalkInClient, QStringLiteral("KARIM"));
  this->take();
  ASSERT_EQ(this->focused(), QStringLiteral("fin"));
  EXPECT_FALSE(this->keyboardReachesAnyOf(clearing));
  EXPECT_EQ(this->lineRows(), 2);
}

TYPED_TEST(CustomerInvoice, AWalkInCustomerPaysTheWholeTotalInCash) {
  struct Case {
    const char* typed;
    const char* clientId;  // the sale's
  };
  const Case cases[] = {
      {"KARIM", "C1"}, {" KARIM ", "C1"},  // blanks around aside
      {"karim", ""},   {"ALI BABA", ""},   // the case counts; no such client
      {"SAID", "C2"},                      // the first of two clients of the name
  };
  // Number expected for the next sale. The store starts without sales and each case adds one, so
  // it serves as the row count and as the number quoted in the stored texts.
  qint64 number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The previous case marked the voucher as used; without this it would no longer be listed and
    // take() would have no row to click.
    this->pendingAgain();
    this->walkInReady(QString::fromUtf8(c.typed));
    // The advance cannot be typed and nothing remains due: the window itself sets the payment to
    // the full 245 + 5 = 250.
    EXPECT_FALSE(this->enabled("av_vnt"));
    EXPECT_EQ(this->text("reste"), sales_tests::money("0"));
    ASSERT_TRUE(this->enabled("valider"));
    click(&this->w(), "valider");
    ++number;
    const auto sale = this->template rows<store::vnt>("vnt");
    ASSERT_EQ(sale.size(), static_cast<std::size_t>(number));
    EXPECT_EQ(sale.back().id_cln.trimmed(), QString::fromUtf8(c.clientId));
    EXPECT_EQ(sale.back().date_vnt, sales_tests::kToday);  // whatever the voucher's date
    EXPECT_EQ(sale.back().id_dpt, 0);
    EXPECT_EQ(sale.back().mont_vnt, amount("250"));
    EXPECT_EQ(sale.back().av_vnt, amount("250"));
    const auto cash = this->template rows<store::reg>("reg");
    ASSERT_EQ(cash.size(), static_cast<std::size_t>(number));
    EXPECT_EQ(cash.back().op.trimmed(), "ENTREE");
    EXPECT_EQ(cash.back().mont, amount("250"));
    EXPECT_EQ(cash.back().id_cpt, 1);  // CAISSE, the last cash account in name order
    EXPECT_EQ(cash.back().lib.trimmed(),
              QStringLiteral("Avance sur la facture N°: ") + QString::number(number));
  }
  EXPECT_TRUE(this->template rows<store::chcln>("chcln").empty());
  EXPECT_TRUE(this->template rows<store::crdcln>("crdcln").empty());
  const auto lines = this->template rows<store::detvnt>("detvnt");
  // Two lines for each of the five sales, so 10 rows; index 1 is the second line of the first
  // sale, the one with the discount.
  ASSERT_EQ(lines.size(), 2u * std::size(cases));
  EXPECT_EQ(lines[1].cd_pce.trimmed(), "PLQ-2");
  EXPECT_EQ(lines[1].rem, amount("10"));
  // 12 and 22 were seeded as validated. Sorting is needed because the first voucher falls before
  // or between them: 10, 12, 22 for the truck but 12, 20, 22 for the representative. It appears
  // once although it was invoiced five times.
  std::vector<qint64> taken{TypeParam::kFirst, 12, 22};
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(this->exploited(), taken);
  EXPECT_EQ(this->template rows<store::esp>("esp").back().action.trimmed(),
            QStringLiteral("Facture de vente N° :") + QString::number(number));
  EXPECT_EQ(this->output_.prints().size(), std::size(cases));
}

TYPED_TEST(CustomerInvoice, ARegisteredClientPayingNothingOwesTheWholeTotal) {
  this->customer(sales::kOfficialClient, QStringLiteral("KARIM"));
  this->take();
  this->finish("5");
  EXPECT_TRUE(this->enabled("av_vnt"));
  // With no cash and no cheque the whole 245 + 5 = 250 becomes credit. "Valider" opens without the
  // account box being left, since no money comes in.
  this->typeAndLeave("av_vnt", QStringLiteral("0"));
  this->typeAndLeave("mont_chcln", QStringLiteral("0"));
  ASSERT_TRUE(this->enabled("valider"));
  click(&this->w(), "valider");
  EXPECT_TRUE(this->template rows<store::reg>("reg").empty());
  EXPECT_TRUE(this->template rows<store::chcln>("chcln").empty());
  const auto credit = this->template rows<store::crdcln>("crdcln");
  ASSERT_EQ(credit.size(), 1u);
  EXPECT_EQ(credit[0].op.trimmed(), "CREDIT");
  EXPECT_EQ(credit[0].mont, amount("250"));
  EXPECT_EQ(credit[0].id_cln.trimmed(), "C1");
  EXPECT_EQ(credit[0].obs.trimmed(), "Reste sur la facture N°: 1");
}

TYPED_TEST(CustomerInvoice, AVoucherValidatedMeanwhileRefusesTheStore) {
  this->walkInReady(QStringLiteral("ALI BABA"));
  ASSERT_TRUE(this->enabled("valider"));
  // Another workstation validates the voucher while this one is on it.
  this->takenMeanwhile(TypeParam::kFirst);
  // Taken after the other workstation's change, so the comparison below covers only what "Valider"
  // did. The refusal must leave no partial sale, and the lines stay on screen.
  const auto before = this->snapshot();
  click(&this->w(), "valider");
  EXPECT_EQ(
      this->prompts_.shown().back().text,
      QStringLiteral("Bon N° %1 déjà exploité : rien n'est enregistré").arg(TypeParam::kFirst));
  EXPECT_EQ(this->snapshot(), before);
  EXPECT_TRUE(this->output_.prints().empty());
  EXPECT_EQ(this->lineRows(), 2);
}

TYPED_TEST(CustomerInvoice, TheCustomerAndTheSourceAreLockedOnceAVoucherIsChosen) {
  this->customer(sales::kOfficialClient, QStringLiteral("KARIM"));
  this->take();
  for (const char* box : {"type", "nom_cln", "nom_cln1", TypeParam::kSource})
    EXPECT_FALSE(this->enabled(box)) << box;
  // The boxes are checked again after the fees because finishing the choice must not reopen them.
  // Only "Annuler" followed by "Autre Facture" makes the type available again.
  this->finish("0");
  for (const char* box : {"type", "nom_cln", "nom_cln1", TypeParam::kSource})
    EXPECT_FALSE(this->enabled(box)) << box;
  click(&this->w(), "annuler");
  EXPECT_EQ(this->lineRows(), 0);
  EXPECT_FALSE(this->enabled("frs_vnt"));
  click(&this->w(), "autre");
  EXPECT_TRUE(this->enabled("type"));
  EXPECT_TRUE(this->template rows<store::vnt>("vnt").empty());
}

TYPED_TEST(CustomerInvoice, NoClientKindOpensNothing) {
  click(&this->w(), "autre");
  leave(&this->w(), "type");
  EXPECT_FALSE(this->enabled("nom_cln"));
  EXPECT_FALSE(this->enabled("nom_cln1"));
  EXPECT_FALSE(this->enabled(TypeParam::kSource));
}

// The message comes when money is first due: right after the fees for a walk-in customer, who pays
// everything, and only after an advance of 100 is typed for a registered one. The second message
// is a new one, since the question asked by take() came in between.
TYPED_TEST(CustomerInvoice, WithoutACashAccountValiderIsNeverEnabled) {
  this->takeAccountsAway();
  this->customer(sales::kWalkInClient, QStringLiteral("ALI BABA"));
  this->take();
  this->finish("5");
  EXPECT_FALSE(this->enabled("lib_cpt"));
  EXPECT_EQ(this->prompts_.shown().back().text, "Aucun compte numéraire");
  EXPECT_FALSE(this->enabled("valider"));
  click(&this->w(), "annuler");
  this->customer(sales::kOfficialClient, QStringLiteral("KARIM"));
  this->take();
  this->finish("0");
  this->typeAndLeave("av_vnt", QStringLiteral("100"));
  EXPECT_EQ(this->prompts_.shown().back().text, "Aucun compte numéraire");
  EXPECT_FALSE(this->enabled("lib_cpt"));
  EXPECT_FALSE(this->enabled("valider"));
}

// The account had been accepted for 250. New fees make the total 245 + 15 = 260, so "Valider"
// closes until the account box is left again, and the cash stored must be the new total.
TYPED_TEST(CustomerInvoice, AChangeOfFeesRestartsThePayment) {
  this->walkInReady(QStringLiteral("ALI BABA"));
  ASSERT_TRUE(this->enabled("valider"));
  this->typeAndLeave("frs_vnt", QStringLiteral("15"));
  EXPECT_FALSE(this->enabled("valider"));
  EXPECT_EQ(this->text("mont_vnt"), sales_tests::money("260"));
  leave(&this->w(), "lib_cpt");
  click(&this->w(), "valider");
  EXPECT_EQ(this->template rows<store::reg>("reg").at(0).mont, amount("260"));
}

using Factcam = CustomerInvoice<TruckInvoice>;
using Factrpr = CustomerInvoice<RepresentativeInvoice>;

TEST_F(Factcam, AFixedDepotIsRefusedAndListsNothing) {
  this->customer(sales::kWalkInClient, QStringLiteral("ALI BABA"), "MAGASIN");
  EXPECT_EQ(prompts_.shown().back().title, "Information");
  EXPECT_EQ(prompts_.shown().back().text, "Dépôt non mobile");
  EXPECT_TRUE(listed().empty());
  // A truck's vouchers listed, then a fixed depot: its list goes too.
  choose(&w(), "lib_dpt", QStringLiteral("CAMION 1"));
  leave(&w(), "lib_dpt");
  ASSERT_EQ(listed().size(), 2u);
  choose(&w(), "lib_dpt", QStringLiteral("CAMION"));
  leave(&w(), "lib_dpt");
  EXPECT_EQ(prompts_.shown().back().text, "Dépôt non mobile");
  EXPECT_TRUE(listed().empty());
}

TEST_F(Factcam, ThePrintNamesTheCustomerAndTheTruckOfTheVoucher) {
  walkInReady(QStringLiteral("ALI BABA"));
  click(&w(), "valider");
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, "facture");
  const QString& html = output_.prints()[0].html;
  EXPECT_TRUE(html.contains("Dépôt : CAMION 1")) << html.toStdString();
  EXPECT_TRUE(html.contains("Client : ALI BABA"));
  EXPECT_TRUE(html.contains("PLAQUETTE"));
  EXPECT_FALSE(html.contains("Représentant"));
}

// The client is deleted once everything is ready, so only a check made at "Valider" can notice it.
// Paying 245 with no fees covers the total. After the refusal nothing is stored and the button
// stays enabled.
TEST_F(Factcam, ARegisteredClientGoneBeforeValiderIsRefused) {
  customer(sales::kOfficialClient, QStringLiteral("KARIM"));
  take();
  finish("0");
  typeAndLeave("av_vnt", QStringLiteral("245"));
  leave(&w(), "lib_cpt");
  ASSERT_TRUE(enabled("valider"));
  data_.db().write([&] {
    data_.db().open<store::cln>().deleteWhere(
        store::where(&store::cln::id_cln, QStringLiteral("C1")));
  });
  const auto before = snapshot();
  click(&w(), "valider");
  EXPECT_EQ(prompts_.shown().back().text, "Ce client n'existe plus.");
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(enabled("valider"));
}

// Builds the print data by hand, without the window, to check how rows and named values are
// derived from it. Voucher 10 supplies the lines, the number and the date.
TEST_F(Factcam, ThePrintRowsAndValuesAsData) {
  auto& db = data_.db();
  const auto voucher = db.open<store::bon>().select(store::where(&store::bon::num_bon, 10));
  invoicing::VoucherInvoicePrint print;
  print.lines = invoicing::voucherLines(db.open<store::detbon>(), db.open<store::pce>(), voucher);
  print.sale.num_vnt = 7;
  print.sale.mont_vnt = amount("250");
  print.entry.clientType = sales::kWalkInClient;
  print.entry.clientName = QStringLiteral("ALI BABA");
  print.entry.depotName = QStringLiteral("CAMION 1");
  print.typedName = QStringLiteral("ALI BABA");
  print.truck = db.open<store::dpt>().locate(store::where(&store::dpt::id_dpt, 3));
  print.lastVoucher = voucher.at(0);
  const auto rowsPrinted = invoicing::invoiceRows(print.lines);
  ASSERT_EQ(rowsPrinted.size(), 2);
  EXPECT_EQ(rowsPrinted[1]["lib_pce"], "PLAQUETTE");
  EXPECT_EQ(rowsPrinted[1]["num_bon"], "10");
  // 50 less the 10 % discount; the row prints the net amount of the line.
  EXPECT_EQ(rowsPrinted[1]["tot"], reports::amountText(amount("45")));
  auto values = invoicing::voucherInvoiceValues(db, print);
  EXPECT_EQ(values["rtype"], "NORMAL");
  EXPECT_EQ(values["rnom_cln"], "ALI BABA");
  EXPECT_EQ(values["rnom_cln1"], "ALI BABA");
  EXPECT_EQ(values["rlib_dpt"], "CAMION 1");
  EXPECT_EQ(values["lib_dpt"], "CAMION 1");
  EXPECT_EQ(values["tpe_dpt"], "MOBILE");
  EXPECT_EQ(values["id_dpt"], "0");  // the sale's: no depot
  EXPECT_EQ(values["rnum_bon"], "10");
  EXPECT_EQ(values["rdate_bon"], "20/11/2025");
  EXPECT_TRUE(values["rnom_rpr"].isEmpty());

  // Through a representative: his name, card and rate, no depot.
  print.truck.reset();
  print.entry.depotName.clear();
  print.entry.clientType = sales::kOfficialClient;
  print.entry.clientName = QStringLiteral("KARIM");
  print.typedName.clear();
  print.entry.representative = sales::Representative{QStringLiteral("ALAMI"), amount("2.75")};
  values = invoicing::voucherInvoiceValues(db, print);
  EXPECT_EQ(values["rtype"], "OFFICIEL");
  EXPECT_TRUE(values["rnom_cln1"].isEmpty());
  EXPECT_TRUE(values["rlib_dpt"].isEmpty());
  EXPECT_TRUE(values["lib_dpt"].isEmpty());
  EXPECT_EQ(values["rnom_rpr"], "ALAMI");
  // The entry holds only the name and the rate here; the card number R1 is not set in the print
  // data, so it has to be found through the database.
  EXPECT_EQ(values["rcin_rpr"], "R1");
  EXPECT_EQ(values["rcomm"], reports::numberText(amount("2.75"), 2));
}

// The commission is taken on lines plus fees: 245 + 705.40 = 950.40, and 2.75 % of it is 26.136,
// stored as 26.14. The text shows whole numbers, hence 950 and 3 %, while the amount uses the
// exact figures.
TEST_F(Factrpr, TheCommissionOnTheTotalWithFees) {
  struct Case {
    const char* rate;
    const char* fees;
    const char* mont;
    const char* obs;
  };
  // 245.00 of lines.
  const Case cases[] = {
      {"2.75", "705.40", "26.14",
       "Commision sur Facture N°: 1  d'un montant de : 950  avec taux de: 3%"},
      {"0", "0", "0", "Commision sur Facture N°: 2  d'un montant de : 245  avec taux de: 0%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    pendingAgain();
    customer(sales::kWalkInClient, QStringLiteral("ALI BABA"));
    take();
    finish(c.fees, c.rate);
    leave(&w(), "lib_cpt");
    ASSERT_TRUE(enabled("valider"));
    click(&w(), "valider");
    const auto pay = rows<store::payrpr>("payrpr");
    ASSERT_FALSE(pay.empty());
    EXPECT_EQ(pay.back().cin_rpr.trimmed(), "R1");
    EXPECT_EQ(pay.back().op.trimmed(), "ENTREE");
    EXPECT_EQ(pay.back().date, sales_tests::kToday);
    EXPECT_EQ(pay.back().mont, amount(c.mont));
    EXPECT_EQ(pay.back().obs.trimmed(), QString::fromUtf8(c.obs));
  }
  // Two rows for two cases: a rate of 0 still stores a commission row, with an amount of 0.
  EXPECT_EQ(rows<store::payrpr>("payrpr").size(), std::size(cases));
}

TEST_F(Factrpr, ARepresentativeIsRequired) {
  customer(sales::kOfficialClient, QStringLiteral("KARIM"), nullptr);
  EXPECT_TRUE(listed().empty());
}

// "FIN" alone changes little here: it opens the rate box and keeps the list. Leaving the rate box
// is what empties the list, closes "FIN" and opens the fees, the order finish() relies on.
TEST_F(Factrpr, TheVoucherListStaysUntilTheRateIsGiven) {
  customer(sales::kOfficialClient, QStringLiteral("KARIM"));
  take();
  click(&w(), "fin");
  EXPECT_EQ(listed().size(), 2u);
  EXPECT_TRUE(enabled("fin"));
  EXPECT_TRUE(enabled("comm"));
  EXPECT_FALSE(enabled("frs_vnt"));
  typeAndLeave("comm", QStringLiteral("5"));
  EXPECT_TRUE(listed().empty());
  EXPECT_FALSE(enabled("fin"));
  EXPECT_TRUE(enabled("frs_vnt"));
}

TEST_F(Factrpr, ThePrintNamesTheRepresentativeAndNoDepot) {
  customer(sales::kOfficialClient, QStringLiteral("KARIM"));
  take();
  finish("0", "2.5");
  // 245 pays the whole total as there are no fees; the account box must then be left before
  // "Valider" can store and print.
  typeAndLeave("av_vnt", QStringLiteral("245"));
  leave(&w(), "lib_cpt");
  click(&w(), "valider");
  ASSERT_EQ(output_.prints().size(), 1u);
  const QString& html = output_.prints()[0].html;
  EXPECT_TRUE(html.contains("Représentant : ALAMI (R1), commission")) << html.toStdString();
  // No depot: its label is left out rather than printed empty.
  EXPECT_FALSE(html.contains("Dépôt :")) << html.toStdString();
  EXPECT_TRUE(html.contains("Client : KARIM"));
}

}  // namespace
}  // namespace invoicing_tests
