#pragma once

#include "reports/report.h"

class QWidget;

namespace store {
class Database;
}

// The print of the audit journal `esp`.
namespace shell {

// The journal as the layout "ESP" receives it: every row in stored order, fields `user`,
// `login`, `date` (dd/mm/yyyy hh:mm) and `action`.
reports::Rows auditJournalRows(store::Database& db);
// Prints the whole journal with the layout "ESP": preview, then the printer-choice dialog.
void printAuditJournal(store::Database& db, QWidget* parent = nullptr);

}  // namespace shell
