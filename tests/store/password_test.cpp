#include "store/password.h"

#include <gtest/gtest.h>

namespace {

// Each hash or check costs about a tenth of a second: that slowness is what protects a stolen
// user table, so this test takes about a second.
TEST(Password, HashedFormIgnoresCaseAndOuterBlanks) {
  const QString stored = store::hashPassword(QStringLiteral("  secret1 "));
  EXPECT_TRUE(store::isHashedPassword(stored));
  EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
  EXPECT_FALSE(stored.contains(QStringLiteral("SECRET1")));
  struct Case {
    const char* typed;
    bool opens;
  } cases[] = {{"secret1", true}, {"SECRET1", true}, {" Secret1  ", true},
               {"secret", false}, {"secret12", false}, {"", false}, {"secret 1", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(store::passwordMatches(QString::fromLatin1(c.typed), stored), c.opens) << c.typed;
  }
  // a fresh salt each time
  EXPECT_NE(store::hashPassword(QStringLiteral("secret1")), store::hashPassword(QStringLiteral("secret1")));
}

TEST(Password, ClearFormOfOlderRows) {
  EXPECT_FALSE(store::isHashedPassword(QStringLiteral("abc123")));
  EXPECT_TRUE(store::passwordMatches(QStringLiteral(" ABC123"), QStringLiteral("abc123   ")));
  EXPECT_FALSE(store::passwordMatches(QStringLiteral("abc12"), QStringLiteral("abc123")));
  EXPECT_TRUE(store::passwordMatches(QStringLiteral("   "), QStringLiteral("")));
}

}  // namespace
