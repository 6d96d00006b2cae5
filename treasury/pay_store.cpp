/*
 * Records what staff are owed and paid, in one ledger for employees and another for
 * representatives. Salaries go in as money in, absences and payments as money out, and the balance
 * owed is the difference. The store functions run inside storing(), with their own checks placed
 * ahead of the first write. A month's salary must be entered before an absence in it, and a
 * payment is limited by the balance and also posted to the cash book.
 */
#include "treasury/pay_store.h"

#include "store/clock.h"
#include "store/code_key.h"
#include "store/filter.h"
#include "store/kept_rows.h"
#include "store/text.h"

namespace treasury {

namespace {

std::optional<Person> personByCin(store::Database& db, Staff staff, const QString& cin) {
  // Stops a blank identifier from matching a staff row that was itself stored with a blank one.
  if (cin.trimmed().isEmpty()) return std::nullopt;
  if (staff == Staff::Employee) {
    const auto e = db.open<store::emp>().locate(store::where(&store::emp::cin_emp, cin));
    if (!e) return std::nullopt;
    return Person{e->cin_emp, e->nom_emp, e->sal_emp};
  }
  const auto r = db.open<store::rpr>().locate(store::where(&store::rpr::cin_rpr, cin));
  if (!r) return std::nullopt;
  return Person{r->cin_rpr, r->nom_rpr, r->sal_rpr};
}

// Returns the person as stored, and callers write that cin to the ledger rather than the typed
// one. The last line relies on refuse() not returning, since person would be empty there.
Person requirePerson(store::Database& db, Staff staff, const QString& cin) {
  const auto person = personByCin(db, staff, cin);
  if (!person) {
    refuse(store::kWarningTitle, staff == Staff::Employee
                                     ? QStringLiteral("Choisissez l'employé.")
                                     : QStringLiteral("Choisissez le représentant."));
  }
  return *person;
}

// monthNumber() gives 0 for a name it does not know. Years 1000 to 9999 pass.
void requireMonthAndYear(const QString& month, qint64 year) {
  refuseIf(monthNumber(month) == 0, QStringLiteral("Choisissez le mois."));
  refuseIf(year < 1000 || year > 9999, QStringLiteral("Année non valide"));
}

QString monthText(const QString& month, qint64 year) {
  return month.trimmed() + u'/' + QString::number(year);
}

// Rows with any other operation count on neither side. With 3000 in, then 100 and 2000 out, the
// result is 900; it goes below 0 when more went out than came in.
template <class Row>
store::Decimal owedOn(const store::Table<Row>& ledger, QString Row::*person, const QString& cin) {
  const auto of = store::where(person, cin);
  return ledger.sum(&Row::mont, of && store::where(&Row::op, store::kMoneyIn)) -
         ledger.sum(&Row::mont, of && store::where(&Row::op, store::kMoneyOut));
}

}  // namespace

// Rows with a blank identifier are listed as well, although requirePerson() refuses them once
// chosen.
std::vector<Person> staffRows(store::Database& db, Staff staff) {
  std::vector<Person> people;
  if (staff == Staff::Employee) {
    db.open<store::emp>().forEach({}, [&](qint64, const store::emp& e) {
      people.push_back({e.cin_emp, e.nom_emp, e.sal_emp});
      return true;
    });
  } else {
    db.open<store::rpr>().forEach({}, [&](qint64, const store::rpr& r) {
      people.push_back({r.cin_rpr, r.nom_rpr, r.sal_rpr});
      return true;
    });
  }
  return people;
}

// The current month counts as due from its first day. If today is in March 2025, month 3 of 2025
// and month 12 of 2024 are due, month 4 of 2025 is not.
bool monthDue(int month, qint64 year) {
  const QDate today = store::today();
  return year < today.year() || (year == today.year() && month <= today.month());
}

// Looks in the employees' ledger only. The test on the operation matters because absence and
// payment rows carry a month and year too, and must not pass for the salary entry.
bool monthTaken(store::Database& db, const QString& cin, const QString& month, qint64 year) {
  return db.open<store::payemp>()
      .locate(store::where(&store::payemp::cin_emp, cin) &&
              store::where(&store::payemp::mois, month.trimmed()) &&
              store::where(&store::payemp::an, year) &&
              store::where(&store::payemp::op, store::kMoneyIn))
      .has_value();
}

store::Verdict storePresence(store::Database& db, Staff staff, const QString& cin,
                             const QString& month, qint64 year) {
  return storing(db, [&] {
    requireMonthAndYear(month, year);
    const Person person = requirePerson(db, staff, cin);
    refuseIf(person.salary <= 0, QStringLiteral("Le salaire mensuel doit être positif."));
    const bool employee = staff == Staff::Employee;
    // Only employees are held to months already begun; a representative's salary can be entered
    // ahead.
    refuseIf(employee && !monthDue(monthNumber(month), year), kMonthNotDue);
    const QString name = month.trimmed();
    const QString label = QStringLiteral("Solde Mois: ") + monthText(month, year);
    if (employee) {
      auto ledger = db.open<store::payemp>();
      refuseIf(monthTaken(db, person.cin, name, year), kPresenceTaken);
      ledger.append(
          {person.cin, store::today(), store::kMoneyIn, person.salary, label, year, name});
    } else {
      auto ledger = db.open<store::payrpr>();
      // The same test as monthTaken(), written out here because that function reads the employees'
      // ledger.
      refuseIf(ledger
                   .locate(store::where(&store::payrpr::cin_rpr, person.cin) &&
                           store::where(&store::payrpr::mois, name) &&
                           store::where(&store::payrpr::an, year) &&
                           store::where(&store::payrpr::op, store::kMoneyIn))
                   .has_value(),
               kPresenceTaken);
      ledger.append(
          {person.cin, store::today(), store::kMoneyIn, person.salary, label, year, name});
    }
    audit(db, (employee ? QStringLiteral("Présence employé : ")
                        : QStringLiteral("Présence representant : ")) +
                  person.name.trimmed() + QStringLiteral(" Mois: ") + monthText(month, year));
  });
}

// Absences are recognised by the start of their label, since payments are money out as well and
// may bear the same date. The label written by storeAbsence() must keep beginning with "Absence",
// or a day could be entered twice.
bool absenceEntered(store::Database& db, const QString& cin, const QDate& day) {
  return db.open<store::payemp>()
      .locate(store::where(&store::payemp::cin_emp, cin) &&
              store::where(&store::payemp::date, day) &&
              store::matching<store::payemp>(
                  [](const store::payemp& p) { return p.lib.startsWith(u"Absence"); }))
      .has_value();
}

// A month counts as 30 days whatever its length, and a half day as a sixtieth. A salary of 3000
// gives 100.00 for a whole day and 50.00 for a half.
store::Decimal absenceDeduction(const store::Decimal& salary, bool halfDay) {
  return salary.divided(store::Decimal(halfDay ? 60 : 30), 2);
}

store::Verdict storeAbsence(store::Database& db, const Absence& a) {
  return storing(db, [&] {
    const bool half = a.kind == kHalfDay;
    refuseIf(!half && a.kind != kWholeDay, QStringLiteral("Choisissez le type d'absence."));
    requireMonthAndYear(a.month, a.year);
    const Person person = requirePerson(db, Staff::Employee, a.cin);
    const QString month = a.month.trimmed();
    // The deduction is taken from a salary already entered, so the month's money-in row must exist
    // first.
    if (!monthTaken(db, person.cin, month, a.year)) refuse(kAttention, kMonthNotTaken);
    // Validity is tested along with month and year so that the day belongs to the month the row is
    // filed under: 31 January is refused for "FEVRIER".
    if (!a.day.isValid() || a.day.month() != monthNumber(month) || a.day.year() != a.year) {
      refuse(kAttention, kDayOutsideMonth);
    }
    // One absence per date, of either kind: a second half day on the same date is refused.
    if (absenceEntered(db, person.cin, a.day)) refuse(kAttention, kDayTaken);
    auto ledger = db.open<store::payemp>();
    const store::Decimal deduction = absenceDeduction(person.salary, half);
    // Catches a salary of 0, and one so small that its share comes to 0.00, such as 0.10 over 30
    // days.
    refuseIf(deduction <= 0, kBadAmount);
    ledger.append(
        {person.cin, a.day, store::kMoneyOut, deduction,
         QStringLiteral("Absence du: ") + store::dateText(a.day) + u' ' + a.remark.trimmed(),
         a.year, month});
    audit(db, QStringLiteral("Absence : ") + person.name.trimmed());
  });
}

store::Decimal balanceOwed(store::Database& db, Staff staff, const QString& cin) {
  if (staff == Staff::Employee)
    return owedOn(db.open<store::payemp>(), &store::payemp::cin_emp, cin);
  return owedOn(db.open<store::payrpr>(), &store::payrpr::cin_rpr, cin);
}

// Checks the amount's form, the person, the balance and the account's funds in that order, then
// writes the cash-book entry, the ledger row and the audit line.
store::Verdict storeStaffPayment(store::Database& db, const StaffPayment& p) {
  return storing(db, [&] {
    const bool employee = p.staff == Staff::Employee;
    if (employee) {
      // The amount is checked against the field of the ledger it will be written to, hence one
      // call per kind of staff.
      requireAmount(p.amount, &store::payemp::mont, QStringLiteral("Montant non valide"));
    } else {
      requireAmount(p.amount, &store::payrpr::mont, QStringLiteral("Montant non valide"));
    }
    if (employee) requireMonthAndYear(p.month, p.year);
    const Person person = requirePerson(db, p.staff, p.cin);
    // The limit is the whole balance, not that of the month named: with 900 owed, 900 passes and
    // 900.01 is refused.
    refuseIf(p.amount > balanceOwed(db, p.staff, person.cin), QStringLiteral("Montant non valide"));
    const store::cpt account = requireAccount(db.open<store::cpt>(), p.account);
    requireFunds(db.open<store::reg>(), account.id_cpt, p.amount, store::FundsMessage::Account);
    const QString name = person.name.trimmed();
    if (employee) {
      post(db, store::kMoneyOut, p.amount, account.id_cpt,
           QStringLiteral("paiement employé: ") + name, store::Numbering::LastRow);
      // Month and year are only recorded here; being money out, the row does not make monthTaken()
      // true.
      db.open<store::payemp>().append({person.cin, store::today(), store::kMoneyOut, p.amount,
                                       p.remark, p.year, p.month.trimmed()});
      audit(db, QStringLiteral("Paiement employé : ") + name);
    } else {
      post(db, store::kMoneyOut, p.amount, account.id_cpt,
           QStringLiteral("paiement représentant: ") + name, store::Numbering::LastRow);
      // Representatives are paid without a month, so year 0 and an empty month are stored; p.month
      // and p.year are ignored.
      db.open<store::payrpr>().append(
          {person.cin, store::today(), store::kMoneyOut, p.amount,
           QStringLiteral("paiement représentant: ") + p.remark.trimmed(), 0, QString()});
      audit(db, QStringLiteral("Payé représentant : ") + name);
    }
  });
}

namespace {

// The rows of one person, in table order: reached through the kept map of the ledger by person
// (trimmed, case ignored), then held to the same person as typed (trailing blanks ignored).
template <class Row, class Line>
std::vector<PayLine> rowsOf(const store::Table<Row>& ledger, QString Row::*person,
                            const QString& cin, Line&& line) {
  std::vector<PayLine> lines;
  const auto key = store::codeKey(cin);
  // An identifier that yields no key gives an empty statement.
  if (!key) return lines;
  store::forEachKept(ledger, person, store::RowKey::Code, {*key}, [&](qint64, const char* record) {
    const Row r = ledger.decoded(record);
    // The key is looser than the identifier, so a row reached through it may belong to someone
    // else and is dropped here.
    if (store::same(r.*person, cin)) lines.push_back(line(r));
    return true;
  });
  return lines;
}

}  // namespace

// Both ledgers come out in one shape, the text taken from lib for employees and obs for
// representatives. Amounts carry no sign of their own: the operation tells money in from money
// out.
std::vector<PayLine> payStatement(store::Database& db, Staff staff, const QString& cin) {
  if (staff == Staff::Employee) {
    return rowsOf(db.open<store::payemp>(), &store::payemp::cin_emp, cin,
                  [](const store::payemp& r) {
                    return PayLine{r.date, r.op, r.lib, r.mont};
                  });
  }
  return rowsOf(db.open<store::payrpr>(), &store::payrpr::cin_rpr, cin, [](const store::payrpr& r) {
    return PayLine{r.date, r.op, r.obs, r.mont};
  });
}

}  // namespace treasury
