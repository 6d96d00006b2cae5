/*
 * Types into a box prepared by makeDateBox, then checks the text shown and what dateIn reads from
 * it: blank, a date, or a bad entry.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "ui/date_box.h"

namespace {

struct Case {
  const char* typed;
  const char* shown;
  bool blank;
  QDate date;  // invalid: no date
};

class DateBoxCases : public ::testing::TestWithParam<Case> {};

TEST_P(DateBoxCases, DigitsFillDayMonthAndYear) {
  QLineEdit box;
  ui::makeDateBox(&box);
  box.setFocus();
  // Selects the separators already in the box, so typing starts at the day.
  box.selectAll();
  QTest::keyClicks(&box, QString::fromLatin1(GetParam().typed));
  EXPECT_EQ(box.text(), QString::fromLatin1(GetParam().shown));
  const ui::DateEntry entry = ui::dateIn(&box);
  EXPECT_EQ(entry.blank, GetParam().blank);
  // A missing date becomes an invalid QDate, which equals the invalid one of the case.
  EXPECT_EQ(entry.date.value_or(QDate()), GetParam().date);
  // Bad means neither blank nor a real date: "2012" shows "20/12/", and 31/02/2025 is complete but
  // does not exist.
  EXPECT_EQ(entry.bad(), !GetParam().blank && !GetParam().date.isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Typed, DateBoxCases,
    ::testing::Values(Case{"20122025", "20/12/2025", false, QDate(2025, 12, 20)},
                      Case{"20/12/2025", "20/12/2025", false, QDate(2025, 12, 20)},
                      Case{"05032026", "05/03/2026", false, QDate(2026, 3, 5)},
                      Case{"", "//", true, QDate()}, Case{"2012", "20/12/", false, QDate()},
                      Case{"31022025", "31/02/2025", false, QDate()},
                      Case{"ab12cd", "12//", false, QDate()}));

TEST(DateBox, ShowsADateAndTheMessageNamesWhatWasTyped) {
  QLineEdit box;
  ui::makeDateBox(&box);
  ui::setDate(&box, QDate(2026, 3, 5));
  EXPECT_EQ(box.text(), QStringLiteral("05/03/2026"));
  box.setText(QStringLiteral("31/02/2025"));
  EXPECT_TRUE(ui::badDateMessage(&box).contains(QStringLiteral("31/02/2025")));
  // Clearing leaves just the separators, which still count as blank.
  box.clear();
  EXPECT_TRUE(ui::dateIn(&box).blank);
}

}  // namespace
