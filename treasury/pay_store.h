#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "treasury/postings.h"

// Staff pay: a month's salary credited by a presence, absences deducted from it, payments
// settling it. Employees keep their ledger in `payemp`, representatives in `payrpr`.
// Every amount given is checked against the field it goes into before anything is written
// (treasury::requireAmount): more decimals than the field, or more whole digits than it
// holds, is refused, never rounded or failed as a store error.
namespace treasury {

enum class Staff { Employee, Representative };

inline const QString kMonthNotDue = QStringLiteral("Mois non encors remboursable");
inline const QString kPresenceTaken = QStringLiteral("Présence déja validé");
inline const QString kMonthNotTaken = QStringLiteral("Mois non prise en charge");
inline const QString kDayOutsideMonth =
    QStringLiteral("choisissez une date du mois et l'année choisis");
inline const QString kDayTaken = QStringLiteral("Journée déja saisie");
inline const QString kWholeDay = QStringLiteral("JOURNEE");
inline const QString kHalfDay = QStringLiteral("1/2 JOURNEE");

// One employee or representative, as the person lists hold them.
struct Person {
  QString cin;
  QString name;
  store::Decimal salary;
};
// Every person of the master, table order: the row chosen in a list is the row used.
std::vector<Person> staffRows(store::Database& db, Staff staff);

// Whether an employee's month may be credited today: a year before this one, or this year up
// to the current month.
bool monthDue(int month, qint64 year);

// Inside one Database::write: the month's "ENTREE" of the person's salary in the master now,
// labelled "Solde Mois: " + month + "/" + year (`lib` of `payemp`, `obs` of `payrpr`), then the
// audit row "Présence employé : " / "Présence representant : " + name + " Mois: " + month +
// "/" + year. Refused: an unknown person or month, a year outside 1000-9999, a salary of 0 or
// less, an employee's month not yet due ("Mois non encors remboursable"), an "ENTREE" already
// there for that person, month and year ("Présence déja validé"); other rows of that month (a
// payment) do not block it.
store::Verdict storePresence(store::Database& db, Staff staff, const QString& cin,
                             const QString& month, qint64 year);

// Whether the employee's month has its "ENTREE".
bool monthTaken(store::Database& db, const QString& cin, const QString& month, qint64 year);

// Whether the employee has an absence row (a label beginning "Absence") on that day.
bool absenceEntered(store::Database& db, const QString& cin, const QDate& day);

// A day's deduction: the monthly salary / 30 for a whole day, / 60 for a half day, to the
// cent, half away from zero.
store::Decimal absenceDeduction(const store::Decimal& salary, bool halfDay);

struct Absence {
  QString cin;
  QString month;
  qint64 year = 0;
  QString kind;  // "JOURNEE" or "1/2 JOURNEE"
  QDate day;
  QString remark;
};

// Inside one Database::write: the `payemp` "SORTIE" of the deduction, dated the day of the
// absence, labelled "Absence du: " + day + " " + remark trimmed, then the audit row "Absence : "
// + name. Refused ("Attention"): the month without its "ENTREE" ("Mois non prise en charge"),
// a day outside the month and year, a day that has an absence row already ("Journée déja
// saisie"); and no kind chosen, a deduction of 0 or less.
store::Verdict storeAbsence(store::Database& db, const Absence& absence);

// "ENTREE" sum minus "SORTIE" sum of the person's ledger rows.
store::Decimal balanceOwed(store::Database& db, Staff staff, const QString& cin);

struct StaffPayment {
  Staff staff = Staff::Employee;
  QString cin;
  store::Decimal amount;
  QString account;  // name, any kind
  QString remark;
  QString month;  // employees only
  qint64 year = 0;
};

// Inside one Database::write: the cash-book "SORTIE" (last row + 1) "paiement employé: " /
// "paiement représentant: " + name, the ledger "SORTIE" (an employee's with the month, year and
// the remark as typed; a representative's `obs` "paiement représentant: " + remark trimmed),
// then the audit row "Paiement employé : " / "Payé représentant : " + name. Refused: an amount
// of 0 or less or above the balance owed now ("Montant non valide"), a missing account, an
// amount above the account's balance now, an employee's unknown month or a year outside
// 1000-9999.
store::Verdict storeStaffPayment(store::Database& db, const StaffPayment& payment);

// One ledger row of a person, as the statement prints it.
struct PayLine {
  QDate date;
  QString op;
  QString remark;  // `lib` or `obs`
  store::Decimal mont;
};
// The person's ledger rows, table order (read by the identity-card number alone).
std::vector<PayLine> payStatement(store::Database& db, Staff staff, const QString& cin);

}  // namespace treasury
