/*
 * Runs the newdata program as a separate process, feeds it a login, a password and its
 * confirmation on standard input, and checks what it leaves on disk. Tables are read back through
 * store::Database and, in the first test, by a Python script too, so an error shared by the
 * store's own writing and reading would still show. Cases use separate folders, except where a
 * second run on a filled one must be refused.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include "store/database.h"
#include "store/password.h"
#include "store/tables.h"
#include "tests/support/temp_folder.h"

namespace {

struct Outcome {
  int exitCode;
  QString errors;
};

// Closing the write channel gives the program its end of input, so it does not wait for an answer
// that never comes.
Outcome newdata(const QString& folder, const QByteArray& input) {
  QProcess p;
  p.start(QStringLiteral(NEWDATA_PATH), {folder});
  p.write(input);
  p.closeWriteChannel();
  p.waitForFinished(30000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

TEST(NewData, MakesEveryTableAndTheFirstAdministrator) {
  testing_support::TempFolder temp;
  const QString folder = temp.file(QStringLiteral("data"));
  // Blanks around the password are dropped and matching ignores case: the account answers to
  // "secret1" below.
  const Outcome run = newdata(folder, "patron\n  Secret1 \n  Secret1 \n");
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

  store::Database db(folder);
  // The account table cannot be among resetTables(), as its one row would fail this loop.
  for (const QString& table : store::resetTables()) {
    EXPECT_EQ(db.openRecords(table).size(), 0) << table.toStdString();
  }
  const auto accounts = db.open<store::usr>().select();
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].user, "ADMINISTRATEUR");
  EXPECT_EQ(accounts[0].login, "patron");
  EXPECT_TRUE(store::isHashedPassword(accounts[0].pwd));
  EXPECT_TRUE(store::passwordMatches(QStringLiteral("secret1"), accounts[0].pwd));
  EXPECT_FALSE(store::passwordMatches(QStringLiteral("secret"), accounts[0].pwd));

  // An independent dBASE reader opens every table.
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(READ_EVERY_TABLE), folder});
  python.waitForFinished(30000);
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  const QString out = QString::fromUtf8(python.readAllStandardOutput());
  // Counts the lines made of a name and a row count; indented field lines do not match. A table
  // added or dropped changes the 38.
  EXPECT_EQ(out.count(QRegularExpression(QStringLiteral("^\\w+ \\d+$"),
                                         QRegularExpression::MultilineOption)),
            38);
  EXPECT_TRUE(out.contains(QStringLiteral("usr 1")));
  EXPECT_TRUE(out.contains(QStringLiteral("  login patron")));
}

TEST(NewData, AsksAgainAfterABadLoginAShortPasswordOrADifferingConfirmation) {
  testing_support::TempFolder temp;
  const QString folder = temp.file(QStringLiteral("data"));
  // The answers in order: a blank login, then patron; abc12, one character short; secret1 against
  // SECRET1, which differ because the confirmation is compared with its case; secret2 twice,
  // accepted.
  const Outcome run =
      newdata(folder, "   \npatron\nabc12\nabc12\nsecret1\nSECRET1\nsecret2\nsecret2\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  for (const char* said : {"vide", "au moins 6", "confirmation"}) {
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(said))) << said;
  }
  store::Database db(folder);
  const auto accounts = db.open<store::usr>(QStringLiteral("usr")).select();
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].login, "patron");
  EXPECT_TRUE(store::passwordMatches(QStringLiteral("secret2"), accounts[0].pwd));
}

TEST(NewData, RefusesBadEntriesAndAFolderThatHoldsTables) {
  testing_support::TempFolder temp;
  // Here no good answers follow the bad one, so the run must fail. The blanks around abc12 do not
  // count towards the length: five characters, not nine.
  struct Case {
    const char* input;
    const char* message;
  } cases[] = {
      {"patron\nabc12\nabc12\n", "au moins 6"},
      {"patron\n  abc12  \n  abc12  \n", "au moins 6"},
      {"patron\nsecret1\nSECRET1\n", "confirmation"},
      {"   \nsecret1\nsecret1\n", "vide"},
      {" patron\nsecret1\nsecret1\n", "blanc"},
      {"patron\nsecret1\n", "attendus"},
  };
  int i = 0;
  for (const auto& c : cases) {
    const QString folder = temp.file(QStringLiteral("bad%1").arg(i++));
    const Outcome run = newdata(folder, c.input);
    EXPECT_NE(run.exitCode, 0) << c.input;
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
    // A refused run leaves no table behind; otherwise the next run on that folder would be refused
    // for holding tables.
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.dbf")}).isEmpty()) << c.input;
  }

  const QString folder = temp.file(QStringLiteral("data"));
  ASSERT_EQ(newdata(folder, "patron\nsecret1\nsecret1\n").exitCode, 0);
  const Outcome again = newdata(folder, "autre\nsecret2\nsecret2\n");
  EXPECT_NE(again.exitCode, 0);
  EXPECT_TRUE(again.errors.contains(QStringLiteral("contient déjà des tables")));
  store::Database db(folder);
  EXPECT_EQ(db.open<store::usr>().select().at(0).login, "patron");
}

}  // namespace
