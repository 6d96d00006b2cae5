#include "store/password.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QtGlobal>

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
  } cases[] = {{"secret1", true},   {"SECRET1", true}, {" Secret1  ", true}, {"secret", false},
               {"secret12", false}, {"", false},       {"secret 1", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(store::passwordMatches(QString::fromLatin1(c.typed), stored), c.opens) << c.typed;
  }
  // a fresh salt each time
  EXPECT_NE(store::hashPassword(QStringLiteral("secret1")),
            store::hashPassword(QStringLiteral("secret1")));
}

TEST(Password, ClearFormOfOlderRows) {
  EXPECT_FALSE(store::isHashedPassword(QStringLiteral("abc123")));
  EXPECT_TRUE(store::passwordMatches(QStringLiteral(" ABC123"), QStringLiteral("abc123   ")));
  EXPECT_FALSE(store::passwordMatches(QStringLiteral("abc12"), QStringLiteral("abc123")));
  EXPECT_TRUE(store::passwordMatches(QStringLiteral("   "), QStringLiteral("")));
}

QStringList gLog;
void keepLog(QtMsgType, const QMessageLogContext&, const QString& message) { gLog << message; }

// A `usr` row edited to ask for 16 GiB, or four billion passes, is refused at once instead of
// freezing the login; a hash at the cost this system writes still opens.
TEST(Password, HashesCostingFarTooMuchAreRefusedAndLogged) {
  const QString stored = store::hashPassword(QStringLiteral("secret1"));
  const QString params = stored.section(u'$', 3, 3);  // "m=...,t=...,p=..."
  ASSERT_TRUE(params.startsWith(QStringLiteral("m=")));
  const auto withParams = [&](const QString& p) {
    QString edited = stored;
    return edited.replace(params, p);
  };
  const QString tooCostly[] = {withParams(QStringLiteral("m=16777216,t=2,p=1")),
                               withParams(QStringLiteral("m=65536,t=4294967295,p=1")),
                               withParams(QStringLiteral("m=65536,t=2,p=255")),
                               withParams(QStringLiteral("m=65536,t=2")),
                               withParams(QStringLiteral("m=x,t=2,p=1"))};
  const auto previous = qInstallMessageHandler(keepLog);
  for (const QString& edited : tooCostly) {
    gLog.clear();
    EXPECT_FALSE(store::passwordMatches(QStringLiteral("secret1"), edited)) << edited.toStdString();
    ASSERT_EQ(gLog.size(), 1) << edited.toStdString();
    EXPECT_TRUE(gLog[0].contains(QStringLiteral("hors limites")));
    EXPECT_FALSE(gLog[0].contains(edited.section(u'$', 4)));  // no salt nor hash in the log
  }
  qInstallMessageHandler(previous);
  EXPECT_TRUE(store::passwordMatches(QStringLiteral("secret1"), stored));
}

}  // namespace
