/*
 * Checks how shell::amountInWords spells a decimal amount in French words, blank by blank, and how
 * shell::lchif does so from stored state. The tables feed amounts and texts to one parameterised
 * test, which parses the amount and compares the whole string. The last test needs its calls in
 * order: setRtotg gives the amount, lchif turns it into words and chaine returns them.
 */
#include "shell/amount_in_words.h"

#include <gtest/gtest.h>

namespace {

// One row of the tables. The amount is text that goes straight to Decimal, so no binary floating
// point value can blur a case such as 1.005.
struct WordsCase {
  const char* amount;
  // The groups for thousand millions, millions, thousands and units are joined by single blanks
  // even when empty: 0 starts with three blanks, and 1000000 has one before UN and three after
  // MILLION. A minus sign puts MOINS and one more blank in front. In the thousands group a single
  // thousand is MILLE without UN, but its blank stays: three blanks before MILLE, two before DEUX
  // MILLE.
  const char* words;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of WordsCase. A
// failing case is then named by its amount.
void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.amount; }

store::Decimal amountOf(const char* text) {
  const auto amount = store::Decimal::parse(QString::fromLatin1(text));
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
  // one. A text that does not parse is reported here and the test goes on with a default Decimal.
  EXPECT_TRUE(amount.has_value()) << text;
  return amount.value_or(store::Decimal());
}

class AmountInWords : public testing::TestWithParam<WordsCase> {};

// The amount is rounded to two decimals as a whole: 0.005 gives UN CTS, 1.004999 gives ZERO CTS,
// and 0.995 carries into UN DHS ZERO CTS. The sign follows the rounded amount, so -0.004 has no
// MOINS while -0.005 has it.
TEST_P(AmountInWords, WritesTheExactText) {
  const WordsCase& c = GetParam();
  EXPECT_EQ(shell::amountInWords(amountOf(c.amount)).toStdString(), c.words);
}

// Every blank counts: empty groups keep the blanks around them.
INSTANTIATE_TEST_SUITE_P(
    ReferenceTable, AmountInWords,
    testing::Values(WordsCase{"0", "   ZERO DHS ZERO CTS"},
                    WordsCase{"0.5", "   ZERO DHS CINQUANTE CTS"},
                    WordsCase{"0.005", "   ZERO DHS UN CTS"}, WordsCase{"1.01", "   UN DHS UN CTS"},
                    WordsCase{"12.34", "   DOUZE DHS TRENTE QUATRE CTS"},
                    WordsCase{"21", "   VINGT ET UN DHS ZERO CTS"},
                    WordsCase{"81", "   QUATRE VINGT ET UN DHS ZERO CTS"},
                    WordsCase{"91.91", "   QUATRE VINGT ET ONZE DHS QUATRE VINGT ET ONZE CTS"},
                    WordsCase{"200", "   DEUX CENT DHS ZERO CTS"},
                    WordsCase{"1000", "   MILLE  DHS ZERO CTS"},
                    WordsCase{"1001", "   MILLE UN DHS ZERO CTS"},
                    WordsCase{"1500.75", "   MILLE CINQ CENT DHS SOIXANTE QUINZE CTS"},
                    WordsCase{"2000", "  DEUX MILLE  DHS ZERO CTS"},
                    WordsCase{"21000", "  VINGT ET UN MILLE  DHS ZERO CTS"},
                    WordsCase{"101000", "  CENT UN MILLE  DHS ZERO CTS"},
                    WordsCase{"1000000", " UN MILLION   DHS ZERO CTS"},
                    WordsCase{"2001001", " DEUX MILLION  MILLE UN DHS ZERO CTS"},
                    WordsCase{"1234567.89",
                              " UN MILLION DEUX CENT TRENTE QUATRE MILLE CINQ CENT SOIXANTE "
                              "SEPT DHS QUATRE VINGT NEUF CTS"},
                    WordsCase{"1000000000", "UN MILLIARD    DHS ZERO CTS"},
                    WordsCase{"-5", "MOINS    CINQ DHS ZERO CTS"},
                    WordsCase{"-0.004", "   ZERO DHS ZERO CTS"}));

// The tens and hundreds rules one by one, the plural that never comes, and rounding.
INSTANTIATE_TEST_SUITE_P(
    Rules, AmountInWords,
    testing::Values(
        WordsCase{"17", "   DIX SEPT DHS ZERO CTS"},
        WordsCase{"70", "   SOIXANTE DIX DHS ZERO CTS"},
        WordsCase{"71", "   SOIXANTE ET ONZE DHS ZERO CTS"},
        WordsCase{"77", "   SOIXANTE DIX SEPT DHS ZERO CTS"},
        WordsCase{"80", "   QUATRE VINGT DHS ZERO CTS"},
        WordsCase{"99", "   QUATRE VINGT DIX NEUF DHS ZERO CTS"},
        WordsCase{"100", "   CENT DHS ZERO CTS"}, WordsCase{"101", "   CENT UN DHS ZERO CTS"},
        WordsCase{"180", "   CENT QUATRE VINGT DHS ZERO CTS"},
        WordsCase{"961", "   NEUF CENT SOIXANTE ET UN DHS ZERO CTS"},
        WordsCase{"1100", "   MILLE CENT DHS ZERO CTS"},
        WordsCase{"80000", "  QUATRE VINGT MILLE  DHS ZERO CTS"},
        WordsCase{"2000000", " DEUX MILLION   DHS ZERO CTS"},
        WordsCase{"2000000000", "DEUX MILLIARD    DHS ZERO CTS"},
        WordsCase{"1000001000", "UN MILLIARD   MILLE  DHS ZERO CTS"},
        WordsCase{"99999999999.99",
                  "QUATRE VINGT DIX NEUF MILLIARD NEUF CENT QUATRE VINGT DIX NEUF MILLION NEUF "
                  "CENT QUATRE VINGT DIX NEUF MILLE NEUF CENT QUATRE VINGT DIX NEUF DHS QUATRE "
                  "VINGT DIX NEUF CTS"},
        WordsCase{"1.005", "   UN DHS UN CTS"}, WordsCase{"1.004999", "   UN DHS ZERO CTS"},
        WordsCase{"0.995", "   UN DHS ZERO CTS"}, WordsCase{"-0.005", "MOINS    ZERO DHS UN CTS"},
        WordsCase{"-1000.10", "MOINS    MILLE  DHS DIX CTS"}));

// Past the money fields: the count of thousand millions is written whole, never cut to three
// digits (which would print a wrong amount).
INSTANTIATE_TEST_SUITE_P(
    BeyondMoneyFields, AmountInWords,
    testing::Values(WordsCase{"1000000000000", "MILLE MILLIARD    DHS ZERO CTS"},
                    WordsCase{"2001000000005", "DEUX MILLE UN MILLIARD   CINQ DHS ZERO CTS"},
                    WordsCase{"999999999999999999",
                              "NEUF CENT QUATRE VINGT DIX NEUF MILLION "
                              "NEUF CENT QUATRE VINGT DIX NEUF MILLE NEUF "
                              "CENT QUATRE VINGT DIX NEUF MILLIARD NEUF "
                              "CENT QUATRE VINGT DIX NEUF MILLION NEUF "
                              "CENT QUATRE VINGT DIX NEUF MILLE NEUF CENT "
                              "QUATRE VINGT DIX NEUF DHS ZERO CTS"}));

TEST(Lchif, ReplacesChaineWithTheWordsOfRtotg) {
  // The text is kept between calls, so it is emptied first and the test does not depend on what
  // ran before.
  shell::clearChaine();
  EXPECT_EQ(shell::chaine(), "");

  shell::setRtotg(amountOf("1234567.89"));
  shell::lchif();
  const QString first = shell::chaine();
  shell::lchif();
  EXPECT_EQ(shell::chaine(), first) << "a second run leaves nothing of the first";
  EXPECT_EQ(shell::rtotg(), amountOf("1234567.89")) << "rtotg is only read";

  // A shorter text after a longer one: if lchif did not replace the whole text, words of the first
  // amount would remain.
  shell::setRtotg(amountOf("21"));
  shell::lchif();
  EXPECT_EQ(shell::chaine(), "   VINGT ET UN DHS ZERO CTS");

  shell::clearChaine();
  EXPECT_EQ(shell::chaine(), "");
}

}  // namespace
