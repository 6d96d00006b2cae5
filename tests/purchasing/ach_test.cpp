/*
 * Drives the purchase window box by box, as a user would, and checks the messages shown and the
 * rows written to the tables. An entry goes in a fixed order: header, lines, end of the lines with
 * the fees, payment, then the button c2 that stores the purchase. Boxes are checked when they are
 * left, and a good value enables the next step, so a case has to leave a box and not just fill it.
 * Messages are recorded in prompts_, which also holds the answers prepared for questions. One case
 * blocks or damages the parts table to see that an entry survives a read error.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "purchasing/ach.h"
#include "store/database.h"
#include "store/text.h"
#include "tests/purchasing/purchase_fixture.h"
#include "tests/support/widget_driver.h"

namespace {

using purchasing_tests::kToday;
using store::Decimal;
using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::doubleClickRow;
using testing_support::leave;
using testing_support::type;

const QString kWarning = QStringLiteral("Avertissement");

// The window is built with the fixture but shown by open(), so a case that needs older purchases
// or cash rows writes them before that call. The step helpers state no expectation of their own: a
// step that was refused shows up in the checks that follow it.
class Ach : public purchasing_tests::PurchaseTest {
 protected:
  void open() {
    testing_support::showActive(&window_);
    // Drops the messages recorded so far, so that a case compares its list with its own steps
    // alone.
    prompts_.forget();
  }

  void typeAndLeave(const char* name, const QString& text) {
    type(&window_, name, text);
    leave(&window_, name);
  }

  // "Autre Facture" and the header chain, the supplier taken at its place in the list.
  void header(const char* kind, int supplierIndex, const char* depot = "MAGASIN") {
    click(&window_, "c1");
    choose(&window_, "tpe", QString::fromLatin1(kind));
    auto* suppliers = control<QComboBox>(&window_, "nom_frn");
    suppliers->setFocus();
    // setCurrentIndex does not emit activated, the signal Qt sends for a user's choice, so it is
    // emitted by hand. The supplier is given by index because two of them are called BETA and a
    // name could not tell them apart.
    suppliers->setCurrentIndex(supplierIndex);
    emit suppliers->activated(supplierIndex);
    typeAndLeave("numf", QStringLiteral("4521"));
    typeAndLeave("datef", QStringLiteral("02/03/2026"));
    choose(&window_, "lib_dpt", QString::fromLatin1(depot));
  }

  void line(const char* code, const char* price, const char* quantity, const char* discount) {
    // Goes back to entry by reference, whatever the case did before, then fills the boxes in the
    // order that unlocks them. The last click can be refused, in which case the typed values stay
    // in the boxes.
    click(&window_, "choix1");
    typeAndLeave("cd_pce", QString::fromLatin1(code));
    typeAndLeave("pu", QString::fromLatin1(price));
    typeAndLeave("qte", QString::fromLatin1(quantity));
    typeAndLeave("rem", QString::fromLatin1(discount));
    click(&window_, "ajout");
  }

  void finishWithFees(const char* fees) {
    click(&window_, "fin");
    typeAndLeave("frs_acht", QString::fromLatin1(fees));
  }

  // No advance and no cheque: the whole total left as a credit.
  void payNothing() {
    typeAndLeave("av_acht", QStringLiteral("0"));
    typeAndLeave("mont_chfrn", QStringLiteral("0"));
  }

  // 3 × 100 at 10 % and 2 × 50, fees 30: a total of 400.
  void purchaseOf400(const char* kind = "FACTURE") {
    header(kind, 0);
    line("FLT-1", "100", "3", "10");
    line("PLQ-2", "50", "2", "0");
    finishWithFees("30");
  }

  bool enabled(const char* name) { return control(&window_, name)->isEnabled(); }
  // isHidden tells whether the widget itself was hidden, so the answer does not depend on the
  // window being on screen, as isVisible would.
  bool shown(const char* name) { return !control(&window_, name)->isHidden(); }
  QString text(const char* name) { return control<QLineEdit>(&window_, name)->text(); }
  QString shownMoney(int amount) { return store::numberText(Decimal(amount), 2); }

  purchasing::AchWindow window_;
};

TEST_F(Ach, StoresAPurchaseWithAdvanceChequeAndRest) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Achat"));
  purchaseOf400();
  auto* grid = control<QTableView>(&window_, "grille");
  QStringList headings;
  for (int c = 0; c < grid->model()->columnCount(); ++c) {
    headings << grid->model()->headerData(c, Qt::Horizontal).toString();
  }
  EXPECT_EQ(headings, (QStringList{"PIECE", "QAUNTITE", "PU", "Total", "REF"}));
  EXPECT_EQ(text("mont_acht"), shownMoney(400));
  EXPECT_EQ(text("reste"), shownMoney(400));

  // The rest shrinks at each step: 400 less 150 in cash is 250, less a cheque of 200 is 50, and
  // that last 50 becomes the crdfrn row.
  typeAndLeave("av_acht", QStringLiteral("150"));
  auto* cash = control<QComboBox>(&window_, "lib_cpt");
  ASSERT_TRUE(cash->isEnabled());
  EXPECT_EQ(cash->count(), 2);
  EXPECT_EQ(cash->currentText(), QStringLiteral("CAISSE"));  // the greatest name
  leave(&window_, "lib_cpt");
  EXPECT_EQ(text("reste"), shownMoney(250));
  typeAndLeave("mont_chfrn", QStringLiteral("200"));
  EXPECT_EQ(text("reste"), shownMoney(50));
  typeAndLeave("num_chfrn", QStringLiteral("CH-778"));
  typeAndLeave("dtdb_chfrn", store::dateText(kToday.addDays(20)));
  EXPECT_EQ(control<QComboBox>(&window_, "lib_cpt1")->currentText(), QStringLiteral("BMCE"));
  EXPECT_FALSE(enabled("c2"));
  leave(&window_, "lib_cpt1");
  ASSERT_TRUE(enabled("c2"));
  click(&window_, "c2");

  EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  const auto headers = rows<store::acht>("acht");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].id_frn, QStringLiteral("F1"));
  EXPECT_EQ(headers[0].id_dpt, 1);
  EXPECT_EQ(headers[0].mont_acht, Decimal(400));
  EXPECT_EQ(headers[0].frs_acht, Decimal(30));
  EXPECT_EQ(headers[0].av_acht, Decimal(150));
  EXPECT_EQ(headers[0].numf, 4521);
  EXPECT_EQ(headers[0].datef, QDate(2026, 3, 2));
  EXPECT_EQ(rows<store::detacht>("detacht").size(), 2u);
  EXPECT_EQ(rows<store::stk>("stk").size(), 2u);
  EXPECT_EQ(rows<store::reg>("reg").back().lib, QStringLiteral("Avance sur la facture N°: 1"));
  const auto cheques = rows<store::chfrn>("chfrn");
  ASSERT_EQ(cheques.size(), 1u);
  EXPECT_EQ(cheques[0].num_chfrn, QStringLiteral("CH-778"));
  EXPECT_EQ(cheques[0].dtdb_chfrn, kToday.addDays(20));
  EXPECT_EQ(cheques[0].id_cpt, 2);
  const auto credits = rows<store::crdfrn>("crdfrn");
  ASSERT_EQ(credits.size(), 1u);
  EXPECT_EQ(credits[0].mont, Decimal(50));
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Facture d'achat N°: 1"));

  // Back to waiting for "Autre Facture".
  for (const char* name : {"tpe", "nom_frn", "cd_pce", "pu", "frs_acht", "av_acht", "c2", "fin"}) {
    EXPECT_FALSE(enabled(name)) << name;
  }
  EXPECT_TRUE(enabled("c1"));
  EXPECT_TRUE(enabled("c4"));
  EXPECT_EQ(text("mont_acht"), QString());
}

// An advance of 400 leaves nothing for a cheque, so the cheque amount stays disabled and c2 comes
// on as soon as the cash account is left. Neither a chfrn nor a crdfrn row is written.
TEST_F(Ach, AnAdvanceOfTheWholeTotalEnablesValiderAtOnce) {
  money(1, "ENTREE", 0);
  open();
  purchaseOf400();
  typeAndLeave("av_acht", QStringLiteral("400"));
  leave(&window_, "lib_cpt");
  EXPECT_TRUE(enabled("c2"));
  EXPECT_FALSE(enabled("mont_chfrn"));
  click(&window_, "c2");
  EXPECT_EQ(rows<store::reg>("reg").back().mont, Decimal(400));
  EXPECT_TRUE(rows<store::chfrn>("chfrn").empty());
  EXPECT_TRUE(rows<store::crdfrn>("crdfrn").empty());
}

TEST_F(Ach, NothingPaidMakesTheWholeTotalACredit) {
  open();
  purchaseOf400();
  typeAndLeave("av_acht", QStringLiteral("0"));
  EXPECT_FALSE(enabled("lib_cpt"));
  typeAndLeave("mont_chfrn", QStringLiteral("0"));
  EXPECT_FALSE(enabled("num_chfrn"));
  ASSERT_TRUE(enabled("c2"));
  click(&window_, "c2");
  EXPECT_EQ(rows<store::acht>("acht")[0].av_acht, Decimal(0));
  // The single reg row was there before the purchase: an advance of 0 adds none, just as a cheque
  // of 0 adds no chfrn row.
  EXPECT_EQ(rows<store::reg>("reg").size(), 1u);
  EXPECT_TRUE(rows<store::chfrn>("chfrn").empty());
  ASSERT_EQ(rows<store::crdfrn>("crdfrn").size(), 1u);
  EXPECT_EQ(rows<store::crdfrn>("crdfrn")[0].mont, Decimal(400));
}

TEST_F(Ach, AnAdvanceIsCheckedAgainstTheRestAndTheCashAccountsBalance) {
  open();
  header("FACTURE", 0);
  line("BGE-3", "100", "10", "0");
  // Ten pieces at 100 plus 0.01 of fees make 1000.01, one hundredth above the 1000 that CAISSE
  // holds. So 1000.02 fails against the total, 1000.01 passes that and fails against the balance,
  // and 1000 passes both.
  finishWithFees("0.01");

  typeAndLeave("av_acht", QStringLiteral("1000.02"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("    Montant non valide   ")});
  EXPECT_FALSE(enabled("lib_cpt"));

  prompts_.forget();
  typeAndLeave("av_acht", QStringLiteral("1000.01"));
  leave(&window_, "lib_cpt");
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, kWarning);
  EXPECT_EQ(prompts_.shown()[0].text, QStringLiteral("   Fonds indisponibles au compte choisi   "));
  EXPECT_FALSE(enabled("c2"));
  EXPECT_FALSE(enabled("mont_chfrn"));

  prompts_.forget();
  typeAndLeave("av_acht", QStringLiteral("1000"));  // the balance itself
  leave(&window_, "lib_cpt");
  EXPECT_TRUE(prompts_.shown().empty());
  EXPECT_TRUE(enabled("mont_chfrn"));
  EXPECT_EQ(text("reste"), store::numberText(Decimal::fromUnits(1, 2), 2));
}

TEST_F(Ach, ADebitDateMustBeAfterToday) {
  open();
  purchaseOf400();
  typeAndLeave("av_acht", QStringLiteral("0"));
  typeAndLeave("mont_chfrn", QStringLiteral("100"));
  typeAndLeave("num_chfrn", QString());  // an empty number is accepted
  // Today itself is refused, and so is an empty date; tomorrow is the first day accepted. The
  // messages are forgotten in each round so that each refusal is counted alone.
  for (const QString& refused : {store::dateText(kToday), QString()}) {
    prompts_.forget();
    typeAndLeave("dtdb_chfrn", refused);
    EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("  Date non valide    ")});
    EXPECT_FALSE(enabled("lib_cpt1"));
  }
  prompts_.forget();
  typeAndLeave("dtdb_chfrn", store::dateText(kToday.addDays(1)));
  EXPECT_TRUE(prompts_.shown().empty());
  EXPECT_TRUE(enabled("lib_cpt1"));
  leave(&window_, "lib_cpt1");
  click(&window_, "c2");
  ASSERT_EQ(rows<store::chfrn>("chfrn").size(), 1u);
  EXPECT_EQ(rows<store::chfrn>("chfrn")[0].num_chfrn, QString());
}

// Retyping the advance turns c2 off and closes the cheque amount as well, so the payment has to be
// walked through again in order. If c2 stayed on, a purchase could be stored with an advance whose
// account was not yet checked. The final credit is 400 less 50.
TEST_F(Ach, GoingBackToAPaymentBoxWithdrawsValider) {
  open();
  purchaseOf400();
  payNothing();
  ASSERT_TRUE(enabled("c2"));
  typeAndLeave("av_acht", QStringLiteral("50"));
  EXPECT_FALSE(enabled("c2"));
  EXPECT_FALSE(enabled("mont_chfrn"));
  leave(&window_, "lib_cpt");
  typeAndLeave("mont_chfrn", QStringLiteral("0"));
  ASSERT_TRUE(enabled("c2"));
  click(&window_, "c2");
  EXPECT_EQ(rows<store::crdfrn>("crdfrn")[0].mont, Decimal(350));
}

// The lines come to 370, so fees of 50 give 420. Adding the fees at each leave instead of
// replacing them would show at least 450.
TEST_F(Ach, FeesCountOnceHoweverOftenTheBoxIsLeft) {
  open();
  purchaseOf400();
  leave(&window_, "frs_acht");
  typeAndLeave("frs_acht", QStringLiteral("50"));
  leave(&window_, "frs_acht");
  EXPECT_EQ(text("mont_acht"), shownMoney(420));
  EXPECT_EQ(text("reste"), shownMoney(420));
}

TEST_F(Ach, XRemovesEveryLineOfThePartAfterYes) {
  open();
  header("FACTURE", 0);
  line("FLT-1", "100", "1", "0");
  line("PLQ-2", "40", "1", "0");
  // The same part at another price gets a row of its own; at the same price and discount its
  // quantity would join the existing row.
  line("flt-1", "90", "2", "0");
  auto* grid = control<QTableView>(&window_, "grille");
  ASSERT_EQ(grid->model()->rowCount(), 3);
  EXPECT_EQ(grid->model()->index(2, 4).data().toString(), QStringLiteral("FLT-1"));

  doubleClickRow(&window_, "grille", 0);
  EXPECT_TRUE(shown("supp"));
  EXPECT_FALSE(enabled("ajout"));
  EXPECT_EQ(text("lib_pce"), QStringLiteral("FILTRE  POUR  GTL  RENAULT  R4"));
  // The answer is set before the click, because the question is asked and answered inside it.
  // After No the rows stay and the delete button is hidden again.
  prompts_.answer(false);
  click(&window_, "supp");
  EXPECT_EQ(grid->model()->rowCount(), 3);
  EXPECT_FALSE(shown("supp"));

  doubleClickRow(&window_, "grille", 2);
  prompts_.answer(true);
  click(&window_, "supp");
  ASSERT_EQ(prompts_.shown().back().title, QStringLiteral("Supprission"));
  EXPECT_EQ(prompts_.shown().back().text,
            QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETTE PIECE  ?"));
  // Rows 0 and 2 both held FLT-1, so one Yes removes them together and leaves PLQ-2 with its 40.
  ASSERT_EQ(grid->model()->rowCount(), 1);
  EXPECT_EQ(grid->model()->index(0, 4).data().toString(), QStringLiteral("PLQ-2"));
  EXPECT_EQ(text("mont_acht"), shownMoney(40));
  EXPECT_TRUE(enabled("fin"));
}

TEST_F(Ach, ADoubleClickAfterFinSaysTheInvoiceIsFinished) {
  open();
  header("FACTURE", 0);
  line("FLT-1", "100", "1", "0");
  click(&window_, "fin");
  doubleClickRow(&window_, "grille", 0);
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("   Facture finie     ")});
  EXPECT_FALSE(shown("supp"));
}

// 9000 and 1000 of one part at one price would join into a row of 10000. The limit applies to that
// joined quantity, since neither entry exceeds it alone, and the row keeps its 9000.
TEST_F(Ach, ALineAbove9999IsRefusedAndChangesNothing) {
  open();
  header("FACTURE", 0);
  line("FLT-1", "1", "9000", "0");
  line("FLT-1", "1", "1000", "0");
  EXPECT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("Une ligne ne peut contenir plus de 9999 pièces.")});
  auto* grid = control<QTableView>(&window_, "grille");
  ASSERT_EQ(grid->model()->rowCount(), 1);
  EXPECT_EQ(grid->model()->index(0, 1).data().toLongLong(), 9000);
  EXPECT_EQ(text("qte"), QStringLiteral("1000"));  // left for correction
}

// Starting an invoice makes sure that a supplier NOUVEAU with an empty id stands last. Three
// clicks must still give 4 rows, the 3 real suppliers and one placeholder, or the list would grow
// with each new invoice.
TEST_F(Ach, AutreFactureKeepsOnePlaceholderAsTheLastSupplier) {
  open();
  for (int i = 0; i < 3; ++i) click(&window_, "c1");
  const auto suppliers = rows<store::frn>("frn");
  ASSERT_EQ(suppliers.size(), 4u);
  EXPECT_EQ(suppliers.back().nom_frn, QStringLiteral("NOUVEAU"));
  EXPECT_EQ(suppliers.back().id_frn, QString());
  auto* list = control<QComboBox>(&window_, "nom_frn");
  EXPECT_EQ(list->count(), 4);
  EXPECT_EQ(list->itemText(3), QStringLiteral("NOUVEAU"));
}

// Choosing NOUVEAU replaces the supplier list with boxes for a name and an id. The two refusals
// come at different moments: an id already in use when its box is left, which keeps c20 disabled,
// and the reserved name on the click of c20, even typed in lower case.
TEST_F(Ach, ANewSupplierIsTypedOnTheSpot) {
  open();
  click(&window_, "c1");
  choose(&window_, "tpe", QStringLiteral("FACTURE"));
  choose(&window_, "nom_frn", QStringLiteral("NOUVEAU"));
  EXPECT_FALSE(shown("nom_frn"));
  EXPECT_TRUE(shown("label_id"));
  EXPECT_FALSE(enabled("c20"));

  typeAndLeave("frn", QStringLiteral("nouveau"));
  typeAndLeave("id", QStringLiteral("F7"));
  click(&window_, "c20");  // the reserved name is refused
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Le nom NOUVEAU est réservé aux achats")});
  prompts_.forget();

  typeAndLeave("frn", QStringLiteral("gamma"));
  typeAndLeave("id", QStringLiteral("F1"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Identifiant déja saisi")});
  EXPECT_FALSE(enabled("c20"));
  typeAndLeave("id", QStringLiteral("F7"));
  ASSERT_TRUE(enabled("c20"));
  click(&window_, "c20");
  EXPECT_TRUE(shown("nom_frn"));
  EXPECT_FALSE(shown("frn"));
  const auto suppliers = rows<store::frn>("frn");
  EXPECT_EQ(suppliers.back().nom_frn, QStringLiteral("GAMMA"));
  EXPECT_EQ(suppliers.back().id_frn, QStringLiteral("F7"));
  choose(&window_, "nom_frn", QStringLiteral("GAMMA"));
  EXPECT_TRUE(enabled("numf"));
}

// F3 is the second of two suppliers with the same name. Looking the choice up again by name could
// give the other one, so the id has to come from the chosen row, for the purchase and for the
// credit.
TEST_F(Ach, TheChosenSupplierRowIsTheOneStored) {
  open();
  header("FACTURE", 2);  // the second "BETA"
  line("FLT-1", "100", "1", "0");
  finishWithFees("0");
  payNothing();
  click(&window_, "c2");
  EXPECT_EQ(rows<store::acht>("acht")[0].id_frn, QStringLiteral("F3"));
  EXPECT_EQ(rows<store::crdfrn>("crdfrn")[0].id_frn, QStringLiteral("F3"));
}

// Two purchases are stored one after the other in the same window, without reopening it. The
// second must not inherit the delivery-note mark or the picture path of the first, so both have to
// be cleared in between.
TEST_F(Ach, ADeliveryNoteAndItsPictureBelongToOnePurchase) {
  const QString picture = data_.path() + QStringLiteral("/bl.png");
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  ASSERT_TRUE(image.save(picture));
  open();
  header("B.L", 0);
  prompts_.choose(picture);
  click(&window_, "c10");
  line("FLT-1", "100", "1", "0");
  finishWithFees("0");
  payNothing();
  click(&window_, "c2");

  header("FACTURE", 0);
  line("PLQ-2", "40", "1", "0");
  finishWithFees("0");
  payNothing();
  click(&window_, "c2");

  const auto headers = rows<store::acht>("acht");
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers[0].bl, 1);
  EXPECT_EQ(headers[0].tof, picture);
  EXPECT_EQ(headers[1].bl, 0);
  EXPECT_EQ(headers[1].tof, QString());
}

// An unknown barcode gives a message, while an unknown reference offers to create the part. After
// Yes the grid gives way to a form, and once that is stored the entry carries on with the new part
// already looked up and pu enabled.
TEST_F(Ach, FindsPartsByReferenceOrBarcodeAndAddsAMissingOne) {
  open();
  header("FACTURE", 0);
  click(&window_, "choix2");
  EXPECT_FALSE(enabled("cd_pce"));
  typeAndLeave("bar_pce", QStringLiteral("9999"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("   pièce introuvable      ")});
  typeAndLeave("bar_pce", QStringLiteral("2222"));
  EXPECT_EQ(text("cd_pce"), QStringLiteral("PLQ-2"));
  EXPECT_EQ(text("lib_pce"), QStringLiteral("PLAQUETTE  POUR : PEUGEOT  SERIE :206  MODEL : XR"));
  EXPECT_TRUE(enabled("pu"));

  prompts_.forget();
  click(&window_, "choix1");
  prompts_.answer(true);
  typeAndLeave("cd_pce", QStringLiteral("amt-9"));
  EXPECT_EQ(prompts_.shown().at(0).title, QStringLiteral("Nouvelle Pièce"));
  // A scan typed in the reference box by mistake ends with Enter: it must not say Yes.
  EXPECT_EQ(prompts_.shown().at(0).byDefault, ui::Prompts::Default::No);
  EXPECT_FALSE(shown("grille"));
  typeAndLeave("pce", QStringLiteral("amortisseur"));
  typeAndLeave("lib_mrq", QStringLiteral("dacia"));
  choose(&window_, "cons_pce", QStringLiteral("GASOIL"));
  click(&window_, "command1");
  EXPECT_TRUE(shown("grille"));
  EXPECT_TRUE(enabled("pu"));
  EXPECT_EQ(text("cd_pce"), QStringLiteral("AMT-9"));
  const auto parts = rows<store::pce>("pce");
  EXPECT_EQ(parts.back().cd_pce, QStringLiteral("AMT-9"));
  EXPECT_EQ(parts.back().lib_pce, QStringLiteral("AMORTISSEUR"));
  EXPECT_EQ(parts.back().lib_mrq, QStringLiteral("DACIA"));
  EXPECT_EQ(parts.back().cons_pce, QStringLiteral("GASOIL"));
}

TEST_F(Ach, ThePriceHintIsTheLastPriceFromTheChosenSupplier) {
  auto purchase = [&](qint64 number, const char* supplier, const char* cancelled, int price) {
    store::acht header;
    header.num_acht = number;
    header.id_frn = QString::fromLatin1(supplier);
    header.ann = QString::fromLatin1(cancelled);
    data_.append(QStringLiteral("acht"), header);
    data_.append(QStringLiteral("detacht"),
                 store::detacht{number, QStringLiteral("FLT-1"), 1, Decimal(price), Decimal(0)});
  };
  // For F1 the prices of FLT-1 are 80, 95 and a cancelled 120, so the hint is 95. F3 has no
  // purchase and gets 0, although F1 and F2 have prices for the part; PLQ-2 was bought from nobody
  // and gets 0 too.
  purchase(1, "F1", "", 80);
  purchase(2, "F1", "", 95);
  purchase(3, "F1", "OUI", 120);  // cancelled
  purchase(4, "F2", "", 70);
  open();
  struct Case {
    int supplierIndex;
    const char* code;
    int hint;
  };
  for (const Case& c : {Case{0, "flt-1", 95}, Case{2, "FLT-1", 0}, Case{0, "PLQ-2", 0}}) {
    SCOPED_TRACE(c.code);
    header("FACTURE", c.supplierIndex);
    click(&window_, "choix1");
    typeAndLeave("cd_pce", QString::fromLatin1(c.code));
    EXPECT_EQ(text("aa"), shownMoney(c.hint));
  }
}

// The bytes of one field of the first row of a table file, found through its descriptors.
struct FieldBytes {
  qint64 offset = 0;
  int width = 0;
};

// Walks the 32-byte descriptors that start at byte 32, adding up widths until the name matches.
// Rows begin at the header length, so after fields of 10 and 30 bytes the next one lies at header
// length + 41, the flag taking the first byte. The field name must be given in lower case; a name
// not found gives offset 0 and width 0.
FieldBytes firstRowField(const QString& path, const QByteArray& field) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  // Low byte first. The casts through uchar matter where char is signed: bytes C1 01 must give 193
  // + 256 = 449, not a sum with a negative low part.
  const auto u16 = [&](int at) {
    return static_cast<int>(static_cast<uchar>(bytes[at])) |
           (static_cast<int>(static_cast<uchar>(bytes[at + 1])) << 8);
  };
  const int headerLength = u16(8);
  int offset = 1;  // the deletion flag
  for (int d = 32; d + 32 <= headerLength && bytes[d] != '\r'; d += 32) {
    const int width = static_cast<uchar>(bytes[d + 16]);
    // The zero added to the name makes the match exact; without it, a field whose name merely
    // begins with the wanted text could be taken.
    if (bytes.mid(d, 11).toLower().startsWith(field + '\0')) return {headerLength + offset, width};
    offset += width;
  }
  return {};
}

void overwrite(const QString& path, qint64 at, const QByteArray& bytes) {
  QFile file(path);
  // ReadWrite, since WriteOnly alone would empty the file on opening. The new bytes replace those
  // at the position, so there must be no more of them than the field is wide, or the next field is
  // overwritten.
  file.open(QIODevice::ReadWrite);
  file.seek(at);
  file.write(bytes);
}

// A store error while the reference box reads the parts (the table held exclusively by the
// data reset on another workstation, missing, or holding a damaged number) is shown; the entry
// stays and the step works once the table is readable again.
TEST_F(Ach, AStoreErrorWhileReadingThePartsKeepsTheEntry) {
  const QString parts = data_.db().pathOf(QStringLiteral("pce"));
  struct Case {
    const char* what;
    // The damage is done at once, and the function returned carries by value what the repair
    // needs, as the locals of the spoiling function are gone by then.
    std::function<std::function<void()>()> spoil;  // returns how to mend it
  };
  const Case cases[] = {
      {"held exclusively elsewhere",
       [&]() -> std::function<void()> {
         // The table stays locked while this second database holds it open. The shared pointers
         // keep both alive inside the returned function, and also make it copyable, as
         // std::function requires.
         auto other = std::make_shared<store::Database>(data_.path());
         auto held = std::make_shared<store::Table<store::pce>>(
             other->open<store::pce>(store::OpenMode::Exclusive));
         return [other, held] { held->close(); };
       }},
      {"missing",
       [&]() -> std::function<void()> {
         QFile::rename(parts, parts + QStringLiteral(".away"));
         return [parts] { QFile::rename(parts + QStringLiteral(".away"), parts); };
       }},
      {"a damaged number",
       [&]() -> std::function<void()> {
         const FieldBytes minimum = firstRowField(parts, "min_pce");
         QFile file(parts);
         file.open(QIODevice::ReadOnly);
         file.seek(minimum.offset);
         const QByteArray before = file.read(minimum.width);
         overwrite(parts, minimum.offset, QByteArray(minimum.width, 'x'));
         return [parts, minimum, before] { overwrite(parts, minimum.offset, before); };
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    click(&window_, "c4");
    open();
    header("FACTURE", 0);
    line("PLQ-2", "50", "2", "0");
    click(&window_, "choix1");
    prompts_.forget();

    const auto mend = c.spoil();
    typeAndLeave("cd_pce", QStringLiteral("FLT-1"));
    ASSERT_EQ(prompts_.shown().size(), 1u) << prompts_.texts().join('|').toStdString();
    EXPECT_EQ(prompts_.shown()[0].title, kWarning);
    EXPECT_TRUE(window_.isVisible()) << "the window stays open";
    EXPECT_EQ(text("cd_pce"), QStringLiteral("FLT-1")) << "the typed reference stays";
    EXPECT_FALSE(enabled("pu"));
    EXPECT_EQ(control<QTableView>(&window_, "grille")->model()->rowCount(), 1)
        << "the lines entered stay";

    mend();
    prompts_.forget();
    // Leaving the box again is enough: the reference is not retyped, so the step works from the
    // text that was kept.
    leave(&window_, "cd_pce");
    EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
    EXPECT_TRUE(enabled("pu")) << "tried again, the step goes on";
  }
}

}  // namespace

namespace {

// A double-click on a line shows that line's part: ">>" adds to that part, not to the part
// looked up before.
TEST_F(Ach, AfterADoubleClickGreaterAddsThePartTheBoxesShow) {
  open();
  header("FACTURE", 0);
  line("FLT-1", "100", "1", "0");
  click(&window_, "choix1");
  typeAndLeave("cd_pce", QStringLiteral("PLQ-2"));  // looked up and priced, not added
  typeAndLeave("pu", QStringLiteral("50"));
  typeAndLeave("qte", QStringLiteral("5"));
  doubleClickRow(&window_, "grille", 0);
  EXPECT_EQ(text("cd_pce"), QStringLiteral("FLT-1"));
  // A double-click on a row switches ajout off; leaving the discount box brings it back.
  leave(&window_, "rem");
  ASSERT_TRUE(enabled("ajout"));
  click(&window_, "ajout");
  auto* grid = control<QTableView>(&window_, "grille");
  ASSERT_EQ(grid->model()->rowCount(), 1) << "the part looked up before was added";
  EXPECT_EQ(grid->model()->index(0, 4).data().toString(), QStringLiteral("FLT-1"));
  // The row had 1 and the boxes filled by the double-click add 1 more at the same price, so the
  // quantities join. The 5 typed for PLQ-2 is gone.
  EXPECT_EQ(grid->model()->index(0, 1).data().toInt(), 2);
}

TEST_F(Ach, GreaterRefusesAPriceOfZeroAndGoesBackToThePrice) {
  open();
  header("FACTURE", 0);
  click(&window_, "choix1");
  typeAndLeave("cd_pce", QStringLiteral("FLT-1"));
  typeAndLeave("pu", QStringLiteral("100"));
  typeAndLeave("qte", QStringLiteral("1"));
  typeAndLeave("rem", QStringLiteral("0"));
  // The price is changed to 0 after the later boxes have been passed, when ajout is already
  // enabled. The price therefore has to be checked again on the click, before a line is added.
  typeAndLeave("pu", QStringLiteral("0"));
  click(&window_, "ajout");
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Tapez un prix unitaire supérieur à 0.")});
  EXPECT_EQ(control<QTableView>(&window_, "grille")->model()->rowCount(), 0);
  EXPECT_EQ(QApplication::focusWidget(), control(&window_, "pu"));
}

// Before the first line and once every line is removed, a double-click anywhere in the grid
// says the invoice is finished.
TEST_F(Ach, ADoubleClickOnTheEmptyGridSaysTheInvoiceIsFinished) {
  open();
  header("FACTURE", 0);
  EXPECT_NE(window_.findChild<QButtonGroup*>(QStringLiteral("choix")), nullptr);
  auto* grid = control<QTableView>(&window_, "grille");
  // The click is sent to the viewport, which receives the mouse in a Qt item view; there is no row
  // yet to aim at.
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("   Facture finie     ")});

  line("FLT-1", "100", "1", "0");
  doubleClickRow(&window_, "grille", 0);
  prompts_.answer(true);
  click(&window_, "supp");
  ASSERT_EQ(grid->model()->rowCount(), 0);
  prompts_.forget();
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("   Facture finie     ")});
}

TEST_F(Ach, AnAmountRetypedAboveTheTotalIsRefused) {
  open();
  header("FACTURE", 0);
  line("BGE-3", "100", "10", "0");
  finishWithFees("0");
  typeAndLeave("av_acht", QStringLiteral("300"));
  leave(&window_, "lib_cpt");
  EXPECT_EQ(text("reste"), shownMoney(700));
  typeAndLeave("av_acht", QStringLiteral("1000.01"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("    Montant non valide   ")});
  EXPECT_EQ(QApplication::focusWidget(), control(&window_, "av_acht")) << "back to correct it";
  EXPECT_FALSE(enabled("lib_cpt"));
  // The earlier 300 is not counted against the new amount.
  prompts_.forget();
  // With the earlier 300 still taken off, the limit would be 700 and 800 would be refused. It is
  // measured against the full 1000 instead, and 200 remain.
  typeAndLeave("av_acht", QStringLiteral("800"));
  EXPECT_TRUE(prompts_.texts().isEmpty()) << prompts_.texts().join('|').toStdString();
  EXPECT_EQ(text("reste"), shownMoney(200));
}

// The funds refusal is said once for an account and an amount, again when either changes.
TEST_F(Ach, TheFundsMessageComesOncePerAmountOrAccount) {
  open();
  header("FACTURE", 0);
  line("BGE-3", "200", "10", "0");
  finishWithFees("0");
  // Within the total of 2000, so the amount box accepts it and the refusal comes from the
  // account's balance.
  typeAndLeave("av_acht", QStringLiteral("1500"));  // CAISSE holds 1000
  auto* cash = control<QComboBox>(&window_, "lib_cpt");
  ASSERT_EQ(cash->currentText(), QStringLiteral("CAISSE"));
  leave(&window_, "lib_cpt");
  const QString funds = QStringLiteral("   Fonds indisponibles au compte choisi   ");
  EXPECT_EQ(prompts_.texts(), QStringList{funds});
  leave(&window_, "lib_cpt");
  leave(&window_, "lib_cpt");
  EXPECT_EQ(prompts_.texts(), QStringList{funds}) << "told again at every leave";
  // Another account counts as a new attempt, so the same text is expected a second time. The
  // cheque amount stays disabled, as neither account can pay 1500.
  cash->setCurrentIndex(0);  // AAA CAISSE, empty
  leave(&window_, "lib_cpt");
  EXPECT_EQ(prompts_.texts(), (QStringList{funds, funds}));
  EXPECT_FALSE(enabled("mont_chfrn"));
}

// Digits without slashes are read as day, month and year: 31022026 becomes 31/02/2026, a day that
// does not exist, and the message quotes it in that form. The focus returns to the box and the
// depot stays closed. 20122025 is accepted and rewritten with slashes.
TEST_F(Ach, TheDocumentDateTakesEightDigitsAndRefusesADateThatIsNone) {
  open();
  click(&window_, "c1");
  choose(&window_, "tpe", QStringLiteral("FACTURE"));
  choose(&window_, "nom_frn", QStringLiteral("ALPHA"));
  typeAndLeave("numf", QStringLiteral("12"));
  typeAndLeave("datef", QStringLiteral("31022026"));
  ASSERT_EQ(prompts_.texts().size(), 1);
  EXPECT_TRUE(prompts_.texts()[0].contains(QStringLiteral("31/02/2026")));
  EXPECT_EQ(QApplication::focusWidget(), control(&window_, "datef"));
  EXPECT_FALSE(enabled("lib_dpt"));
  typeAndLeave("datef", QStringLiteral("20122025"));
  EXPECT_EQ(text("datef"), QStringLiteral("20/12/2025"));
  EXPECT_TRUE(enabled("lib_dpt"));
}

}  // namespace
