/*
 * Checks the printed audit journal from the stored rows to the text of the resulting PDF. Audit
 * rows are appended through the application's own function, which takes the user and the time from
 * global state, so the fixture sets both before each row. Printing goes to a captured output whose
 * HTML is written to a PDF and read back by an outside tool. The order is the main rule: rows
 * appear as stored, whatever their dates or texts.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "reports/output.h"
#include "shell/audit.h"
#include "shell/audit_print.h"
#include "shell/current_user.h"
#include "store/clock.h"
#include "store/database.h"
#include "tests/reports/pdf_text.h"
#include "tests/support/temp_folder.h"

namespace {

class EspPrint : public testing::Test {
 protected:
  // The clock and the output are registered as pointers to members of this fixture, so TearDown
  // has to unregister them before the members are destroyed. The table must exist before a row is
  // appended or the journal is read.
  void SetUp() override {
    store::setClock(&clock_);
    reports::setOutput(&output_);
    db_.create<store::esp>();
  }
  void TearDown() override {
    reports::setOutput(nullptr);
    store::setClock(nullptr);
    shell::setCurrentUser({}, {});
  }

  // User and moment are set first because appendAudit is given just the action. They stay set
  // afterwards, until the next call or TearDown.
  void append(const QString& ruser, const QString& rlogin, const QDateTime& moment,
              const QString& action) {
    shell::setCurrentUser(ruser, rlogin);
    clock_.set(moment);
    shell::appendAudit(db_, action);
  }

  QString printedText() {
    // A fatal assertion cannot be used in a function that returns a value, so the check is
    // followed by an early return that keeps the index below valid.
    EXPECT_EQ(output_.prints().size(), 1u);
    if (output_.prints().empty()) return {};
    EXPECT_EQ(output_.prints()[0].layout, "ESP");
    const QString pdf = folder_.file(QStringLiteral("esp.pdf"));
    reports::writePdf(output_.prints()[0].html, pdf);
    return testing_support::pdfText(pdf);
  }

  store::FixedClock clock_{QDateTime(QDate(2026, 1, 1), QTime(0, 0))};
  reports::PdfOutput output_;
  testing_support::TempFolder folder_;
  // Declared after the folder because it is opened on the folder's path; members are destroyed in
  // reverse order, so the database goes before its folder.
  store::Database db_{folder_.path(), {.syncToDisk = false}};
};

TEST_F(EspPrint, EveryRowInStoredOrderWithDateAndTime) {
  append("COMPTABLE", "ali", QDateTime(QDate(2026, 3, 5), QTime(9, 7, 45)),
         "Facture d'achat N°: 7");
  // Stored after, dated before: the print keeps the stored order.
  append("ADMINISTRATEUR", "admin", QDateTime(QDate(2025, 12, 31), QTime(23, 59, 1)),
         "Ajout client :GARAGE ATLAS");
  append("VENDEUR", "karim", QDateTime(QDate(2026, 3, 5), QTime(14, 30, 0)), "Bon de vente N° :12");

  shell::printAuditJournal(db_);
  const QString text = printedText();

  const QStringList expected = {
      "05/03/2026 09:07", "COMPTABLE",      "ali",   "Facture d'achat N°: 7",
      "31/12/2025 23:59", "ADMINISTRATEUR", "admin", "Ajout client :GARAGE ATLAS",
      "05/03/2026 14:30", "VENDEUR",        "karim", "Bon de vente N° :12"};
  // Each search starts after the previous match, so a piece found earlier in the text does not
  // count. This matters for dates that could otherwise match another row, and it proves order as
  // well as presence.
  qsizetype at = 0;
  for (const QString& piece : expected) {
    const qsizetype found = text.indexOf(piece, at);
    ASSERT_GE(found, 0) << piece.toStdString() << " missing or out of order in:\n"
                        << text.toStdString();
    at = found + piece.size();
  }
  EXPECT_TRUE(text.contains("Page 1 / 1"));
}

TEST_F(EspPrint, EmptyJournalPrintsTheLayoutWithNoRows) {
  shell::printAuditJournal(db_);
  const QString text = printedText();
  EXPECT_TRUE(text.contains("Aucune opération")) << text.toStdString();
  EXPECT_TRUE(text.contains("Date"));
}

TEST_F(EspPrint, RowsAreEveryRowInStoredOrder) {
  const QDateTime moment(QDate(2026, 3, 5), QTime(9, 7, 45, 678));
  // The first row has both the later date and the later letter, so sorting by either would swap
  // the two rows and fail the test.
  append("COMPTABLE", "ali", moment, QStringLiteral("Z dernier alphabétiquement"));
  // An earlier date stored later: no sort.
  append("COMPTABLE", "ali", moment.addDays(-40), QStringLiteral("A premier alphabétiquement"));

  const reports::Rows rows = shell::auditJournalRows(db_);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].value("action"), "Z dernier alphabétiquement");
  EXPECT_EQ(rows[0].value("date"), "05/03/2026 09:07");
  EXPECT_EQ(rows[0].value("user"), "COMPTABLE");
  EXPECT_EQ(rows[0].value("login"), "ali");
  EXPECT_EQ(rows[1].value("action"), "A premier alphabétiquement");
  // Forty days before 5 March 2026: 5 days reach 28 February, 28 more reach 31 January, and the
  // last 7 give 24 January. The seconds are cut off, not rounded.
  EXPECT_EQ(rows[1].value("date"), "24/01/2026 09:07");
}

}  // namespace
