/*
 * Drives the window that turns delivery notes into recorded invoices, then reads the acht table
 * back to see what was written. The fixture stores its purchases before the window opens. A test
 * then opens it, double-clicks a grid row to load a purchase, types a number and a date, and
 * clicks command1. Grid rows are positions in the current list, so the purchase behind row 0
 * changes with the supplier chosen and as notes leave the list.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "purchasing/delivery_notes.h"
#include "purchasing/listbl.h"
#include "tests/purchasing/papers_window_fixture.h"

namespace {

using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::doubleClickRow;

// Purchase 1 has no delivery note; 2 waits for its invoice and has a picture; 3 waits but its
// supplier id has no row; 4 waits, is cancelled and has no picture. With no supplier chosen, grid
// row 0 is therefore purchase 2 and row 1 is purchase 4.
class Listbl : public purchasing_tests::PapersWindowTest<purchasing::ListblWindow> {
 protected:
  Listbl() {
    purchase({.number = 1, .supplier = "F1", .total = 400});
    purchase({.number = 2,
              .supplier = "F2",
              .total = 120,
              .deliveryNote = 1,
              .picture = "/scans/bl2.png"});
    purchase({.number = 3, .supplier = "GONE", .total = 90, .deliveryNote = 1});
    purchase({.number = 4,
              .supplier = "F1",
              .total = 75,
              .deliveryNote = 1,
              .documentNumber = 88,
              .cancelled = true});
  }
  // The invoice typed on the purchase at that grid row, ready for "Valider".
  void invoice(int row, const char* number, const char* date) {
    // The double-click has to come first: it loads the purchase's stored number and date into the
    // fields, and the typed values then replace them.
    doubleClickRow(w(), "grille", row);
    typeAndLeave("numf", QString::fromLatin1(number));
    typeAndLeave("datef", QString::fromLatin1(date));
  }
  // Looks up by position, so it holds only while purchases are stored as 1, 2, 3, 4 without a gap:
  // number 4 is element 3.
  store::acht stored(qint64 number) { return rows<store::acht>("acht")[number - 1]; }
};

TEST_F(Listbl, ANoteIsListedAtOpeningAndUnderItsSupplierUntilItsInvoiceIsRecorded) {
  open();
  EXPECT_EQ(w()->windowTitle(), QStringLiteral("Facture non parvenus"));
  fitsTheSmallestScreen();
  EXPECT_EQ(headings(), (QStringList{"Numéro", "Montant", "Date", "Fournisseur"}));
  // Cancelled notes are listed; the one whose supplier row is gone is not.
  EXPECT_EQ(listed(), (std::vector<qint64>{2, 4}));
  EXPECT_EQ(control<QComboBox>(w(), "nom_frn")->count(), 3);
  for (const char* name : {"command1", "numf", "datef", "c10"}) EXPECT_FALSE(enabled(name)) << name;
  EXPECT_EQ(text("Text2"), QStringLiteral("0"));

  // ALPHA is F1, which has purchases 1 and 4; 1 is no delivery note, so 4 moves up to row 0.
  choose(w(), "nom_frn", "ALPHA");
  ASSERT_EQ(listed(), (std::vector<qint64>{4}));
  doubleClickRow(w(), "grille", 0);
  EXPECT_EQ(text("Text2"), QStringLiteral("4"));
  EXPECT_EQ(text("numf"), QStringLiteral("88"));
  EXPECT_EQ(text("datef"), QStringLiteral("02/03/2026"));
  for (const char* name : {"numf", "datef", "c10"}) EXPECT_TRUE(enabled(name)) << name;
  // The stored 88 and 02/03/2026 already fill both fields, yet "Valider" stays disabled until
  // values are typed.
  EXPECT_FALSE(enabled("command1"));

  typeAndLeave("numf", QStringLiteral("9001"));
  typeAndLeave("datef", QStringLiteral("08/03/2026"));
  ASSERT_TRUE(enabled("command1"));
  click(w(), "command1");

  const auto row = stored(4);
  EXPECT_EQ(row.bl, 0);
  EXPECT_EQ(row.numf, 9001);
  EXPECT_EQ(row.datef, QDate(2026, 3, 8));
  EXPECT_EQ(row.ann, QStringLiteral("OUI"));
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(text("Text2"), QStringLiteral("0"));
  EXPECT_FALSE(enabled("command1"));
  EXPECT_FALSE(enabled("c10"));
  EXPECT_TRUE(enabled("numf"));
  EXPECT_TRUE(enabled("datef"));
  // Choosing the supplier again must not bring purchase 4 back, now that its bl is 0.
  choose(w(), "nom_frn", "ALPHA");
  EXPECT_TRUE(listed().empty());
  EXPECT_TRUE(prompts_.shown().empty());

  open();
  EXPECT_EQ(listed(), (std::vector<qint64>{2}));
}

TEST_F(Listbl, ValiderWithoutAPictureKeepsTheStoredOne) {
  open();
  // Row 0 is purchase 2. c10 is not clicked, so the invoice brings no picture of its own.
  invoice(0, "9001", "08/03/2026");
  click(w(), "command1");
  EXPECT_EQ(stored(2).tof, QStringLiteral("/scans/bl2.png"));
  EXPECT_EQ(stored(2).bl, 0);
}

TEST_F(Listbl, APictureChosenForOnePurchaseIsWrittenToItAndNeverToTheNextOne) {
  const QString scan = pictureFile("facture.png");
  open();
  doubleClickRow(w(), "grille", 0);
  // The answer must be in place before the click that asks for it.
  prompts_.choose(scan);
  click(w(), "c10");
  invoice(1, "77", "09/03/2026");  // another purchase chosen: the picture is forgotten
  click(w(), "command1");
  EXPECT_EQ(stored(4).tof, QString());
  EXPECT_EQ(stored(4).bl, 0);
  EXPECT_EQ(stored(2).bl, 1);

  // Purchase 4 has left the list and row 0 is still purchase 2; this time the picture and the
  // invoice go to the same purchase.
  open();
  doubleClickRow(w(), "grille", 0);
  prompts_.choose(scan);
  click(w(), "c10");
  typeAndLeave("numf", QStringLiteral("78"));
  typeAndLeave("datef", QStringLiteral("09/03/2026"));
  click(w(), "command1");
  EXPECT_EQ(stored(2).tof, scan);
}

TEST_F(Listbl, CancellingThePictureDialogForgetsThePictureChosen) {
  const QString scan = pictureFile("facture.png");
  open();
  doubleClickRow(w(), "grille", 0);
  prompts_.choose(scan);
  click(w(), "c10");
  // An empty path stands for a cancelled dialog. It drops the scan chosen just before, so
  // recording keeps the picture already stored.
  prompts_.choose(QString());
  click(w(), "c10");
  typeAndLeave("numf", QStringLiteral("78"));
  typeAndLeave("datef", QStringLiteral("09/03/2026"));
  click(w(), "command1");
  EXPECT_EQ(stored(2).tof, QStringLiteral("/scans/bl2.png"));
}

TEST_F(Listbl, ANumberOrDateMissingLeavesValiderDisabled) {
  open();
  doubleClickRow(w(), "grille", 0);
  // A number of 0 counts as missing, even with the loaded date still in place.
  typeAndLeave("numf", QStringLiteral("0"));
  EXPECT_FALSE(enabled("command1"));
  typeAndLeave("numf", QStringLiteral("5"));
  typeAndLeave("datef", QStringLiteral("31/02/2026"));
  EXPECT_FALSE(enabled("command1"));
  typeAndLeave("datef", QStringLiteral("28/02/2026"));
  EXPECT_TRUE(enabled("command1"));
  typeAndLeave("numf", QStringLiteral("0"));  // taken back: "Valider" waits again
  EXPECT_FALSE(enabled("command1"));
  EXPECT_EQ(stored(2).bl, 1);
}

TEST_F(Listbl, AnInvoiceRecordedMeanwhileElsewhereWritesNothingAndRefreshesTheList) {
  open();
  invoice(0, "9001", "08/03/2026");
  // Another workstation records it first.
  ASSERT_EQ(purchasing::recordInvoice(data_.db(), {2, 555, QDate(2026, 3, 7), "/elsewhere.png"}),
            purchasing::InvoiceOutcome::Recorded);
  // The window still holds purchase 2 as waiting, but its bl is already 0 in the store, so 9001
  // must not replace 555.
  click(w(), "command1");
  EXPECT_EQ(stored(2).numf, 555);
  EXPECT_EQ(stored(2).tof, QStringLiteral("/elsewhere.png"));
  EXPECT_EQ(listed(), (std::vector<qint64>{4}));
  EXPECT_EQ(text("Text2"), QStringLiteral("0"));
  EXPECT_FALSE(enabled("command1"));
}

}  // namespace
