/*
 * Drives the truck and representative voucher windows from the choice of the depot to the stored
 * rows, the lowered lots and the print. The fixture lays out its rows before a test opens a
 * window; header() then has to be accepted before line() can work, because the line entry stays
 * closed until a suitable depot is chosen. Checks read the controls of the open window, the tables
 * of the data folder and the prints kept in output_. Messages accumulate in prompts_, so
 * lastMessage() may return one caused by an earlier step.
 */
#include "invoicing/boncam.h"
#include "invoicing/bonrpr.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include "sales/print_lines.h"
#include "sales/voucher_print.h"
#include "store/stock.h"
#include "tests/invoicing/invoicing_window_fixture.h"

namespace invoicing_tests {
namespace {

using store::Decimal;

// Beside the sale shop: the disc DSQ, 4 on the truck CAMION (an older lot of 1, then 3) and 20
// in MAGASIN; a fixed depot also named CAMION after the truck, a truck also named MAGASIN after
// the store; a depot of a third kind.
class MobileVoucher : public OpenedWindow {
 protected:
  MobileVoucher() {
    part("DSQ", "DISQUE DE FREIN VENTILE AVANT", "RENAULT", "R4", "GTL", "3333");
    // The newer lot is laid down before the older one, so table order and date order disagree on
    // the truck. A sale of 2 that took lots in table order would leave 1 and 1, where the
    // oldest-first rule leaves 2 and 0.
    lot("DSQ", 2, 3, "50", "60", QDate(2026, 2, 1));
    lot("DSQ", 2, 1, "50", "60", QDate(2025, 12, 1));
    lot("DSQ", 1, 20, "50", "60", QDate(2026, 3, 1));
    // The namesakes come after depots 1 and 2: a name is resolved to its first row, so laying
    // these out earlier would turn the expected acceptances and refusals around.
    depot(3, "CAMION");
    depot(4, "ATELIER", "DIVERS");
    depot(5, "MAGASIN", "MOBILE");
  }
  // Autre Bon, then the party and depot of the window.
  void header(const char* representative, const char* depot) {
    click("c1");
    if (representative) choose("nom_rpr", QString::fromUtf8(representative));
    choose("lib_dpt", QString::fromUtf8(depot));
  }
  // Adds one line through the entry, leaving each field before the next, since leaving is what
  // runs its check: the discount opens only once the quantity has passed the stock check. The unit
  // price is not typed, so the line keeps the proposed one. The depot must already be accepted and
  // hold the quantity.
  void line(const char* code, int quantity) {
    click("choix1");
    typeAndLeave("cd_pce", QString::fromLatin1(code));
    typeAndLeave("qte", QString::number(quantity));
    typeAndLeave("rem", QStringLiteral("0"));
    click("ajout");
  }
  template <class Row>
  std::vector<Row> all(const char* table) {
    return rows<Row>(table);
  }
  QStringList labels() {
    QStringList texts;
    for (const auto* l : w()->findChildren<QLabel*>()) texts << l->text();
    return texts;
  }
};

TEST_F(MobileVoucher, TheDepotChoiceOfEachWindow) {
  struct Case {
    bool representative;
    const char* depot;
    const char* message;  // nullptr: the line entry opens
  };
  const Case cases[] = {
      {false, "MAGASIN", "Information: Dépôt non mobile"},  // the first MAGASIN, the store
      {false, "CAMION", nullptr},                           // the first CAMION, the truck
      {false, "ATELIER", "Information: Dépôt non mobile"},
      {true, "CAMION", "Information: Dépôt mobile"},
      {true, "MAGASIN", nullptr},
      {true, "ATELIER", nullptr},  // only a truck is refused
  };
  // Each turn opens a fresh window, which replaces and destroys the previous one, so no choice
  // carries over between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.representative ? "bonrpr " : "boncam ") + c.depot);
    if (c.representative)
      open<invoicing::BonrprWindow>();
    else
      open<invoicing::BoncamWindow>();
    // prompts_ outlives the windows: without this, a case that expects no message would read the
    // refusal of the case before.
    prompts_.forget();
    header(c.representative ? "ALAMI" : nullptr, c.depot);
    EXPECT_EQ(lastMessage(), c.message ? QString::fromUtf8(c.message) : QString());
    // Acceptance opens the line entry and locks the depot; refusal does the reverse, leaving the
    // list open for another choice.
    EXPECT_EQ(enabled("choix1"), c.message == nullptr);
    EXPECT_EQ(enabled("lib_dpt"), c.message != nullptr);
  }
}

TEST_F(MobileVoucher, BoncamRefusesNoChoiceThenTakesATruck) {
  open<invoicing::BoncamWindow>();
  EXPECT_EQ(w()->windowTitle(), QStringLiteral("Bon_Camion"));
  EXPECT_TRUE(labels().contains(QStringLiteral("Camion"))) << labels().join('|').toStdString();
  EXPECT_FALSE(enabled("lib_dpt"));
  click("c1");
  ASSERT_TRUE(enabled("lib_dpt"));
  leave("lib_dpt");
  EXPECT_EQ(lastMessage(), QStringLiteral("Information: Dépôt non mobile"));
  EXPECT_FALSE(enabled("choix1"));
  choose("lib_dpt", QStringLiteral("MAGASIN"));
  EXPECT_FALSE(enabled("choix1"));
  choose("lib_dpt", QStringLiteral("CAMION"));
  EXPECT_TRUE(enabled("choix1"));
}

TEST_F(MobileVoucher, TheKeyboardNeverReachesAutreBonOrAnnulerDuringAVoucher) {
  open<invoicing::BoncamWindow>();
  header(nullptr, "CAMION");
  line("DSQ", 1);
  click("fin");
  ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("c2"));
  // The walk starts from c2 with one unsaved line. Moving the focus also leaves fields, so the
  // empty bon table below shows that the walk itself stores nothing.
  const QStringList reached = testing_support::focusRound(false);
  EXPECT_FALSE(reached.contains(QStringLiteral("c1"))) << reached.join(' ').toStdString();
  EXPECT_FALSE(reached.contains(QStringLiteral("c4"))) << reached.join(' ').toStdString();
  EXPECT_TRUE(all<store::bon>("bon").empty());
}

TEST_F(MobileVoucher, TheStockCheckLooksAtTheTruckOnly) {
  open<invoicing::BoncamWindow>();
  header(nullptr, "CAMION");
  click("choix1");
  typeAndLeave("cd_pce", QStringLiteral("dsq"));
  // 6 is more than the truck's 4 but less than the 24 of both depots together, so only a check
  // limited to the truck refuses it.
  typeAndLeave("qte", QStringLiteral("6"));  // 4 on the truck, 20 in MAGASIN
  EXPECT_EQ(lastMessage(),
            QStringLiteral("Avertissement: Quantité indisponible au dépôt de vente"));
  EXPECT_FALSE(enabled("rem"));
  // The limit itself passes: asking for exactly the 4 in stock, spread over two lots, is allowed.
  typeAndLeave("qte", QStringLiteral("4"));
  EXPECT_TRUE(enabled("rem"));
}

TEST_F(MobileVoucher, TheEarlierPriceIsThatOfVouchersWithoutAClient) {
  // Both vouchers carry the same date and hold DSQ. Voucher 8 has the higher number, so a lookup
  // of the latest voucher that ignored the client would give 90 instead of 77.
  mobileVoucher(7, 3, 2, "", sales_tests::kToday);
  lines(7, {{"DSQ", 1, "77", "0"}});
  voucher(8, 1, sales_tests::kToday, "C1", "BC");  // a client's voucher, later
  lines(8, {{"DSQ", 1, "90", "0"}});
  open<invoicing::BoncamWindow>();
  header(nullptr, "CAMION");
  click("choix1");
  typeAndLeave("cd_pce", QStringLiteral("DSQ"));
  EXPECT_EQ(text("aa"), sales_tests::money("77"));
  // No voucher holds PLQ-2, so the earlier price falls back to 0 and the 77 of the previous code
  // does not linger.
  typeAndLeave("cd_pce", QStringLiteral("PLQ-2"));
  EXPECT_EQ(text("aa"), sales_tests::money("0"));
}

TEST_F(MobileVoucher, ATruckVoucherIsStoredTakenFromTheTruckOldestFirstAndPrinted) {
  open<invoicing::BoncamWindow>();
  header(nullptr, "CAMION");
  // The 2 DSQ span both truck lots: the older gives its 1 and falls to 0, the newer gives 1 and
  // falls from 3 to 2. The 3 FLT100 take the truck's lot from 50 to 47, and the voucher's total
  // comes to 142 + 345 = 487.
  line("DSQ", 2);
  line("FLT100", 3);
  click("fin");
  ASSERT_TRUE(enabled("c2"));
  click("c2");
  ASSERT_TRUE(prompts_.shown().empty()) << lastMessage().toStdString();

  const auto vouchers = all<store::bon>("bon");
  ASSERT_EQ(vouchers.size(), 1u);
  const store::bon& b = vouchers[0];
  EXPECT_EQ(b.num_bon, 1);
  EXPECT_EQ(b.tpe_cln, 3);
  EXPECT_EQ(b.id_dpt, 2);
  EXPECT_EQ(b.date_bon, sales_tests::kToday);
  EXPECT_TRUE(b.id_cln.trimmed().isEmpty());
  EXPECT_TRUE(b.bc.trimmed().isEmpty());
  EXPECT_TRUE(b.cin_rpr.trimmed().isEmpty());
  EXPECT_EQ(b.fact, 0);
  EXPECT_EQ(b.exp, 0);
  // DSQ proposed at 50 + 35 % of 60 = 71; FLT100 at 80 + 35 % of 100 = 115.
  EXPECT_EQ(b.mont_bon, Decimal(2 * 71 + 3 * 115));
  const auto lines = all<store::detbon>("detbon");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].cd_pce, QStringLiteral("DSQ"));
  EXPECT_EQ(lines[0].lib_pce, QStringLiteral("DISQUE DE FREIN VENT"));
  EXPECT_EQ(lines[1].qte, 3);
  for (const auto& l : lines) EXPECT_TRUE(l.bc.trimmed().isEmpty());
  // Lots in table order: FLT100 in MAGASIN (4, 6) and on the truck (50), PLQ-2, then DSQ on the
  // truck (3, older 1) and in MAGASIN (20). Only the truck's are lowered, the older DSQ first.
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 6, 47, 5, 2, 0, 20}));
  const auto audit = all<store::esp>("esp");
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0].action, QStringLiteral("Bon de vente N° :1"));

  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, QStringLiteral("bon"));
  sales::VoucherPrint print;
  print.voucher = b;
  print.depotName = QStringLiteral("CAMION");
  const auto values = sales::voucherValues(data_.db(), print);
  EXPECT_EQ(values[QStringLiteral("rlib_dpt")], QStringLiteral("CAMION"));
  // A truck without an address gives an empty text, while the representative's key has to be
  // absent altogether, not merely blank.
  EXPECT_EQ(values[QStringLiteral("adr_dpt")], QString());
  EXPECT_FALSE(values.contains(QStringLiteral("rnom_rpr")));
  EXPECT_TRUE(output_.prints()[0].html.contains(QStringLiteral("DISQUE DE FREIN VENT")));
  EXPECT_FALSE(enabled("c2"));
  EXPECT_FALSE(enabled("lib_dpt"));
}

// The lines grid shows the part's name as the line table holds it: its first 20 characters.
TEST_F(MobileVoucher, TheLinesShowThePartNameCutTo20Characters) {
  for (const bool representative : {false, true}) {
    SCOPED_TRACE(representative ? "bonrpr" : "boncam");
    if (representative) {
      open<invoicing::BonrprWindow>();
      header("ALAMI", "MAGASIN");
    } else {
      open<invoicing::BoncamWindow>();
      header(nullptr, "CAMION");
    }
    line("DSQ", 1);
    auto* model = testing_support::control<QTableView>(w(), QStringLiteral("grille"))->model();
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("DISQUE DE FREIN VENT"));
  }
}

TEST_F(MobileVoucher, ValiderOnlyWhileTheVoucherHasALine) {
  open<invoicing::BoncamWindow>();
  header(nullptr, "CAMION");
  EXPECT_FALSE(enabled("c2"));
  line("DSQ", 1);
  click("fin");
  ASSERT_TRUE(enabled("c2"));
  line("FLT100", 1);  // the entry opens again after "FIN"
  ASSERT_TRUE(enabled("fin"));
  // Deletes the two lines one by one: with left at 1 the voucher can still be stored, at 0 it
  // cannot.
  for (int left = 1; left >= 0; --left) {
    testing_support::doubleClickRow(w(), "grille", 0);
    prompts_.answer(true);
    click("supp");
    EXPECT_EQ(lineRows(), left);
    EXPECT_EQ(enabled("c2"), left > 0);
  }
  EXPECT_TRUE(all<store::bon>("bon").empty());
}

TEST_F(MobileVoucher, AShortfallFoundAtTheStoreWritesNothing) {
  open<invoicing::BoncamWindow>();
  header(nullptr, "CAMION");
  // 3 of 4 passes the check at entry; once the other copy has taken 2, only 2 remain, so the stock
  // has to be checked again when storing.
  line("DSQ", 3);
  // Another copy sells 2 of the 4 DSQ on the truck meanwhile.
  data_.db().write([&] {
    auto lots = data_.db().open<store::stk>();
    store::takeOutStock(lots, QStringLiteral("DSQ"), 2, 2);
  });
  click("fin");
  // Taken after the other copy's sale, so that sale is part of the reference and the comparison
  // isolates what c2 writes.
  const auto before = snapshot();
  click("c2");
  EXPECT_EQ(lastMessage(),
            QStringLiteral("Avertissement: Quantité indisponible au dépôt de vente"));
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(output_.prints().empty());
  EXPECT_TRUE(enabled("c2"));
  EXPECT_EQ(lineRows(), 1);
}

TEST_F(MobileVoucher, BonrprNeedsARepresentativeAndStoresTheFirstOfHisName) {
  open<invoicing::BonrprWindow>();
  EXPECT_EQ(w()->windowTitle(), QStringLiteral("Bon_Représentant"));
  EXPECT_TRUE(labels().contains(QStringLiteral("Représentant")));
  EXPECT_TRUE(labels().contains(QStringLiteral("Dépôt")));
  click("c1");
  EXPECT_TRUE(enabled("nom_rpr"));
  EXPECT_FALSE(enabled("lib_dpt"));
  leave("nom_rpr");  // no name: the depot cannot be chosen
  EXPECT_FALSE(enabled("lib_dpt"));
  choose("nom_rpr", QStringLiteral("BENNANI"));
  // The last name chosen wins. ALAMI is borne by R1 and R2, and the R1 stored in cin_rpr shows
  // that the first is taken.
  choose("nom_rpr", QStringLiteral("ALAMI"));  // changed before the depot
  ASSERT_TRUE(enabled("lib_dpt"));
  choose("lib_dpt", QStringLiteral("MAGASIN"));
  EXPECT_FALSE(enabled("nom_rpr"));
  EXPECT_FALSE(enabled("lib_dpt"));
  line("DSQ", 20);  // MAGASIN's 20, not the truck's 4
  click("fin");
  click("c2");
  ASSERT_TRUE(prompts_.shown().empty()) << lastMessage().toStdString();
  const auto vouchers = all<store::bon>("bon");
  ASSERT_EQ(vouchers.size(), 1u);
  EXPECT_EQ(vouchers[0].tpe_cln, 4);
  EXPECT_EQ(vouchers[0].id_dpt, 1);
  EXPECT_EQ(vouchers[0].cin_rpr, QStringLiteral("R1"));
  EXPECT_TRUE(vouchers[0].id_cln.trimmed().isEmpty());
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 6, 50, 5, 3, 1, 0}));

  sales::VoucherPrint print;
  print.voucher = vouchers[0];
  print.depotName = QStringLiteral("MAGASIN");
  print.representativeName = QStringLiteral("ALAMI");
  // The print is given the voucher and the name ALAMI; the first name OMAR has to come from the
  // database.
  const auto values = sales::voucherValues(data_.db(), print);
  EXPECT_EQ(values[QStringLiteral("rlib_dpt")], QStringLiteral("MAGASIN"));
  EXPECT_EQ(values[QStringLiteral("rnom_rpr")], QStringLiteral("ALAMI"));
  EXPECT_EQ(values[QStringLiteral("prenom_rpr")], QStringLiteral("OMAR"));
  EXPECT_EQ(values[QStringLiteral("cin_rpr")], QStringLiteral("R1"));
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_TRUE(output_.prints()[0].html.contains(QStringLiteral("ALAMI")));
  EXPECT_TRUE(output_.prints()[0].html.contains(QStringLiteral("MAGASIN")));
}

}  // namespace
}  // namespace invoicing_tests
