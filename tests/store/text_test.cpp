/*
 * Checks the store's text helpers one after another, then its replaceable clock. Comparison,
 * dates, whole numbers and code page conversion are plain calls compared with literal results. The
 * clock is state shared through setClock(), so the last test hands it back before its own clock
 * goes out of scope.
 */
#include "store/text.h"

#include <gtest/gtest.h>

#include "store/clock.h"
#include "store/error.h"

namespace {

TEST(Text, EqualityIgnoresTrailingBlanksOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {{"ABC", "ABC   ", true}, {"ABC", "ABCD", false}, {"abc", "ABC", false},
               {"   ", "", true},       {" ABC", "ABC", false}, {"", "", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(store::same(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.equal)
        << '"' << c.a << "\" vs \"" << c.b << '"';
  }
  // Blanks in front are ignored here as well, whereas same() tells " ABC" from "ABC".
  EXPECT_TRUE(store::sameIgnoringCase(QStringLiteral(" abc "), QStringLiteral("ABC")));
  EXPECT_FALSE(store::sameIgnoringCase(QStringLiteral("abc"), QStringLiteral("ABCD")));
}

TEST(Text, DatesAreDayMonthFourDigitYear) {
  EXPECT_EQ(store::dateText(QDate(2026, 3, 5)), "05/03/2026");
  EXPECT_EQ(store::dateText(QDate(1999, 12, 31)), "31/12/1999");
  EXPECT_EQ(store::dateText(QDate()), "");
  EXPECT_EQ(store::parseDateText(QStringLiteral("05/03/2026")), QDate(2026, 3, 5));
  EXPECT_EQ(store::parseDateText(QStringLiteral("5/3/2026")), QDate(2026, 3, 5));
  // Three refusals: a day the month does not have, a two-digit year, and no text at all.
  EXPECT_FALSE(store::parseDateText(QStringLiteral("31/02/2026")));
  EXPECT_FALSE(store::parseDateText(QStringLiteral("05/03/26")));
  EXPECT_FALSE(store::parseDateText(QStringLiteral("")));
}

TEST(Text, WholeNumberText) {
  struct Case {
    store::Decimal number;
    const char* text;
  } cases[] = {{*store::Decimal::parse(u"7.00"), "7"},
               {store::Decimal(1234567), "1234567"},
               {store::Decimal(-12), "-12"},
               {store::Decimal(0), "0"},
               {*store::Decimal::parse(u"007"), "7"}};
  for (const auto& c : cases) EXPECT_EQ(store::wholeNumberText(c.number), c.text);
}

TEST(Text, CodePageKeepsAccentsAndRefusesTheRest) {
  // The dash and the euro sign exist in code page 1252 but not in Latin-1, so a Latin-1 conversion
  // would not survive the round trip below.
  const QString text = QStringLiteral("Chèque N° 12 – coût 5 € «ok»");
  const QByteArray bytes = store::toCp1252(text);
  EXPECT_EQ(bytes.size(), text.size());
  EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xE8);  // è
  EXPECT_EQ(store::fromCp1252(bytes.constData(), bytes.size()), text);
  EXPECT_FALSE(store::fitsCp1252(QStringLiteral("مرحبا")));
  EXPECT_THROW(store::toCp1252(QStringLiteral("Pièce 日本")), store::StoreError);
}

TEST(Clock, TestsCanFixToday) {
  store::FixedClock fixed(QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
  // The store keeps the pointer, not a copy: the set() below changes today() without a second
  // setClock().
  store::setClock(&fixed);
  EXPECT_EQ(store::today(), QDate(2026, 3, 5));
  fixed.set(QDateTime(QDate(2026, 3, 6), QTime(0, 0)));
  EXPECT_EQ(store::today(), QDate(2026, 3, 6));
  store::setClock(nullptr);
  EXPECT_EQ(store::today(), QDate::currentDate());
}

}  // namespace
