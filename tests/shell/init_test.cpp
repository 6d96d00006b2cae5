/*
 * Checks that opening InitWindow empties the data tables but keeps the accounts, and that one
 * table it cannot use stops it before anything is emptied. Each test first puts rows in all
 * tables, then opens the window through openReset and compares row counts, raw file bytes and
 * recorded prompts. Silence means success; a single warning means nothing was done.
 */
#include <gtest/gtest.h>

#include <map>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "shell/init.h"
#include "shell/login_check.h"
#include "store/tables.h"
#include "tests/shell/shell_test.h"
#include "tests/support/widget_driver.h"

namespace {

class Init : public shell_tests::ShellTest {
 protected:
  // One row in each of the tables the reset empties, and two accounts.
  void fillEveryTable() {
    // The lambda runs once for each table type and adds one row made from its schema. usr is left
    // out because it gets two real accounts below, so every other table holds exactly one row, the
    // count InitBlocked relies on.
    store::forEachDataTable([&]<class Row>(const QString& name) {
      if (name != QLatin1String("usr")) data_.append(name, Row::schema().makeRow());
    });
    addAccount(QStringLiteral("VENDEUR"), QStringLiteral("Said"), QStringLiteral("comptoir"), 3);
    addAccount(QStringLiteral("ADMINISTRATEUR"), QStringLiteral("Karim"),
               QStringLiteral("bureau1"));
  }

  QByteArray bytes(const QString& table) {
    QFile file(data_.db().pathOf(table));
    // A file that cannot be opened is recorded as a failure, and the test goes on with empty
    // content.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << table.toStdString();
    return file.readAll();
  }
  std::map<QString, QByteArray> everyFile() {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(data_.path()).entryList({QStringLiteral("*.dbf")})) {
      // Drops the four characters of ".dbf", since bytes() wants the table name; the map key keeps
      // the full file name.
      files[name] = bytes(name.chopped(4));
    }
    return files;
  }
  qint64 rowsOf(const QString& table) { return data_.db().openRecords(table).size(); }

  // The window has no button, field or list, so the reset cannot depend on any input. It is a
  // local, destroyed on return, which makes each call a fresh opening.
  void openReset() {
    shell::InitWindow window;
    testing_support::showActive(&window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Crédits clients"));
    EXPECT_TRUE(window.findChildren<QPushButton*>().isEmpty());
    EXPECT_TRUE(window.findChildren<QLineEdit*>().isEmpty());
    EXPECT_TRUE(window.findChildren<QComboBox*>().isEmpty());
  }
};

TEST_F(Init, OpeningItEmptiesEveryTableButTheAccountsAndASecondTimeChangesNothing) {
  fillEveryTable();
  const QByteArray accounts = bytes(QStringLiteral("usr"));
  ASSERT_EQ(store::resetTables().size(), 37u);

  openReset();
  EXPECT_TRUE(prompts_.shown().empty()) << "it says nothing when it works";
  for (const QString& table : store::resetTables()) {
    EXPECT_EQ(rowsOf(table), 0) << table.toStdString();
  }
  EXPECT_EQ(bytes(QStringLiteral("usr")), accounts) << "the accounts are not touched";
  auto usr = data_.db().open<store::usr>();
  // Stored as Said and comptoir, searched as said and COMPTOIR: the accounts must still answer a
  // look-up that ignores case.
  const auto seller = shell::findAccount(usr, u"VENDEUR", u"said", u"COMPTOIR");
  ASSERT_TRUE(seller);
  EXPECT_EQ(seller->row.id_dpt, 3) << "kept although the depots are gone";
  EXPECT_TRUE(shell::findAccount(usr, u"ADMINISTRATEUR", u"Karim", u"bureau1"));
  usr.close();

  const auto before = everyFile();
  // The 37 emptied tables plus usr.
  EXPECT_EQ(before.size(), 38u);
  openReset();
  EXPECT_TRUE(prompts_.shown().empty());
  EXPECT_TRUE(everyFile() == before) << "a second reset rewrites no file";
}

// A table that is missing or that another running copy has open: nothing at all is emptied
// and the message names the table.
struct Blocked {
  const char* name;
  const char* table;
  bool missing;  // else held open by another copy
  const char* why;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const Blocked& c, std::ostream* os) { *os << c.name; }

class InitBlocked : public Init, public ::testing::WithParamInterface<Blocked> {};

TEST_P(InitBlocked, NothingIsEmptiedAndTheMessageSaysWhichTableAndWhy) {
  fillEveryTable();
  const Blocked& c = GetParam();
  const QString blocked = QString::fromUtf8(c.table);
  std::unique_ptr<store::Database> other;
  // Declared after its database so that it is destroyed first, even when an ASSERT leaves the test
  // early.
  store::Table<store::Record> held;
  if (c.missing) {
    ASSERT_TRUE(QFile::remove(data_.db().pathOf(blocked)));
  } else {
    // A second Database on the same folder plays the other running copy.
    other = std::make_unique<store::Database>(data_.path(), store::Database::Options{false});
    held = other->openRecords(blocked);
  }

  openReset();
  ASSERT_EQ(prompts_.shown().size(), 1u);
  const auto& shown = prompts_.shown()[0];
  EXPECT_EQ(shown.title, QStringLiteral("Avertissement"));
  EXPECT_TRUE(shown.text.startsWith(
      QStringLiteral("Remise à zéro impossible : aucune table n'a été vidée.\n")))
      << shown.text.toStdString();
  EXPECT_TRUE(shown.text.contains(QStringLiteral("« %1 »").arg(blocked)));
  EXPECT_TRUE(shown.text.contains(QString::fromUtf8(c.why))) << shown.text.toStdString();
  for (const QString& table : store::resetTables()) {
    // A removed file has no rows to count. A 0 in any other table would mean the reset emptied
    // tables as it went instead of checking them all first.
    if (table == blocked && c.missing) continue;
    EXPECT_EQ(rowsOf(table), 1) << table.toStdString();
  }

  // Once the other copy lets go, the reset goes through.
  if (!c.missing) {
    held.close();
    // Clears the first warning, so the check below speaks for the second opening alone.
    prompts_.forget();
    openReset();
    EXPECT_TRUE(prompts_.shown().empty());
    EXPECT_EQ(rowsOf(QStringLiteral("acht")), 0);
    EXPECT_EQ(rowsOf(blocked), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, InitBlocked,
                         ::testing::Values(Blocked{"missing_last_table", "detbon", true, "absente"},
                                           Blocked{"table_open_on_another_copy", "pce", false,
                                                   "autre poste"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
