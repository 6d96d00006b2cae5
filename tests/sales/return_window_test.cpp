/*
 * Tests the two return windows, one for sales and one for vouchers, with a single fixture. Each
 * takes back lines from grille into the retour list and can add new parts to the renouv list; the
 * difference between the two lists gives the new total. A sale return must settle that difference
 * in cash and on an account before c2 opens, while a voucher return has no payment boxes. Tests
 * follow the same path: open a window on document 1, fill the lists, then check the messages, the
 * boxes and the stored rows.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "sales/ret_bon.h"
#include "sales/ret_vnt.h"
#include "sales/sale_store.h"
#include "sales/voucher_store.h"
#include "store/text.h"
#include "store/words.h"
#include "tests/sales/sale_fixture.h"
#include "tests/support/english_locale.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"

namespace {

using sales_tests::amount;
using store::Decimal;
using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::doubleClickRow;
using testing_support::leave;
using testing_support::type;

// Sale 1: KARIM takes 5 FLT100 at 100 less 10 % (450 in cash on CAISSE) from MAGASIN.
// Voucher 1: ALI's counter voucher of 2 PLQ-2 at 50 from MAGASIN.
class ReturnWindow : public sales_tests::SaleShop<testing_support::WindowTest> {
 protected:
  // Only data is stored here. The window is left to open, so a test can still change the tables
  // before its document is chosen.
  ReturnWindow() {
    sellFiveFilters();
    seller();
    sales::VoucherEntry v;
    v.kind = sales::VoucherKind::Counter;
    v.lines = {{QStringLiteral("PLQ-2"), 2, Decimal(50), Decimal(0)}};
    EXPECT_FALSE(sales::storeVoucher(data_.db(), v).refusal);
  }

  // Builds window W, shows it and chooses document 1 in the list named by the caller. Anything the
  // choice should take into account must already be stored. Calling it again replaces the window:
  // the new one is built before the old one is destroyed.
  template <class W>
  void open(const char* numberList) {
    window_ = std::make_unique<W>();
    testing_support::showActive(window_.get());
    click(w(), QStringLiteral("c1"));
    choose(w(), QString::fromLatin1(numberList), QStringLiteral("1"));
  }
  // Null until open has run.
  QWidget* w() { return window_.get(); }
  // Typing alone is not enough: leaving the box is what runs its check and opens the next one.
  void enter(const char* name, const QString& text) {
    type(w(), QString::fromLatin1(name), text);
    leave(w(), QString::fromLatin1(name));
  }
  bool enabled(const char* name) { return control(w(), QString::fromLatin1(name))->isEnabled(); }
  QString text(const char* name) {
    return control<QLineEdit>(w(), QString::fromLatin1(name))->text();
  }
  int rowsOf(const char* grid) {
    return control<QTableView>(w(), QString::fromLatin1(grid))->model()->rowCount();
  }
  QString cell(const char* grid, int row, int column) {
    auto* model = control<QTableView>(w(), QString::fromLatin1(grid))->model();
    return model->data(model->index(row, column)).toString();
  }
  // Takes back part of the document's first line. The double click loads the line with its full
  // quantity, which is then overwritten. A refused quantity leaves ajout closed, so the list would
  // not change.
  void giveBack(const char* quantity) {
    doubleClickRow(w(), QStringLiteral("grille"), 0);
    enter("qte", QString::fromLatin1(quantity));
    click(w(), QStringLiteral("ajout"));
  }
  // Adds a part to the renouv list. The boxes open one after another as each is left, so they have
  // to be filled in this order.
  void addPart(const char* code, const char* price, const char* quantity) {
    click(w(), QStringLiteral("nouv"));
    enter("cd_pce", QString::fromLatin1(code));
    enter("pu", QString::fromLatin1(price));
    enter("qte", QString::fromLatin1(quantity));
    enter("rem", QStringLiteral("0"));
    click(w(), QStringLiteral("ajout"));
  }

  QString focused() const { return testing_support::focusedName(); }
  // Walks the focus round and stops at the first of the names it meets. The walk really enters and
  // leaves the boxes, so it can run their checks, and a test that goes on afterwards may have to
  // redo its last choice.
  bool tabReachesAnyOf(const QStringList& names) {
    for (const QString& reached : testing_support::focusRound(false)) {
      if (names.contains(reached)) return true;
    }
    return false;
  }
  QStringList labels() {
    QStringList texts;
    for (const QLabel* l : w()->findChildren<QLabel*>()) texts << l->text();
    return texts;
  }

  // Held through the common base so that one fixture serves both windows. As a member of the
  // derived class it is destroyed before the shop's data.
  std::unique_ptr<ui::Window> window_;
};

// Numbers shown by the program under another locale than the French one.
using testing_support::UnderEnglishLocale;

TEST_F(ReturnWindow, AReturnAboveTheSoldQuantityIsRefused) {
  open<sales::RetVntWindow>("num_vnt");
  EXPECT_EQ(w()->windowTitle(), QStringLiteral("Retour_Pièces_Vente"));
  // 5 at 100 less 10 % make 450, so one filter taken back is worth 90.
  EXPECT_EQ(text("mont"), store::numberText(Decimal(450), 2));
  doubleClickRow(w(), QStringLiteral("grille"), 0);
  EXPECT_EQ(text("qte"), QStringLiteral("5"));
  ASSERT_TRUE(enabled("qte"));
  enter("qte", QStringLiteral("6"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Quantité non valide")});
  EXPECT_FALSE(enabled("ajout"));
  // The whole quantity sold may be returned; only more than that is refused.
  enter("qte", QStringLiteral("5"));
  EXPECT_TRUE(enabled("ajout"));
}

// A quantity of 0 (or none) given back or added is refused like one above the line's, and the
// box keeps the focus to be corrected.
TEST_F(ReturnWindow, AQuantityOfZeroIsRefusedAndKeepsTheFocus) {
  open<sales::RetVntWindow>("num_vnt");
  doubleClickRow(w(), QStringLiteral("grille"), 0);
  enter("qte", QStringLiteral("0"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Quantité non valide")});
  EXPECT_EQ(focused(), QStringLiteral("qte"));
  EXPECT_FALSE(enabled("ajout"));
  // Left by a click, the refused value is not told again.
  prompts_.forget();
  // Moving on to a new part leaves the refused 0 behind, and the box must not complain a second
  // time.
  click(w(), QStringLiteral("nouv"));
  EXPECT_TRUE(prompts_.shown().empty());
  enter("cd_pce", QStringLiteral("PLQ-2"));
  enter("pu", QStringLiteral("60"));
  // Left empty, the quantity of an added part is refused in the same way as 0.
  enter("qte", QString());
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Quantité non valide")});
  EXPECT_EQ(focused(), QStringLiteral("qte"));
  EXPECT_FALSE(enabled("rem"));
}

// The cash typed for one difference is emptied when the lists change it.
TEST_F(ReturnWindow, AListChangedEmptiesTheCashTyped) {
  open<sales::RetVntWindow>("num_vnt");
  giveBack("2");
  // 2 filters at 90 are worth 180, and this exact amount opens the account list.
  enter("avance", QStringLiteral("180"));
  ASSERT_TRUE(enabled("lib_cpt"));
  // The row is replaced and now stands for 90, so the 180 typed no longer settles anything. Cash,
  // account and c2 all go back to their closed state.
  giveBack("1");
  EXPECT_EQ(text("avance"), QString());
  EXPECT_FALSE(enabled("lib_cpt"));
  EXPECT_FALSE(enabled("c2"));
}

TEST_F(ReturnWindow, ALineWhoseLotWasMovedCannotBeTakenBack) {
  lot("FLT100", 1, 2, "100", "120", QDate(2026, 3, 1));  // bought at the sale price, now 2
  open<sales::RetVntWindow>("num_vnt");
  doubleClickRow(w(), QStringLiteral("grille"), 0);
  // The refusal comes at the double click, before any quantity can be typed.
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Piéce mouventée après l'achat")});
  EXPECT_FALSE(enabled("qte"));
}

TEST_F(ReturnWindow, AReturnedPartReplacesItsRowAnAddedOneAtAnotherPriceAddsOne) {
  open<sales::RetVntWindow>("num_vnt");
  giveBack("2");
  giveBack("3");
  // The second return of the same line replaces the first: 3, not 2 + 3.
  ASSERT_EQ(rowsOf("retour"), 1);
  EXPECT_EQ(cell("retour", 0, 1), QStringLiteral("3"));
  addPart("PLQ-2", "60", "1");
  addPart("PLQ-2", "70", "1");
  // Two prices for the same part stay two rows.
  EXPECT_EQ(rowsOf("renouv"), 2);
  // 5 PLQ-2 in MAGASIN: 2 on the other row and 4 here do not fit.
  click(w(), QStringLiteral("nouv"));
  enter("cd_pce", QStringLiteral("PLQ-2"));
  enter("pu", QStringLiteral("80"));
  enter("qte", QStringLiteral("4"));
  EXPECT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("Quantité indisponible au dépôt de vente")});
  // Added parts come to 60 + 70 = 130 and the returns to 3 at 90 = 270, so the difference is -140
  // and the new total 450 - 140 = 310. The refused part at 80 counts for nothing.
  EXPECT_EQ(text("diff"), store::numberText(Decimal(130 - 270), 2));
  EXPECT_EQ(text("nouv_mont"), store::numberText(Decimal(310), 2));
}

TEST_F(ReturnWindow, AListChangedAfterTheSettlementWithdrawsValider) {
  open<sales::RetVntWindow>("num_vnt");
  giveBack("2");
  enter("avance", QStringLiteral("180"));
  ASSERT_TRUE(enabled("lib_cpt"));
  choose(w(), QStringLiteral("lib_cpt"), QStringLiteral("CAISSE"));
  ASSERT_TRUE(enabled("c2"));
  addPart("PLQ-2", "60", "1");
  // The account was chosen for a difference of -180. The added part makes it -120, so both the
  // account and c2 have to close until the cash is typed again.
  EXPECT_FALSE(enabled("c2"));
  EXPECT_FALSE(enabled("lib_cpt"));
  // Settled again on the new difference of −120, then stored.
  enter("avance", QStringLiteral("120"));
  choose(w(), QStringLiteral("lib_cpt"), QStringLiteral("CAISSE"));
  click(w(), QStringLiteral("c2"));
  ASSERT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  // 450 less 120.
  EXPECT_EQ(rows<store::vnt>("vnt")[0].mont_vnt, Decimal(330));
  EXPECT_EQ(rows<store::reg>("reg").back().mont, Decimal(120));
  // A negative difference is paid back to the client, so the new payment row is money going out,
  // entered as a positive amount.
  EXPECT_EQ(rows<store::reg>("reg").back().op, store::kMoneyOut);
  EXPECT_FALSE(enabled("c2"));
}

TEST_F(ReturnWindow, TheKeyboardNeverReachesAutreFactureOrAnnulerDuringAReturn) {
  open<sales::RetVntWindow>("num_vnt");
  giveBack("2");
  enter("avance", QStringLiteral("180"));
  choose(w(), QStringLiteral("lib_cpt"), QStringLiteral("CAISSE"));
  // The account is the last step of the settlement, and choosing it hands the focus to c2.
  ASSERT_EQ(focused(), QStringLiteral("c2"));
  EXPECT_FALSE(tabReachesAnyOf({"c1", "c4"}));
  // Tabbing through the payment boxes walked their chain again: the account is chosen anew.
  choose(w(), QStringLiteral("lib_cpt"), QStringLiteral("CAISSE"));
  ASSERT_EQ(focused(), QStringLiteral("c2"));
  click(w(), QStringLiteral("c2"));
  ASSERT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  // After storing, the window is idle and the keyboard is ready for another document.
  EXPECT_EQ(focused(), QStringLiteral("c1"));
}

TEST_F(ReturnWindow, AmountsShowInTheFrenchFormAndReadBackWhateverTheLocale) {
  // Declared first, so that the window is built, filled and stored entirely under this locale.
  const UnderEnglishLocale english;
  part("BTE-9", "BOITE", "FIAT", "UNO", "S", "9999");
  lot("BTE-9", 1, 3, "1000", "1200", QDate(2026, 2, 1));  // proposed at 1 420
  open<sales::RetVntWindow>("num_vnt");
  EXPECT_EQ(text("mont"), QStringLiteral("450,00"));
  giveBack("2");
  click(w(), QStringLiteral("nouv"));
  enter("cd_pce", QStringLiteral("BTE-9"));
  // The box shows the price without the thousands gap that the grid and the totals use.
  EXPECT_EQ(text("pu"), QStringLiteral("1420,00"));
  // The proposed price is left untouched, so the window must read back its own text, comma
  // included. Misread as 0, it would keep the quantity closed.
  leave(w(), QStringLiteral("pu"));
  ASSERT_TRUE(enabled("qte")) << "the proposed price reads back above 0";
  enter("qte", QStringLiteral("1"));
  enter("rem", QStringLiteral("0"));
  click(w(), QStringLiteral("ajout"));
  EXPECT_EQ(cell("renouv", 0, 2), QStringLiteral("1 420,00"));
  EXPECT_EQ(text("tot_retour"), QStringLiteral("180,00"));
  // 1420 added less 180 returned is 1240 to be paid, and 450 + 1240 gives the new total of 1690.
  EXPECT_EQ(text("diff"), QStringLiteral("1 240,00"));
  EXPECT_EQ(text("nouv_mont"), QStringLiteral("1 690,00"));
  enter("avance", QStringLiteral("1240"));
  ASSERT_TRUE(enabled("lib_cpt"));
  choose(w(), QStringLiteral("lib_cpt"), QStringLiteral("CAISSE"));
  click(w(), QStringLiteral("c2"));
  ASSERT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  EXPECT_EQ(rows<store::vnt>("vnt")[0].mont_vnt, Decimal(1690));
  EXPECT_EQ(rows<store::reg>("reg").back().mont, Decimal(1240));
  // The added part is stored as the last line, at the full price and not a value cut at the comma
  // or the gap.
  EXPECT_EQ(rows<store::detvnt>("detvnt").back().pu, Decimal(1420));
}

TEST_F(ReturnWindow, ASaleListAsksItsQuestionEvenWhenEmptyAndRemovesNothing) {
  open<sales::RetVntWindow>("num_vnt");
  giveBack("2");
  prompts_.answer(true);
  // The renouv list is empty at this point. The question is asked all the same, and the yes must
  // not touch the row in the other list.
  doubleClickRow(w(), QStringLiteral("renouv"), 0);
  EXPECT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETTE PIECE  ?")});
  EXPECT_EQ(rowsOf("retour"), 1);
}

TEST_F(ReturnWindow, EveryAmountIsFollowedByDhsAndTheVoucherNumberByItsDots) {
  open<sales::RetBonWindow>("num_bon");
  const QStringList texts = labels();
  // The label is its text followed directly by 29 dots.
  EXPECT_TRUE(texts.contains(QStringLiteral("Bon Numéro") + QString(29, u'.')));
  // The voucher's total, the two lists' totals, the difference and the new total.
  EXPECT_EQ(texts.count(QStringLiteral("DHS")), 5);
}

TEST_F(ReturnWindow, AnnulerAfterAddingLeavesTheSaleUnchanged) {
  open<sales::RetVntWindow>("num_vnt");
  giveBack("2");
  click(w(), QStringLiteral("c4"));
  // Lists filled but not stored must leave no trace: the total, the line, the lots and the esp
  // rows are those left by the constructor.
  EXPECT_EQ(rows<store::vnt>("vnt")[0].mont_vnt, Decimal(450));
  EXPECT_EQ(rows<store::detvnt>("detvnt")[0].qte, 5);
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 1, 50, 3}));
  EXPECT_EQ(rows<store::esp>("esp").size(), 2u);
  // The same sale chosen again starts with empty lists.
  click(w(), QStringLiteral("c1"));
  choose(w(), QStringLiteral("num_vnt"), QStringLiteral("1"));
  EXPECT_EQ(rowsOf("retour"), 0);
}

TEST_F(ReturnWindow, AVoucherReturnAsksNothingOnAnEmptyListAndStoresWithoutMoney) {
  open<sales::RetBonWindow>("num_bon");
  // The payment boxes are not merely closed here; they do not exist.
  EXPECT_EQ(w()->findChild<QWidget*>(QStringLiteral("avance")), nullptr);
  doubleClickRow(w(), QStringLiteral("retour"), 0);
  // Unlike the sale window, the voucher window says nothing on a double click in an empty list.
  EXPECT_TRUE(prompts_.shown().empty());
  giveBack("1");
  // With nothing to settle, one returned row is enough to open c2.
  ASSERT_TRUE(enabled("c2"));
  prompts_.answer(true);
  doubleClickRow(w(), QStringLiteral("retour"), 0);
  EXPECT_EQ(rowsOf("retour"), 0);
  EXPECT_TRUE(enabled("c2")) << "Valider stays once a row was added";
  giveBack("2");
  click(w(), QStringLiteral("c2"));
  // Just one question in the whole test, the one for the row that was removed.
  ASSERT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETTE PIECE  ?")});
  EXPECT_EQ(rows<store::bon>("bon")[0].mont_bon, Decimal(0));
  // Taking back the full quantity keeps the voucher and its line, both brought down to 0.
  EXPECT_EQ(rows<store::detbon>("detbon")[0].qte, 0);
  // The last lot goes from 3 back to 5 with the 2 returned.
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 1, 50, 5}));
  EXPECT_EQ(rows<store::esp>("esp").back().action, QStringLiteral("Retour de vente N° :1"));
  // The single payment is the one from the sale; the return adds none.
  EXPECT_EQ(rows<store::reg>("reg").size(), 1u);
}

// Each list shows a part's name as the line tables hold it: its first 20 characters.
TEST_F(ReturnWindow, EveryListShowsThePartNameCutTo20Characters) {
  // Both names are set to 21 characters, so the cut removes exactly one letter from each.
  auto parts = data_.db().open<store::pce>();
  data_.db().write([&] {
    parts.replaceWhere(store::where(&store::pce::cd_pce, QStringLiteral("FLT100")),
                       [](store::pce& p) { p.lib_pce = QStringLiteral("FILTRE A HUILE MOTEUR"); });
    parts.replaceWhere(store::where(&store::pce::cd_pce, QStringLiteral("PLQ-2")),
                       [](store::pce& p) { p.lib_pce = QStringLiteral("PLAQUETTE FREIN AVANT"); });
  });
  // The two windows use the parts in opposite roles: what one takes back, the other adds.
  struct Case {
    bool voucher;
    const char* sold;   // the document's line, given back
    const char* added;  // the other part, added
  };
  const Case cases[] = {{false, "FILTRE A HUILE MOTEU", "PLAQUETTE FREIN AVAN"},
                        {true, "PLAQUETTE FREIN AVAN", "FILTRE A HUILE MOTEU"}};
  // Nothing is stored in either round, so the second one finds the data unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.voucher ? "ret_bon" : "ret_vnt");
    if (c.voucher) {
      open<sales::RetBonWindow>("num_bon");
    } else {
      open<sales::RetVntWindow>("num_vnt");
    }
    EXPECT_EQ(cell("grille", 0, 0), QString::fromUtf8(c.sold));
    giveBack("1");
    EXPECT_EQ(cell("retour", 0, 0), QString::fromUtf8(c.sold));
    addPart(c.voucher ? "FLT100" : "PLQ-2", "10", "1");
    EXPECT_EQ(cell("renouv", 0, 0), QString::fromUtf8(c.added));
  }
}

// A voucher already taken into a sale is refused when it is chosen, not only at "Valider":
// nothing of it is shown and no part can be entered against it.
TEST_F(ReturnWindow, AnInvoicedVoucherIsRefusedWhenChosen) {
  // The mark has to be in place before open, because open already chooses the voucher.
  data_.db().write([&] {
    data_.db().open<store::bon>().replaceWhere(store::where(&store::bon::num_bon, qint64(1)),
                                               [](store::bon& b) { b.exp = 1; });
  });
  open<sales::RetBonWindow>("num_bon");
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Ce bon est déjà facturé")});
  EXPECT_EQ(rowsOf("grille"), 0);
  EXPECT_FALSE(enabled("nouv"));
  EXPECT_TRUE(enabled("num_bon")) << "another voucher can be chosen";
}

}  // namespace
