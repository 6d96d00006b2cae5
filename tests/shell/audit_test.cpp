/*
 * Checks the rows that shell::appendAudit adds to the esp table: who, when and what text. A fixed
 * clock and a set current user make the rows predictable, and journal reads the table back. The
 * last test appends inside a database write, where the row must share the fate of the operation.
 */
#include "shell/audit.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "shell/current_user.h"
#include "store/clock.h"
#include "store/database.h"
#include "tests/support/temp_folder.h"

namespace {

// The 678 milliseconds show that a row keeps whole seconds: 09:07:45.678 is stored as 09:07:45.
const QDateTime kMoment(QDate(2026, 3, 5), QTime(9, 7, 45, 678));

class AuditJournal : public testing::Test {
 protected:
  void SetUp() override {
    store::setClock(&clock_);
    shell::setCurrentUser(QStringLiteral("COMPTABLE"), QStringLiteral("ali"));
    db_.create<store::esp>();
  }
  void TearDown() override {
    // The clock is a member of the fixture, so the global pointer is cleared before the clock is
    // destroyed.
    store::setClock(nullptr);
    shell::setCurrentUser({}, {});
  }

  std::vector<store::esp> journal() { return db_.open<store::esp>().select(); }

  store::FixedClock clock_{kMoment};
  // Declared before db_, which needs its path, and so destroyed after it.
  testing_support::TempFolder folder_;
  store::Database db_{folder_.path(), {.syncToDisk = false}};
};

TEST_F(AuditJournal, RowHoldsCurrentUserNowToTheSecondAndTheText) {
  shell::appendAudit(db_, QStringLiteral("Bon de vente N° :"), *store::Decimal::parse(u"7.00"));

  const auto rows = journal();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].user, "COMPTABLE");
  EXPECT_EQ(rows[0].login, "ali");
  EXPECT_EQ(rows[0].date, QDateTime(QDate(2026, 3, 5), QTime(9, 7, 45)));
  EXPECT_EQ(rows[0].action, "Bon de vente N° :7") << "no blank added, no decimals";
}

TEST_F(AuditJournal, TextsKeepTheirPrefixExactlyAndTrimNames) {
  shell::appendAudit(db_, QStringLiteral("Facture d'achat N°: "), 1205);
  shell::appendAudit(db_, QStringLiteral("Ajout client :") + shell::auditName(u"  GARAGE ATLAS  "));
  shell::appendAudit(db_, QStringLiteral("Initialisation"));

  const auto rows = journal();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].action, "Facture d'achat N°: 1205");
  EXPECT_EQ(rows[1].action, "Ajout client :GARAGE ATLAS");
  EXPECT_EQ(rows[2].action, "Initialisation");
}

// Equal dates cannot order the two rows, so select has to return them in the order of appending.
TEST_F(AuditJournal, SameSecondKeepsAppendingOrder) {
  shell::appendAudit(db_, QStringLiteral("A"));
  clock_.set(kMoment.addMSecs(200));  // still 09:07:45
  shell::appendAudit(db_, QStringLiteral("B"));

  const auto rows = journal();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].action, "A");
  EXPECT_EQ(rows[1].action, "B");
  EXPECT_EQ(rows[0].date, rows[1].date);
}

TEST_F(AuditJournal, RowGoesWithTheOperationThatFails) {
  // The exception leaves write after the row was appended, so the row must be rolled back and the
  // exception must still reach the caller.
  EXPECT_THROW(db_.write([&] {
    shell::appendAudit(db_, QStringLiteral("Bon de vente N° :"), 8);
    throw std::runtime_error("the operation fails after its audit row");
  }),
               std::runtime_error);
  EXPECT_TRUE(journal().empty());

  db_.write([&] { shell::appendAudit(db_, QStringLiteral("Bon de vente N° :"), 9); });
  ASSERT_EQ(journal().size(), 1u);
  EXPECT_EQ(journal()[0].action, "Bon de vente N° :9");
}

}  // namespace
