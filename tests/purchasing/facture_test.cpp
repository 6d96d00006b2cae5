/*
 * Checks the window that lists stored purchases, searches them and prints them again. Command2
 * opens the four search boxes, and using one of them locks the others and refills the list. A
 * purchase is chosen by double-clicking its row or searching its number, which puts the number in
 * Text2 and enables the prints. Command1 reprints the purchase and then clears the window, while
 * Command3 prints its picture and leaves everything as it was.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include "purchasing/facture.h"
#include "shell/amount_in_words.h"
#include "tests/purchasing/papers_window_fixture.h"
#include "ui/date_box.h"

namespace {

using purchasing_tests::kToday;
using testing_support::choose;
using testing_support::click;
using testing_support::doubleClickRow;

const char* const kSearchBoxes[] = {"num_acht", "nom_frn", "date1", "cd_pce"};

class Facture : public purchasing_tests::PapersWindowTest<purchasing::FactureWindow> {
 protected:
  // The 370 is made of the lines whose part still exists: 3 x 100 less 10 % = 270, plus 2 x 50 =
  // 100. OLD-9's 40 is left out and the free FLT-1 adds nothing.
  Facture() {
    // Stored on the 10th from an invoice dated the 2nd; fees and a return bring the total to
    // 400.50 while the lines are worth 370.
    purchase({.number = 1, .supplier = "F1", .total = decimal("400.50"), .picture = ""});
    purchaseLine(1, "FLT-1", 3, "100", "10");
    purchaseLine(1, "OLD-9", 1, "40");  // its part left the master
    purchaseLine(1, "PLQ-2", 2, "50");
    purchaseLine(1, "FLT-1", 1, "0");
    // The storing date and the document date differ, so a search by date shows which of the two it
    // uses.
    purchase({.number = 2,
              .supplier = "F2",
              .date = QDate(2026, 3, 2),
              .total = 120,
              .deliveryNote = 1,
              .documentNumber = 77,
              .documentDate = kToday});
    // FLT-10 begins with FLT-1, so a search for FLT-1 that matched by prefix would wrongly bring
    // up purchase 2.
    purchaseLine(2, "FLT-10", 4, "30");
    // This supplier is not among the known ones, which keeps the purchase out of the list although
    // its row exists.
    purchase({.number = 3, .supplier = "GONE", .total = 90});
    purchaseLine(3, "FLT-1", 1, "90");
    purchase({.number = 4, .supplier = "F1", .total = 75, .cancelled = true});
    purchaseLine(4, "BGE-3", 5, "15");
  }

  void checkSearchBoxes(bool expected) {
    for (const char* name : kSearchBoxes) EXPECT_EQ(enabled(name), expected) << name;
  }
  QString printed() {
    // Expects exactly one print so far. The empty string returned when there is none avoids
    // calling back() on an empty list.
    EXPECT_EQ(output_.prints().size(), 1u);
    return output_.prints().empty() ? QString() : output_.prints().back().html;
  }
};

TEST_F(Facture, OpensOnEveryPurchaseWithTheSearchAndPrintsDisabled) {
  open();
  EXPECT_EQ(w()->windowTitle(), QStringLiteral("Factures d'achat"));
  fitsTheSmallestScreen();
  EXPECT_EQ(headings(), (QStringList{"NUMERO", "Montant", "Date", "Fournisseur"}));
  EXPECT_EQ(listed(), (std::vector<qint64>{1, 2, 4}));  // cancelled and notes too, not 3
  checkSearchBoxes(false);
  EXPECT_FALSE(enabled("Command1"));
  EXPECT_FALSE(enabled("Command3"));
  EXPECT_EQ(text("Text2"), QStringLiteral("0"));
}

TEST_F(Facture, EachSearchHoldsAloneAndFindsItsPurchases) {
  struct Case {
    const char* box;
    const char* value;
    std::vector<qint64> found;
    bool printable;
  };
  const Case cases[] = {
      {"num_acht", "2", {2}, true},
      {"num_acht", "99", {}, false},  // no such purchase: nothing to print
      {"nom_frn", "ALPHA", {1, 4}, false},
      {"date1", "02/03/2026", {2}, false},  // the storing date, not the supplier's document date
      {"date1", "10/03/2026", {1, 4}, false},
      {"cd_pce", "FLT-1", {1, 1}, false},  // two lines of the part; 3's supplier is gone
      {"cd_pce", "FLT-", {}, false},
      {"cd_pce", "flt-1", {}, false},
  };
  open();
  for (const auto& c : cases) {
    // One window serves all the cases, so each begins by opening the search again; otherwise three
    // of the boxes would still be locked by the case before.
    click(w(), "Command2");
    checkSearchBoxes(true);
    if (std::string(c.box) == "nom_frn") {
      choose(w(), c.box, QString::fromLatin1(c.value));
    } else {
      typeAndLeave(c.box, QString::fromLatin1(c.value));
    }
    EXPECT_EQ(listed(), c.found) << c.box << " " << c.value;
    for (const char* name : kSearchBoxes) {
      // The names are compared as std::string because comparing two const char* values would
      // compare addresses, not text.
      EXPECT_EQ(enabled(name), std::string(name) == c.box) << c.box << ": " << name;
    }
    EXPECT_EQ(enabled("Command1"), c.printable) << c.box << " " << c.value;
    // Only a search by number chooses a purchase. The others merely list, even when they find a
    // single one, and leave Text2 at 0.
    EXPECT_EQ(text("Text2"), c.printable ? QString::fromLatin1(c.value) : QStringLiteral("0"));
  }
  EXPECT_TRUE(prompts_.shown().empty());
}

TEST_F(Facture, TheReprintPrintsTheLinesStillInTheMasterAndTheWordsOfTheTotal) {
  open();
  doubleClickRow(w(), "grille", 0);
  EXPECT_EQ(text("Text2"), QStringLiteral("1"));
  checkSearchBoxes(false);
  ASSERT_TRUE(enabled("Command1"));
  EXPECT_TRUE(enabled("Command3"));
  click(w(), "Command1");

  const QString html = printed();
  EXPECT_EQ(output_.prints().back().layout, QStringLiteral("acht"));
  EXPECT_TRUE(html.contains(QStringLiteral("FILTRE")));
  EXPECT_TRUE(html.contains(QStringLiteral("PLAQUETTE")));
  // A line whose part is gone is left out of the page, yet the words below still give the stored
  // total of 400.50, not a sum of the printed lines.
  EXPECT_FALSE(html.contains(QStringLiteral("OLD-9")));
  EXPECT_TRUE(html.contains(QStringLiteral("ALPHA")));
  EXPECT_TRUE(html.contains(shell::amountInWords(decimal("400.50")).toHtmlEscaped()));
  EXPECT_EQ(shell::chaine(), shell::amountInWords(decimal("400.50")));

  // After the reprint the window is back to its opening state except for the list, which is now
  // empty.
  EXPECT_FALSE(enabled("Command1"));
  EXPECT_FALSE(enabled("Command3"));
  checkSearchBoxes(false);
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(text("Text2"), QStringLiteral("0"));
  for (const char* name : {"num_acht", "cd_pce"}) EXPECT_TRUE(text(name).isEmpty());
  EXPECT_TRUE(ui::dateIn(testing_support::control<QLineEdit>(w(), "date1")).blank);
  EXPECT_TRUE(rows<store::acht>("acht").size() == 4u);  // nothing written
}

TEST_F(Facture, TheSearchByNumberChoosesThePurchaseWithAllItsValues) {
  open();
  // The delivery note is chosen first so that values left over from it would show in the print of
  // purchase 1, which is an invoice.
  doubleClickRow(w(), "grille", 1);  // the delivery note
  click(w(), "Command2");
  typeAndLeave("num_acht", QStringLiteral("1"));
  click(w(), "Command1");
  const QString html = printed();
  EXPECT_TRUE(html.contains(QStringLiteral("ACHAT N° 1")));
  EXPECT_TRUE(html.contains(QStringLiteral("Facture N° 4521")));
  EXPECT_FALSE(html.contains(QStringLiteral("Bon de livraison")));
}

TEST_F(Facture, ThePicturePrintTakesThePictureShownAndChangesNothing) {
  const QString scan = pictureFile("bl.png");
  purchase({.number = 5, .supplier = "F2", .total = 10, .picture = ""});
  // The picture path is put straight into the stored row, before the window opens and reads the
  // purchases.
  data_.db().write([&] {
    data_.db().open<store::acht>().replaceWhere(store::where(&store::acht::num_acht, 5),
                                                [&](store::acht& a) { a.tof = scan; });
  });
  open();
  // Purchase 1 has no picture: the page is still printed, with an empty image source, and both
  // prints stay enabled.
  doubleClickRow(w(), "grille", 0);  // no picture
  click(w(), "Command3");
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, QStringLiteral("achtTOF"));
  EXPECT_TRUE(output_.prints()[0].html.contains(QStringLiteral("src=\"\"")));
  EXPECT_TRUE(enabled("Command1"));
  EXPECT_TRUE(enabled("Command3"));

  // Row 3 is purchase 5, since the list holds 1, 2, 4 and 5. The window was not cleared by the
  // first picture print, so another row can be picked at once.
  doubleClickRow(w(), "grille", 3);
  click(w(), "Command3");
  ASSERT_EQ(output_.prints().size(), 2u);
  EXPECT_TRUE(output_.prints()[1].html.contains(scan));
  EXPECT_EQ(text("Text2"), QStringLiteral("5"));
  EXPECT_EQ(listed().size(), 4u);
}

}  // namespace
