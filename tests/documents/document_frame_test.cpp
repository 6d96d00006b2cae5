/*
 * Drives a small window holding the document frame through simulated typing, clicks and focus
 * changes, and checks what the user sees: enabled boxes, texts, prompts and focus. The fixture
 * stores parts, lots, accounts and one money entry; show() then builds the window from a setup,
 * opens the frame and drops earlier prompts. The tests follow the order the frame imposes: lines,
 * fin, fees, advance, account, cheque, after which the frame's callback enables the final button.
 * The setups from sale() and purchase() choose price source, merging, checks and box names, and
 * some tests alter one to try another rule.
 */
#include "documents/document_frame.h"

#include <functional>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "store/clock.h"
#include "store/stock.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/window.h"

namespace {

using documents::DocumentSetup;
using documents::LineCheck;
using documents::PriceSource;
using store::Decimal;
using store::MoneyDirection;
using testing_support::click;
using testing_support::control;
using testing_support::doubleClickRow;
using testing_support::leave;
using testing_support::type;

// The clock, the lots and the cheque dates are all counted from this day, so results do not depend
// on the day the tests run.
const QDate kToday(2026, 3, 10);

// A document window of the tests' own: no header, the frame, and "Valider".
class SampleDocument : public ui::Window {
 public:
  explicit SampleDocument(DocumentSetup setup)
      : ui::Window(QStringLiteral("sample"), QStringLiteral("Document d'essai")) {
    auto* layout = new QVBoxLayout(this);
    auto* chain = new ui::FieldChain(this);
    valider = new QPushButton(QStringLiteral("Valider"), this);
    valider->setObjectName(QStringLiteral("valider"));
    // The callback uses the button through the captured window, so the button is created before
    // the frame that may call it.
    frame = new documents::DocumentFrame(
        std::move(setup), *chain, [this](bool ready) { valider->setEnabled(ready); }, this);
    layout->addWidget(frame);
    layout->addWidget(valider);
    // Disabled until the frame reports that the chain is complete.
    valider->setEnabled(false);
  }

  // Both widgets have the window as their parent, which deletes them; the pointers are valid only
  // while the window lives.
  documents::DocumentFrame* frame;
  QPushButton* valider;
};

// Parts P1 and P2; 3 of P1 in depot 1 (newest lot pu 80, pv 100), 10 in depot 2; a cash
// account holding 100 and a bank account.
class DocumentFrameTest : public testing_support::WindowTest {
 protected:
  DocumentFrameTest() {
    // From here on the store reads the fixture's fixed clock. It is a member, so it is already
    // built when this body runs.
    store::setClock(&clock_);
    part("P1", "FILTRE");
    part("P2", "BOUGIE");
    lot("P1", 1, 3, 80, 100, kToday.addDays(-1));
    lot("P1", 2, 10, 70, 90, kToday.addDays(-9));
    // A lot of 0 adds nothing to the stock of depot 1, which stays at 3, but it is still a row
    // when the lots themselves are listed.
    lot("P1", 1, 0, 60, 0, kToday.addDays(-20));
    data_.append(QStringLiteral("cpt"),
                 store::cpt{1, QStringLiteral("CAISSE"), store::kCashAccount});
    data_.append(QStringLiteral("cpt"),
                 store::cpt{2, QStringLiteral("BANQUE A"), store::kBankAccount});
    data_.append(QStringLiteral("reg"), store::reg{1, kToday, store::kMoneyIn, Decimal(100), 1,
                                                   QStringLiteral("Alimentation")});
  }
  // The store holds a plain pointer to the clock member, so it is withdrawn before that member is
  // destroyed.
  ~DocumentFrameTest() override { store::setClock(nullptr); }

  void part(const char* code, const char* name) {
    store::pce row;
    row.cd_pce = QString::fromLatin1(code);
    row.lib_pce = QString::fromLatin1(name);
    data_.append(QStringLiteral("pce"), row);
  }
  void lot(const char* code, qint64 depot, qint64 qte, int pu, int pv, QDate date) {
    data_.append(QStringLiteral("stk"),
                 store::stk{QString::fromLatin1(code), depot, qte, Decimal(pu), Decimal(pv), date});
  }

  // A sale-like setup: proposed prices, stock of depot 1 checked against the whole document.
  static DocumentSetup sale() {
    DocumentSetup s;
    s.lines.table = QStringLiteral("factvnt");
    s.lines.merge = documents::LineMerge::ReplaceSamePrice;
    s.lines.price = PriceSource::Proposed;
    // For P1 the newest lot gives 80 + 35 % of 100 = 115. A part without a proposed price, such as
    // P2 which has no lot, gets 0.
    s.lines.proposedPrice = [](const store::pce& p) {
      return store::proposedSalePrice(ui::data().open<store::stk>(), p.cd_pce).value_or(0);
    };
    s.lines.check = [](const LineCheck& c) -> store::Verdict {
      const qint64 inDepot = store::stockInDepot(ui::data().open<store::stk>(), c.part.cd_pce, 1);
      // The quantity being entered and the part's quantity on the other lines must together fit
      // the depot's stock: for P1, 2 + 1 passes and 2 + 2 is refused.
      if (c.quantity + c.onOtherLines > inDepot) {
        return store::warning(QStringLiteral("Quantité indisponible au dépôt de vente"));
      }
      return std::nullopt;
    };
    s.direction = MoneyDirection::In;
    s.totalBox = QStringLiteral("mont_vnt");
    s.feesBox = QStringLiteral("frs_vnt");
    s.payment = documents::PaymentNames::sale();
    return s;
  }
  // A purchase-like setup: typed prices, money out.
  static DocumentSetup purchase() {
    DocumentSetup s;
    s.lines.table = QStringLiteral("factacht");
    s.lines.merge = documents::LineMerge::AddToSamePriceAndDiscount;
    s.lines.price = PriceSource::Typed;
    s.direction = MoneyDirection::Out;
    s.totalBox = QStringLiteral("mont_acht");
    s.feesBox = QStringLiteral("frs_acht");
    s.payment = documents::PaymentNames::purchase();
    return s;
  }

  // Takes the setup by value, so a caller can keep its own copy. A further call replaces the
  // window, which lets a loop start each case from a new document. Prompts are dropped last, so
  // that tests see just what their own steps raise.
  void show(DocumentSetup setup) {
    window_ = std::make_unique<SampleDocument>(std::move(setup));
    testing_support::showActive(window_.get());
    window_->frame->open();
    prompts_.forget();
  }
  QWidget* w() { return window_.get(); }
  // Typing alone is not enough: the boxes check their content and open the next one when they are
  // left.
  void enter(const char* name, const QString& text) {
    type(w(), QString::fromLatin1(name), text);
    leave(w(), QString::fromLatin1(name));
  }
  QString text(const char* name) {
    return control<QLineEdit>(w(), QString::fromLatin1(name))->text();
  }
  bool enabled(const char* name) { return control(w(), QString::fromLatin1(name))->isEnabled(); }
  int lines() { return control<QTableView>(w(), QStringLiteral("grille"))->model()->rowCount(); }

  // By code; the price typed only when the setup lets the user type it.
  void line(const char* code, const char* quantity, const char* price = nullptr) {
    // Opens the code box. The boxes are then filled in the order of the chain, since each one is
    // enabled by the one before it; the price comes before the quantity.
    click(w(), QStringLiteral("choix1"));
    enter("cd_pce", QString::fromLatin1(code));
    if (price) enter("pu", QString::fromLatin1(price));
    enter("qte", QString::fromLatin1(quantity));
    enter("rem", QStringLiteral("0"));
    click(w(), QStringLiteral("ajout"));
  }
  void finish(const char* fees) {
    click(w(), QStringLiteral("fin"));
    // The fees box is named by the setup, so its presence tells which kind of document is shown.
    // It opens after "fin".
    enter(window_->frame->findChild<QLineEdit*>(QStringLiteral("frs_vnt")) ? "frs_vnt" : "frs_acht",
          QString::fromLatin1(fees));
  }

  store::FixedClock clock_{QDateTime(kToday, QTime(9, 0))};
  std::unique_ptr<SampleDocument> window_;
};

TEST_F(DocumentFrameTest, TheChainRunsFromLinesToFeesToPaymentAndWithdrawsValider) {
  // Follows one purchase through the whole chain, then goes back twice to see that what depended
  // on the earlier step is closed again.
  show(purchase());
  EXPECT_FALSE(enabled("fin"));
  line("P1", "2", "50");
  EXPECT_EQ(lines(), 1);
  EXPECT_TRUE(enabled("fin"));
  EXPECT_FALSE(enabled("frs_acht"));
  finish("10");
  // 2 x 50 on the line plus 10 of fees.
  EXPECT_EQ(text("mont_acht"), store::numberText(Decimal(110), 2));
  EXPECT_TRUE(enabled("av_acht"));
  enter("av_acht", QStringLiteral("0"));
  enter("mont_chfrn", QStringLiteral("0"));
  EXPECT_TRUE(window_->valider->isEnabled());

  // An earlier box left again withdraws "Valider" until the chain is completed again.
  enter("av_acht", QStringLiteral("20"));
  EXPECT_FALSE(window_->valider->isEnabled());
  EXPECT_FALSE(enabled("mont_chfrn"));
  // Leaving the account box opens the cheque box again, but the chain is not complete before the
  // cheque amount is left too.
  leave(w(), QStringLiteral("lib_cpt"));
  EXPECT_FALSE(window_->valider->isEnabled());
  enter("mont_chfrn", QStringLiteral("0"));
  EXPECT_TRUE(window_->valider->isEnabled());
  EXPECT_EQ(window_->frame->payment().advance, Decimal(20));

  // So does a line added after the payment: the total changes.
  line("P2", "1", "5");
  EXPECT_FALSE(window_->valider->isEnabled());
  EXPECT_FALSE(enabled("av_acht"));
  // 100 + 5: the fees counted before are out of the total until their box is left again. Entering
  // 10 then gives 115, where counting them twice would give 125.
  EXPECT_EQ(text("mont_acht"), store::numberText(Decimal(105), 2));
  // The fees box left again counts the fees on the new lines, once.
  click(w(), QStringLiteral("fin"));
  enter("frs_acht", QStringLiteral("10"));
  EXPECT_EQ(text("mont_acht"), store::numberText(Decimal(115), 2));
  EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
}

TEST_F(DocumentFrameTest, AProposedPriceIsNotTypedAndReplacesItsLine) {
  show(sale());
  click(w(), QStringLiteral("choix1"));
  enter("cd_pce", QStringLiteral("p1"));  // any case finds the part
  EXPECT_EQ(text("pu"), store::numberText(Decimal(115), 2)) << "pu + 35 % of pv";
  EXPECT_FALSE(enabled("pu"));
  enter("qte", QStringLiteral("4"));  // 3 in the selling depot, 10 elsewhere
  ASSERT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("Quantité indisponible au dépôt de vente")});
  // A refused quantity does not open the discount box, so the line cannot be added.
  EXPECT_FALSE(enabled("rem"));
  prompts_.forget();
  enter("qte", QStringLiteral("2"));
  enter("rem", QStringLiteral("0"));
  click(w(), QStringLiteral("ajout"));
  ASSERT_EQ(lines(), 1);

  // The same part at the same price replaces its line: its own 2 do not count against 3.
  line("P1", "3");
  EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  ASSERT_EQ(lines(), 1);
  // Replaced, not added up: the line holds 3 and not 2 + 3 = 5.
  EXPECT_EQ(window_->frame->lines().rows()[0].qte, 3);
}

// The check sees the quantity of the part on the document's other lines.
TEST_F(DocumentFrameTest, ThePerLineCheckCountsThePartOnTheOtherLines) {
  DocumentSetup setup = purchase();
  // The purchase setup merges lines by price and discount, so P1 at 50 and P1 at 60 stay two
  // lines, and the check has another line to count.
  setup.lines.check = sale().lines.check;  // 3 of P1 in depot 1
  show(std::move(setup));
  line("P1", "2", "50");
  ASSERT_EQ(lines(), 1);

  click(w(), QStringLiteral("choix1"));
  enter("cd_pce", QStringLiteral("P1"));
  enter("pu", QStringLiteral("60"));
  enter("qte", QStringLiteral("2"));  // 2 on the other line: 4 of 3
  EXPECT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("Quantité indisponible au dépôt de vente")});
  EXPECT_FALSE(enabled("rem"));
  prompts_.forget();
  // 1 here and 2 on the other line make exactly the 3 in stock, which is accepted.
  enter("qte", QStringLiteral("1"));
  EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  enter("rem", QStringLiteral("0"));
  click(w(), QStringLiteral("ajout"));
  EXPECT_EQ(lines(), 2);
}

// Money in never checks the cash account's funds; money out does.
TEST_F(DocumentFrameTest, OnlyMoneyOutChecksTheFunds) {
  struct Case {
    const char* what;
    DocumentSetup setup;
    const char* advanceBox;
    bool refused;
  };
  const Case cases[] = {
      {"money in", sale(), "av_vnt", false},
      {"money out", purchase(), "av_acht", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Passes a copy, so the case's setup can still be read below for its price source and box
    // names.
    show(c.setup);
    // The totals are 2 x 115 = 230 for the sale and 2 x 200 = 400 for the purchase. Both exceed
    // the advance of 150, so the advance is within the total and a refusal can come from the funds
    // alone.
    line("P1", "2", c.setup.lines.price == PriceSource::Typed ? "200" : nullptr);
    finish("0");
    prompts_.forget();
    enter(c.advanceBox, QStringLiteral("150"));  // the account holds 100
    leave(w(), QStringLiteral("lib_cpt"));
    if (c.refused) {
      EXPECT_EQ(prompts_.texts(),
                QStringList{QStringLiteral("   Fonds indisponibles au compte choisi   ")});
      // The cheque box follows the account box in the chain, so it stays closed after a refusal.
      // Its name differs between sale and purchase and is read from the setup.
      EXPECT_FALSE(enabled(c.setup.payment.cheque.toLatin1().constData()));
    } else {
      EXPECT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
      EXPECT_TRUE(enabled(c.setup.payment.cheque.toLatin1().constData()));
    }
  }
}

TEST_F(DocumentFrameTest, AClientChequeNeedsNoBankAndADateAfterToday) {
  show(sale());
  line("P1", "1");
  finish("0");
  enter("av_vnt", QStringLiteral("0"));
  // A cheque amount above 0 also calls for a number and a date before the document can be
  // completed; with 0 the chain ends at the amount.
  enter("mont_chcln", QStringLiteral("50"));
  enter("num_chcln", QStringLiteral("C-1"));
  enter("dtdb_chcln", store::dateText(kToday));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("  Date non valide    ")});
  EXPECT_FALSE(window_->valider->isEnabled());
  // The first day accepted is the one after the clock's day.
  enter("dtdb_chcln", store::dateText(kToday.addDays(1)));
  EXPECT_TRUE(window_->valider->isEnabled());
  EXPECT_EQ(w()->findChild<QWidget*>(QStringLiteral("lib_cpt1")), nullptr) << "no bank list";
  const documents::Payment p = window_->frame->payment();
  EXPECT_EQ(p.cheque, Decimal(50));
  EXPECT_EQ(p.debitDate, kToday.addDays(1));
}

// A refused box keeps the focus when left with Tab or Enter, to be corrected; Shift+Tab still
// leaves it for the boxes before it, without the refusal said again.
TEST_F(DocumentFrameTest, ARefusedBoxKeepsTheFocusOnlyWhenLeftOnward) {
  struct Case {
    const char* box;
    const char* typed;
    // Brings the window to the point where the box can be typed in. It is run after show(),
    // because its clicks go to the window current at that moment.
    std::function<void()> before;
  } cases[] = {
      {"cd_pce", "ZZZ", [&] { click(w(), QStringLiteral("choix1")); }},
      {"bar_pce", "9999", [&] { click(w(), QStringLiteral("choix2")); }},
      {"qte", "4",  // depot 1 holds 3
       [&] {
         click(w(), QStringLiteral("choix1"));
         enter("cd_pce", QStringLiteral("P1"));
       }},
      {"av_vnt", "115.01",  // above the total of 115
       [&] {
         line("P1", "1");
         finish("0");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    show(sale());
    c.before();
    // Leaves out whatever the preparation raised, so that the single prompt counted below is the
    // refusal of this box.
    prompts_.forget();
    enter(c.box, QString::fromLatin1(c.typed));
    EXPECT_EQ(prompts_.texts().size(), 1);
    EXPECT_EQ(testing_support::focusedName(), c.box);
    prompts_.forget();
    // Sent to whichever widget has the focus, which the check above has shown to be the refused
    // box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(prompts_.texts().isEmpty()) << prompts_.texts().join('|').toStdString();
    EXPECT_NE(testing_support::focusedName(), c.box);
  }
}

TEST_F(DocumentFrameTest, AWalkInClientPaysTheWholeTotalInCash) {
  auto setup = sale();
  // Only the split is changed. The frame then fills the advance itself with 115 + 5 = 120 and
  // keeps that box closed.
  setup.split = [] { return documents::PaymentBlock::Split::CashOnly; };
  show(std::move(setup));
  line("P1", "1");
  finish("5");
  EXPECT_FALSE(enabled("av_vnt"));
  EXPECT_EQ(text("av_vnt"), "120,00");  // the French form, as every amount the windows show
  EXPECT_EQ(window_->frame->payment().advance, Decimal(120));
  // The account is still to be confirmed. That completes the chain at once, as the cheque box
  // stays closed.
  leave(w(), QStringLiteral("lib_cpt"));
  EXPECT_TRUE(window_->valider->isEnabled());
  EXPECT_FALSE(enabled("mont_chcln"));
}

TEST_F(DocumentFrameTest, ALotChosenInTheLotsGridGivesThePriceAndBoundsTheQuantity) {
  DocumentSetup setup = purchase();
  setup.lines.merge = documents::LineMerge::AddToSamePrice;
  setup.lines.price = PriceSource::Lot;
  setup.lines.discount = false;
  // Supplies the rows of the lots grid: for P1, the lots of 3 and 0 in depot 1, without the 10 of
  // depot 2.
  setup.lines.lots = [](const store::pce& p) {
    return ui::data().open<store::stk>().select(store::where(&store::stk::cd_pce, p.cd_pce) &&
                                                store::where(&store::stk::id_dpt, 1));
  };
  setup.lines.check = [](const LineCheck& c) -> store::Verdict {
    // Without a chosen lot there is nothing to measure against, so the quantity is refused.
    // Otherwise the bound is that lot's own quantity, not the stock of the depot.
    if (!c.lot || c.quantity + c.onOtherLines > c.lot->qte) {
      return store::warning(QStringLiteral("Quantité indisponible au dépôt de sortie"));
    }
    return std::nullopt;
  };
  show(std::move(setup));
  click(w(), QStringLiteral("choix1"));
  enter("cd_pce", QStringLiteral("P1"));
  EXPECT_FALSE(enabled("qte")) << "no quantity before a lot is chosen";
  auto* lots = control<QTableView>(w(), QStringLiteral("lots"));
  ASSERT_EQ(lots->model()->rowCount(), 2) << "the depot's lots, the empty one included";
  // Row 0 is the lot of 3 at 80. Choosing it fills the price and opens the quantity box.
  doubleClickRow(w(), QStringLiteral("lots"), 0);
  EXPECT_EQ(text("pu"), store::numberText(Decimal(80), 2));
  enter("qte", QStringLiteral("4"));
  EXPECT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("Quantité indisponible au dépôt de sortie")});
  // 4 is more than the 3 of the lot, so the line cannot be added.
  EXPECT_FALSE(enabled("ajout"));
  prompts_.forget();
  enter("qte", QStringLiteral("3"));
  EXPECT_TRUE(enabled("ajout")) << "without a discount box the quantity enables >>";
  click(w(), QStringLiteral("ajout"));
  ASSERT_EQ(lines(), 1);
  EXPECT_EQ(window_->frame->lines().rows()[0].pu, Decimal(80));
}

}  // namespace
