/*
 * Copies the journal rows into named text fields and hands the list to the report layout "ESP".
 */
#include "shell/audit_print.h"

#include "store/database.h"
#include "store/tables.h"

namespace shell {

reports::Rows auditJournalRows(store::Database& db) {
  reports::Rows rows;
  db.open<store::esp>().forEach({}, [&](qint64, const store::esp& row) {
    rows.push_back({{QStringLiteral("user"), row.user},
                    {QStringLiteral("login"), row.login},
                    {QStringLiteral("date"), reports::dateTimeText(row.date)},
                    {QStringLiteral("action"), row.action}});
    // Keeps the walk going to the last row; an empty journal gives an empty list, which is still
    // passed to the print.
    return true;
  });
  return rows;
}

void printAuditJournal(store::Database& db, QWidget* parent) {
  reports::print(QStringLiteral("ESP"), auditJournalRows(db), {}, parent);
}

}  // namespace shell
