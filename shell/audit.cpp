#include "shell/audit.h"

#include <QTime>

#include "shell/current_user.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/text.h"

namespace shell {

QString auditNumber(const store::Decimal& number) { return store::wholeNumberText(number); }

QString auditName(QStringView name) { return name.trimmed().toString(); }

store::esp auditRow(const QString& action) {
  QDateTime moment = store::now();
  const QTime time = moment.time();
  moment.setTime(QTime(time.hour(), time.minute(), time.second()));
  return store::esp{currentUser().ruser, currentUser().rlogin, moment, action};
}

void appendAudit(store::Database& db, const QString& action) {
  const store::esp row = auditRow(action);
  db.write([&] { db.open<store::esp>(QStringLiteral("esp")).append(row); });
}

void appendAudit(store::Database& db, const QString& prefix, const store::Decimal& number) {
  appendAudit(db, prefix + auditNumber(number));
}

reports::Rows auditJournalRows(store::Database& db) {
  reports::Rows rows;
  db.open<store::esp>(QStringLiteral("esp")).forEach({}, [&](qint64, const store::esp& row) {
    rows.push_back({{QStringLiteral("user"), row.user},
                    {QStringLiteral("login"), row.login},
                    {QStringLiteral("date"), reports::dateTimeText(row.date)},
                    {QStringLiteral("action"), row.action}});
    return true;
  });
  return rows;
}

void printAuditJournal(store::Database& db, QWidget* parent) {
  reports::print(QStringLiteral("ESP"), auditJournalRows(db), {}, parent);
}

}  // namespace shell
