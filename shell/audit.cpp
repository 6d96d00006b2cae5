/*
 * Builds journal rows from the current user and the store clock and appends them to `esp`; the
 * form taking a number turns it into text and passes through the plain one.
 */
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
  // Leaving out the milliseconds argument sets them to 0, so 10:15:30.840 is stored as 10:15:30.
  moment.setTime(QTime(time.hour(), time.minute(), time.second()));
  return store::esp{currentUser().ruser, currentUser().rlogin, moment, action};
}

void appendAudit(store::Database& db, const QString& action) {
  const store::esp row = auditRow(action);
  db.write([&] { db.open<store::esp>().append(row); });
}

void appendAudit(store::Database& db, const QString& prefix, const store::Decimal& number) {
  appendAudit(db, prefix + auditNumber(number));
}

}  // namespace shell
