/*
 * Drives three treasury windows as a user would and checks their boxes, buttons, messages and
 * recorded prints. Rows go into the tables first, then a test opens the window, clicks the button
 * that starts an entry, leaves the dates one after the other and clicks "apercu". Each step
 * enables the next, so the order of the calls matters. The fixture's `shown()` gives the messages
 * and `prints_` the printed layouts with their HTML.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "store/text.h"
#include "tests/treasury/treasury_window_fixture.h"
#include "treasury/expense_store.h"
#include "treasury/listfrs.h"
#include "treasury/reg.h"
#include "treasury/regc.h"

namespace {

using treasury_tests::d;
using treasury_tests::kToday;

using Reg = treasury_tests::WindowOf<treasury::RegWindow>;
using Regc = treasury_tests::WindowOf<treasury::RegcWindow>;
using Listfrs = treasury_tests::WindowOf<treasury::ListfrsWindow>;

const QString kToday_ = store::dateText(kToday);

TEST_F(Reg, TheEndBeforeTheStartIsRefusedAndSetBackToToday) {
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Livre de Caisse"));
  EXPECT_FALSE(enabled("apercu"));
  click("autre");
  testing_support::leave(&window_, "date1");
  EXPECT_FALSE(enabled("date2"));  // an empty start opens nothing
  // Leaving a valid start opens the end box and fills it with today's date.
  typeAndLeave("date1", "05/03/2026");
  EXPECT_EQ(text("date2"), kToday_);
  // One day before the start, so the period is refused and the end goes back to today.
  typeAndLeave("date2", "04/03/2026");
  EXPECT_EQ(shown(), QStringList{"Période non valide"});
  EXPECT_EQ(text("date2"), kToday_);
  // The date put back by the window does not count as an accepted end: the button waits until the
  // user leaves the box with a valid one.
  EXPECT_FALSE(enabled("apercu"));
  // An end equal to the start is valid and makes a period of one day.
  typeAndLeave("date2", "05/03/2026");
  EXPECT_TRUE(enabled("apercu"));
  // Going back to the start withdraws "Aperçu" until the end is left again.
  typeAndLeave("date1", "06/03/2026");
  EXPECT_FALSE(enabled("apercu"));
}

TEST_F(Reg, PrintsTheJournalOfTheRowCount) {
  for (int i = 0; i < 13; ++i) money(1, "ENTREE", d("1"), QDate(2026, 3, 1));
  // Account 0 is not a known account, so this row stays out of the 13 operations listed but still
  // counts in the balance of all accounts: 13 x 1 + 5 = 18.
  money(0, "ENTREE", d("5"), QDate(2026, 3, 1));
  struct Case {
    const char* to;
    const char* layout;
  } cases[] = {{"28/02/2026", "journal1"}, {"01/03/2026", "journal"}};
  // The rows are all dated 01/03/2026. A period ending the day before holds none and prints
  // "journal1"; one ending that very day holds them and prints "journal", which also shows that
  // the end date is included.
  for (const Case& c : cases) {
    open();
    click("autre");
    typeAndLeave("date1", "01/02/2026");
    typeAndLeave("date2", c.to);
    click("apercu");
    // Stops before `back()` is called on an empty list.
    ASSERT_FALSE(prints_.prints().empty()) << c.to;
    EXPECT_EQ(prints_.prints().back().layout, c.layout) << c.to;
    EXPECT_FALSE(enabled("apercu"));  // "Annuler" ran
  }
  // 13 rows of the known account; the whole book, 18, in `rbal`.
  const QString html = prints_.prints().back().html;
  EXPECT_TRUE(html.contains(QStringLiteral("13 opérations")));
  EXPECT_TRUE(
      html.contains(QStringLiteral("Solde de tous les comptes : ") + reports::amountText(d("18"))))
      << html.toStdString();
}

TEST_F(Regc, ListsTheAccountsPeriodBesideItsWholeBalance) {
  // Dated before the period typed below: it counts in the balance but must not appear in the list.
  money(1, "ENTREE", d("100"), QDate(2026, 2, 1));
  money(1, "SORTIE", d("30"), QDate(2026, 3, 2));
  money(2, "ENTREE", d("7"), QDate(2026, 3, 2));
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Registre par compte"));
  click("autre");
  choose("lib_cpt", "CAISSE");
  // The balance ignores the period and the other account: 100 - 30 = 70, without the 7 of account
  // 2.
  EXPECT_EQ(text("bal"), store::numberText(store::Decimal(70), 2));
  ASSERT_TRUE(enabled("date1"));
  typeAndLeave("date1", "01/03/2026");
  typeAndLeave("date2", "10/03/2026");
  auto* grid = testing_support::control<QAbstractItemView>(&window_, "liste");
  // Taken once and read again after the print, so the window has to empty this same model and not
  // replace it.
  const auto* model = grid->model();
  // Only the SORTIE of 02/03/2026 is both in the period and on the chosen account.
  ASSERT_EQ(model->rowCount(), 1);
  QStringList headings;
  for (int c = 0; c < model->columnCount(); ++c)
    headings << model->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headings, (QStringList{"Date", "DESIGNATION", "OPERATION", "Montant"}));
  EXPECT_EQ(model->index(0, 0).data().toString(), "02/03/2026");
  EXPECT_EQ(model->index(0, 2).data().toString(), "SORTIE");
  click("apercu");
  ASSERT_EQ(prints_.prints().size(), 1u);
  EXPECT_EQ(prints_.prints()[0].layout, "regc");
  EXPECT_TRUE(prints_.prints()[0].html.contains(QStringLiteral("REGISTRE DU COMPTE CAISSE")));
  EXPECT_EQ(model->rowCount(), 0);  // "Annuler" emptied the list
}

// A long designation gives way to the amount: the whole "Montant" column shows.
TEST_F(Regc, ALongDesignationNeverHidesTheAmount) {
  store::reg row;
  row.num = 1;
  row.date = QDate(2026, 3, 2);
  row.op = QStringLiteral("ENTREE");
  // As wide as an amount gets, 11 whole digits and 2 decimals, against a designation of 100 wide
  // letters competing for the same space.
  row.mont = d("12345678901.25");
  row.id_cpt = 1;
  row.lib = QString(100, u'W');
  data_.append(QStringLiteral("reg"), row);
  open();
  click("autre");
  choose("lib_cpt", "CAISSE");
  typeAndLeave("date1", "01/03/2026");
  typeAndLeave("date2", "10/03/2026");
  auto* grid = testing_support::control<QTableView>(&window_, "liste");
  ASSERT_EQ(grid->model()->rowCount(), 1);
  QHeaderView* header = grid->horizontalHeader();
  // Turns the fourth place on screen into the model's column number, which the size and position
  // calls expect.
  const int amount = header->logicalIndex(3);
  // The right edge of the amount column must fall inside the visible part of the grid, so no
  // sideways scrolling is needed.
  EXPECT_LE(header->sectionViewportPosition(amount) + header->sectionSize(amount),
            grid->viewport()->width());
  // The column must also be wide enough for its contents. The cast is needed because QTableView
  // makes sizeHintForColumn protected, while its base class has it public.
  EXPECT_GE(header->sectionSize(amount),
            static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(amount));
}

TEST_F(Listfrs, ShowsThePeriodTotalAndPrintsItAgainAndAgain) {
  auto fee = [&](QDate date, const char* amount) {
    store::frs row;
    // Numbers the rows 1, 2, 3 from the count already stored, so no two fees share a number.
    row.num = static_cast<qint64>(rows<store::frs>("frs").size()) + 1;
    row.date = date;
    row.lib_frs = "Loyer";
    row.mont = d(amount);
    data_.append("frs", row);
  };
  fee(QDate(2026, 3, 1), "10");
  fee(QDate(2026, 3, 5), "20");
  // One day after the end of the period: a total of 330 would mean that the end date was not
  // applied.
  fee(QDate(2026, 3, 6), "300");
  open();
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Liste_Frais"));
  click("nouveau");
  typeAndLeave("date1", "01/03/2026");
  typeAndLeave("date2", "05/03/2026");
  // 10 + 20 = 30, with the fees dated on the first and on the last day both included.
  EXPECT_EQ(text("bal"), store::numberText(store::Decimal(30), 2));
  click("apercu");
  // Printed a second time with nothing typed in between, so the period must outlive the first
  // print.
  click("apercu");
  ASSERT_EQ(prints_.prints().size(), 2u);
  EXPECT_EQ(prints_.prints()[1].layout, "listfrs");
  EXPECT_TRUE(
      prints_.prints()[1].html.contains(QStringLiteral("TOTAL : ") + reports::amountText(d("30"))));
  EXPECT_TRUE(enabled("apercu"));
}

// The period stays for another print: the keyboard goes round its dates and "Aperçu" and never
// reaches "Nouveau" or "Annuler".
TEST_F(Listfrs, TheKeyboardKeepsThePeriodForAnotherPrint) {
  open();
  click("nouveau");
  typeAndLeave("date1", "01/03/2026");
  typeAndLeave("date2", "05/03/2026");
  click("apercu");
  ASSERT_EQ(prints_.prints().size(), 1u);
  for (const bool back : {false, true}) {
    const QStringList reached = testing_support::focusRound(back);
    // Without this check, a round that reached nothing would let the two checks below pass.
    EXPECT_TRUE(reached.contains(QStringLiteral("date1"))) << "the focus went round";
    EXPECT_FALSE(reached.contains(QStringLiteral("nouveau")));
    EXPECT_FALSE(reached.contains(QStringLiteral("annuler")));
  }
  EXPECT_EQ(text("date1"), "01/03/2026");
  EXPECT_TRUE(enabled("apercu"));
}

}  // namespace
