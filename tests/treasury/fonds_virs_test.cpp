/*
 * Plays the funds-entry and transfer windows as a user would, with keys, mouse, wheel and
 * drop-down, and checks the focus, the messages and the cash-book rows. Both windows work as a
 * chain: a box accepted on leaving opens the next, and "valider" opens at the end. Storing the
 * entry empties and closes the boxes again. Since reading shown() clears it, an empty result means
 * that nothing was told since the last read. One more test holds the list of window names
 * registered for the menus.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>

#include "app/windows.h"
#include "store/text.h"
#include "tests/treasury/treasury_window_fixture.h"
#include "treasury/fonds.h"
#include "treasury/fund_store.h"
#include "treasury/virs.h"
#include "ui/validators.h"

namespace {

using treasury_tests::d;
using treasury_tests::kToday;

using Fonds = treasury_tests::WindowOf<treasury::FondsWindow>;
using Virs = treasury_tests::WindowOf<treasury::VirsWindow>;

// The chain runs amount, account, remark, "valider". A box that is refused or not yet left keeps
// the later ones closed.
TEST_F(Fonds, OpensClosedAndStoresAlongItsChain) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Entrée_Fonds"));
  for (const char* box : {"mont", "lib_cpt", "obs", "valider"}) EXPECT_FALSE(enabled(box)) << box;

  click("nouveau");
  EXPECT_TRUE(enabled("mont"));
  // Zero is not an amount to bring in, so the account list stays closed.
  typeAndLeave("mont", "0");
  EXPECT_FALSE(enabled("lib_cpt"));
  typeAndLeave("mont", "250.5");
  ASSERT_TRUE(enabled("lib_cpt"));
  EXPECT_EQ(entries("lib_cpt"), (QStringList{"CAISSE", "BMCE", "AAA CAISSE", "CIH"}));
  choose("lib_cpt", "BMCE");
  ASSERT_TRUE(enabled("obs"));
  EXPECT_FALSE(enabled("valider"));
  typeAndLeave("obs", "apport");
  ASSERT_TRUE(enabled("valider"));

  // Going back to the amount withdraws "Valider" until the chain is walked again.
  typeAndLeave("mont", "300");
  EXPECT_FALSE(enabled("valider"));
  // The account and remark have to be given again although they were filled before. The row stored
  // must then carry the new 300, not the 250.5 typed first.
  choose("lib_cpt", "BMCE");
  typeAndLeave("obs", "apport");
  click("valider");
  EXPECT_TRUE(shown().isEmpty());

  const auto book = rows<store::reg>("reg");
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].mont, d("300"));
  EXPECT_EQ(book[0].id_cpt, 2);
  EXPECT_EQ(book[0].lib, QStringLiteral("Entée Fonds : apport"));
  EXPECT_EQ(rows<store::esp>("esp").size(), 1u);
  // "Annuler" ran: empty and closed again.
  EXPECT_TRUE(text("mont").isEmpty());
  EXPECT_FALSE(enabled("mont"));
  EXPECT_FALSE(enabled("valider"));
}

// An account picked in the drop-down (the focus still in the list) hands the focus on to the
// remark, as Enter on the list does.
TEST_F(Fonds, AnAccountPickedInTheDropDownGoesOnToTheRemark) {
  open();
  click("nouveau");
  typeAndLeave("mont", "10");
  auto* list = window_.findChild<QComboBox*>(QStringLiteral("lib_cpt"));
  ASSERT_TRUE(list && list->isEnabled());
  list->setFocus();
  list->showPopup();
  // The keys go to the popup's own view, which handles them while the list is dropped down. One
  // step down from CAISSE gives BMCE.
  QTest::keyClick(list->view(), Qt::Key_Down);
  QTest::keyClick(list->view(), Qt::Key_Return);
  EXPECT_EQ(list->currentText(), QStringLiteral("BMCE"));
  EXPECT_EQ(QApplication::focusWidget(), window_.findChild<QWidget*>(QStringLiteral("obs")));
}

// The remark box takes what the cash-book label leaves after "Entée Fonds : " (150 - 14), and
// says so by itself; a longer remark given to the store is refused, nothing written.
TEST_F(Fonds, TheRemarkHoldsWhatTheLabelLeaves) {
  open();
  EXPECT_EQ(treasury::fundRemarkWidth(), 136);
  click("nouveau");
  typeAndLeave("mont", "10");
  choose("lib_cpt", "BMCE");
  // One character more than fits: the box keeps the first 136 and refuses the last, and the entry
  // can still be completed with what it kept.
  typeAndLeave("obs", QString(137, u'x'));
  QCoreApplication::processEvents();  // the box's notice comes after the key it refused
  EXPECT_EQ(shown(), QStringList{ui::tooLongMessage(136)});
  EXPECT_EQ(text("obs"), QString(136, u'x'));
  ASSERT_TRUE(enabled("valider"));
  click("valider");
  EXPECT_TRUE(shown().isEmpty());
  ASSERT_EQ(rows<store::reg>("reg").size(), 1u);
  EXPECT_EQ(rows<store::reg>("reg")[0].lib, QStringLiteral("Entée Fonds : ") + QString(136, u'x'));

  // Calls the store directly, past the box and its limit, to show that it checks the length
  // itself; otherwise another caller could write a label that is too long.
  const auto refused = treasury::storeFundEntry(data_.db(), {d("10"), "BMCE", QString(137, u'x')});
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->text,
            QStringLiteral("L'observation a 137 caractères : elle n'en prend que 136."));
  EXPECT_EQ(rows<store::reg>("reg").size(), 1u);
}

// Arrows, a letter and the wheel on the account list only browse it; Tab after them chooses the
// account shown, and the remark typed next is stored with it.
TEST_F(Fonds, TheAccountListIsBrowsedByKeysAndTheWheelAndChosenOnLeaving) {
  open();
  click("nouveau");
  typeAndLeave("mont", "250");
  auto* account = testing_support::control<QComboBox>(&window_, "lib_cpt");
  ASSERT_EQ(QApplication::focusWidget(), account);
  QTest::keyClick(account, Qt::Key_Down);
  QTest::keyClick(account, Qt::Key_Down);
  QTest::keyClicks(account, QStringLiteral("c"));
  // A vertical delta of -120 is one notch down. CIH is the last of the four entries, so the list
  // cannot go past it.
  QWheelEvent wheel(QPointF(5, 5), account->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(account, &wheel);
  // The choice shown has changed several times, but the focus has not moved and the remark is
  // still closed. If browsing counted as choosing, the first arrow key would carry the user off
  // the list.
  EXPECT_EQ(QApplication::focusWidget(), account);
  EXPECT_FALSE(enabled("obs")) << "no step ran";
  EXPECT_EQ(account->currentText(), QStringLiteral("CIH"));
  QTest::keyClick(account, Qt::Key_Up);  // AAA CAISSE
  QTest::keyClick(account, Qt::Key_Up);  // BMCE
  // Tab settles on the entry shown, BMCE, which is why the row below carries account 2.
  QTest::keyClick(account, Qt::Key_Tab);
  ASSERT_TRUE(enabled("obs"));
  typeAndLeave("obs", "apport du jour");
  click("valider");
  const auto book = rows<store::reg>("reg");
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].id_cpt, 2);
  EXPECT_EQ(book[0].lib, QStringLiteral("Entée Fonds : apport du jour"));
}

TEST_F(Fonds, TheKeyboardReachesNouveauAndAnnulerOnlyWithoutAnEntry) {
  open();
  // Walks the Tab order once round from the focused widget and tells whether the named button was
  // met on the way.
  const auto tabsReach = [](const QString& name) {
    return testing_support::focusRound(false).contains(name);
  };
  click("nouveau");
  typeAndLeave("mont", "250");
  choose("lib_cpt", "BMCE");
  typeAndLeave("obs", "apport");
  ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("valider"));
  EXPECT_FALSE(tabsReach(QStringLiteral("annuler")));
  EXPECT_FALSE(tabsReach(QStringLiteral("nouveau")));
  // The rounds above left the boxes one after another; the amount must come through unchanged.
  EXPECT_EQ(text("mont"), QStringLiteral("250,00"));

  // The button is out of the Tab order during an entry but still answers a click, and once the
  // entry is dropped "nouveau" can be reached by Tab again.
  click("annuler");
  EXPECT_TRUE(tabsReach(QStringLiteral("nouveau")));
}

TEST_F(Virs, RefusesASourceBelowZeroTheSameAccountAndTooMuch) {
  money(1, "ENTREE", d("100"));
  // Puts account 3, AAA CAISSE, at -5. It is refused as a source as soon as it is chosen, before
  // an amount is asked for.
  money(3, "SORTIE", d("5"));
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Virsements"));
  click("nouveau");
  choose("lib_cpt", "AAA CAISSE");
  EXPECT_EQ(shown(), QStringList{"   Fonds indisponibles au compte choisi   "});
  EXPECT_FALSE(enabled("lib_cpt1"));

  choose("lib_cpt", "CAISSE");
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(text("avoir"), store::numberText(store::Decimal(100), 2));
  ASSERT_TRUE(enabled("lib_cpt1"));
  // The target list also offers the source account, so the window has to refuse the pair itself
  // and keep the amount closed.
  choose("lib_cpt1", "CAISSE");
  EXPECT_EQ(shown(), QStringList{"Même compte opération impossible"});
  EXPECT_FALSE(enabled("mont"));

  choose("lib_cpt1", "BMCE");
  ASSERT_TRUE(enabled("mont"));
  typeAndLeave("mont", "100.01");
  EXPECT_EQ(shown(), QStringList{"   Fonds indisponibles au compte choisi   "});
  EXPECT_FALSE(enabled("valider"));
  typeAndLeave("mont", "100");
  ASSERT_TRUE(enabled("valider"));

  // Money leaves the source meanwhile (another workstation): "Valider" checks again.
  money(1, "SORTIE", d("1"));
  // The 100 was accepted when the box was left, but the source now holds 99. The check must be
  // made again when storing, or the account would go below zero.
  click("valider");
  EXPECT_EQ(shown(), QStringList{"   Fonds indisponibles au compte choisi   "});
  // Two seeded rows and the 1 just taken out: neither half of the transfer was written. The amount
  // stays in its box so that it can be corrected.
  EXPECT_EQ(rows<store::reg>("reg").size(), 3u);
  EXPECT_EQ(text("mont"), "100,00");

  // 99 is all that is left, and emptying the source to zero is allowed.
  typeAndLeave("mont", "99");
  click("valider");
  EXPECT_TRUE(shown().isEmpty());
  const auto book = rows<store::reg>("reg");
  // A transfer adds two rows, first the money out of account 1, then the money into account 2, so
  // the count goes from 3 to 5.
  ASSERT_EQ(book.size(), 5u);
  EXPECT_EQ(book[3].op, "SORTIE");
  EXPECT_EQ(book[3].id_cpt, 1);
  EXPECT_EQ(book[4].op, "ENTREE");
  EXPECT_EQ(book[4].id_cpt, 2);
  EXPECT_EQ(book[4].date, kToday);
  EXPECT_FALSE(enabled("lib_cpt"));
}

}  // namespace

namespace {

// The comparison is exact and includes the order, here alphabetical. Adding, removing or renaming
// a treasury window therefore means changing this list as well.
TEST(TreasuryWindows, EveryWindowOfTheMenusIsRegistered) {
  shell::WindowRegistry registry;
  app::registerTreasuryWindows(registry);
  EXPECT_EQ(registry.names(),
            (QStringList{"absemp",    "chcln",     "chfrn",     "crdbnq",  "crdcln",   "crdfrn",
                         "detcrdbnq", "fonds",     "frs",       "frscpt",  "inv",      "liscrdcln",
                         "liscrdfrn", "listchcln", "listchfrn", "listfrs", "payemp",   "payrpr",
                         "premp",     "prrpr",     "reg",       "regc",    "repchcln", "repchfrn",
                         "repcrdcln", "repcrdfrn", "tva",       "virs"}));
}

// A refused amount shows in the French form once left, and leaving it again by a click with
// the same amount does not tell the refusal twice.
TEST_F(Virs, ARefusedAmountIsToldOnceWhateverFormItShows) {
  money(1, "ENTREE", d("100"));
  open();
  click("nouveau");
  choose("lib_cpt", "CAISSE");
  choose("lib_cpt1", "BMCE");
  typeAndLeave("mont", "100.01");
  EXPECT_EQ(shown(), QStringList{"   Fonds indisponibles au compte choisi   "});
  ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("mont"));
  // Clicking another control leaves the amount box a second time. The text now reads "100,01"
  // instead of "100.01", so a check that compared texts would take it for a new amount and repeat
  // the message.
  QTest::mouseClick(testing_support::control(&window_, "lib_cpt1"), Qt::LeftButton);
  EXPECT_EQ(text("mont"), QStringLiteral("100,01"));
  EXPECT_TRUE(shown().isEmpty());
}

}  // namespace
