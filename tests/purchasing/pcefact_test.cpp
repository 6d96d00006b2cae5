/*
 * Tests the window that looks up a part by its reference, shows how many were bought, sold and are
 * in stock, lists its purchases, and prints the one picked. Each test opens the window over the
 * same stored rows, looks a reference up by leaving its field, then reads the counts and grid
 * back. Picking a grid row enables the print button, and a new look-up or a print undoes the pick.
 */
#include <gtest/gtest.h>

#include "purchasing/pcefact.h"
#include "shell/amount_in_words.h"
#include "tests/purchasing/papers_window_fixture.h"

namespace {

using testing_support::choose;
using testing_support::click;
using testing_support::doubleClickRow;

class Pcefact : public purchasing_tests::PapersWindowTest<purchasing::PcefactWindow> {
 protected:
  // For FLT-1 these rows give 3 + 2 + 1 + 4 = 10 bought, 2 + 1 = 3 sold and 3 + 2 = 5 in stock;
  // the 6 unavailable are not added. Purchase 1 totals 330.25 although its lines come to 270 + 100
  // = 370, so a print that shows 330.25 in words took the header's amount.
  Pcefact() {
    purchase({.number = 1, .supplier = "F1", .total = decimal("330.25")});
    purchaseLine(1, "FLT-1", 3, "100", "10");
    purchaseLine(1, "PLQ-2", 2, "50");
    purchase({.number = 2, .supplier = "F2", .total = 40, .cancelled = true});
    purchaseLine(2, "FLT-1", 2, "20");
    purchaseLine(2, "FLT-1", 1, "25");
    purchase({.number = 3, .supplier = "GONE", .total = 9});
    purchaseLine(3, "FLT-1", 4, "2");
    saleLine(1, "FLT-1", 2);
    saleLine(2, "FLT-1", 1);
    lot("FLT-1", 1, 3);
    lot("FLT-1", 2, 2);
    data_.append(QStringLiteral("indis"), store::indis{QStringLiteral("FLT-1"), 1, 6});
  }
  // Clearing first keeps the previous reference out of the new one, and lets an empty reference be
  // looked up too.
  void lookUp(const char* reference) {
    testing_support::control<QLineEdit>(w(), "cd_pce")->clear();
    typeAndLeave("cd_pce", QString::fromLatin1(reference));
  }
  QStringList counts() { return {text("achetees"), text("vendus"), text("stock")}; }
};

TEST_F(Pcefact, CountsAndListsThePurchasesOfAPart) {
  open();
  EXPECT_EQ(w()->windowTitle(), QStringLiteral("Recherche_pièce"));
  fitsTheSmallestScreen();
  EXPECT_EQ(headings(), (QStringList{"Numéro", "Date", "Fournisseur", "Montant"}));
  EXPECT_FALSE(enabled("Command1"));
  lookUp("FLT-1");
  // Bought over every line, cancelled purchases and a purchase whose supplier is gone
  // included; stock over every depot, the unavailable stock apart.
  EXPECT_EQ(counts(), (QStringList{"10", "3", "5"}));
  // One row per line, not per purchase: number 2 has two FLT-1 lines and shows twice. Number 3
  // counts in the 10 but is not listed, as its supplier does not exist.
  EXPECT_EQ(listed(), (std::vector<qint64>{1, 2, 2}));
  EXPECT_TRUE(prompts_.shown().empty());
}

TEST_F(Pcefact, AReferenceNoPartHasIsNotFound) {
  open();
  // The match is exact: empty text, another case, a leading blank and a mere beginning all fail.
  // FLT-1 is found before each one, so the zeros and the empty grid prove a reset.
  for (const char* reference : {"", "flt-1", " FLT-1", "FLT-"}) {
    lookUp("FLT-1");
    prompts_.forget();
    lookUp(reference);
    ASSERT_EQ(prompts_.shown().size(), 1u) << '"' << reference << '"';
    EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Information"));
    EXPECT_EQ(prompts_.shown()[0].text, QStringLiteral("Pièce Introuvable"));
    EXPECT_EQ(counts(), (QStringList{"0", "0", "0"}));
    EXPECT_TRUE(listed().empty());
  }
}

TEST_F(Pcefact, ACodeChosenInTheListIsFound) {
  open();
  choose(w(), "liste", "PLQ-2");
  EXPECT_EQ(text("cd_pce"), QStringLiteral("PLQ-2"));
  testing_support::leave(w(), "cd_pce");
  EXPECT_EQ(counts(), (QStringList{"2", "0", "0"}));
  EXPECT_EQ(listed(), (std::vector<qint64>{1}));
}

TEST_F(Pcefact, ANewLookUpDropsThePickAlsoWhenNotFound) {
  open();
  // One reference that exists and one that does not: both must drop the pick, or the button would
  // print a purchase of the previous part.
  for (const char* next : {"PLQ-2", "NOPE"}) {
    lookUp("FLT-1");
    doubleClickRow(w(), "grille", 0);
    ASSERT_TRUE(enabled("Command1"));
    EXPECT_EQ(text("num_acht"), QStringLiteral("1"));
    lookUp(next);
    EXPECT_FALSE(enabled("Command1")) << next;
    EXPECT_EQ(text("num_acht"), QStringLiteral("0")) << next;
  }
}

TEST_F(Pcefact, AfterAPrintTheGridAndCountsStaySoAnotherPurchaseCanBePicked) {
  open();
  lookUp("FLT-1");
  doubleClickRow(w(), "grille", 0);
  click(w(), "Command1");
  ASSERT_EQ(output_.prints().size(), 1u);
  const QString html = output_.prints()[0].html;
  EXPECT_EQ(output_.prints()[0].layout, QStringLiteral("acht"));
  EXPECT_TRUE(html.contains(QStringLiteral("FILTRE")));
  EXPECT_TRUE(html.contains(QStringLiteral("PLAQUETTE")));
  EXPECT_TRUE(html.contains(shell::amountInWords(decimal("330.25")).toHtmlEscaped()));
  EXPECT_FALSE(html.contains(QStringLiteral("ALPHA")));  // no supplier name from here

  EXPECT_FALSE(enabled("Command1"));
  EXPECT_EQ(text("num_acht"), QStringLiteral("0"));
  EXPECT_TRUE(text("cd_pce").isEmpty());
  EXPECT_EQ(counts(), (QStringList{"10", "3", "5"}));
  EXPECT_EQ(listed(), (std::vector<qint64>{1, 2, 2}));

  // Row 1 is purchase 2, which is cancelled and prints all the same. No new look-up is made,
  // although the reference field is now empty.
  doubleClickRow(w(), "grille", 1);
  EXPECT_TRUE(prompts_.shown().empty());
  ASSERT_TRUE(enabled("Command1"));
  click(w(), "Command1");
  ASSERT_EQ(output_.prints().size(), 2u);
  EXPECT_TRUE(output_.prints()[1].html.contains(QStringLiteral("ACHAT N° 2")));
}

}  // namespace
