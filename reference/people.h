#pragma once

#include <optional>

#include "reference/outcome.h"
#include "reference/table_help.h"
#include "store/database.h"
#include "store/decimal.h"
#include "store/tables.h"
#include "store/text.h"

// Employees and representatives are twins: rows of the same shape: an
// identity-card number (the key, fixed after creation), surname, first name, address,
// telephone and monthly salary.
namespace reference {

template <class Row>
struct Person {
  QString Row::*cin;
  QString Row::*nom;
  QString Row::*prenom;
  QString Row::*adr;
  QString Row::*tel;
  store::Decimal Row::*sal;
  QString taken;  // the message for a number in use
  // What refuses the deletion of a person, checked inside the write; none: never refused.
  Verdict (*deletionTest)(store::Database& db, const QString& cin) = nullptr;
};

template <class Row>
bool personTaken(store::Database& db, const Person<Row>& p, const QString& cin) {
  return db.open<Row>()
      .locate(store::where(p.cin, store::Compare::EqualIgnoringCase, cin))
      .has_value();
}

template <class Row>
Verdict storePerson(store::Database& db, const Person<Row>& p, const Row& person) {
  // A blank number is refused only while a row holds a blank one (the test below).
  return db.write([&]() -> Verdict {
    if (personTaken(db, p, person.*p.cin))
      return keyRefusal(QStringLiteral("Information"), p.taken);
    Row row = person;
    row.*p.cin = store::trimmedUpper(person.*p.cin);
    row.*p.nom = store::trimmedUpper(person.*p.nom);
    row.*p.prenom = store::trimmedUpper(person.*p.prenom);
    db.open<Row>().append(row);
    return std::nullopt;
  });
}

template <class Row>
Verdict changePerson(store::Database& db, const Person<Row>& p, const QString& cin,
                     const Row& edited) {
  return db.write([&]() -> Verdict {
    const QString key = cin.trimmed();
    db.open<Row>().replaceWhere(store::where(p.cin, store::Compare::EqualTrimmed, key),
                                [&](Row& r) {
                                  r.*p.nom = store::trimmedUpper(edited.*p.nom);
                                  r.*p.prenom = store::trimmedUpper(edited.*p.prenom);
                                  r.*p.adr = edited.*p.adr;
                                  r.*p.tel = edited.*p.tel;
                                  r.*p.sal = edited.*p.sal;
                                });
    return std::nullopt;
  });
}

// Refused only by the person's deletion test; the person's pay rows stay.
template <class Row>
Verdict deletePerson(store::Database& db, const Person<Row>& p, const QString& cin) {
  return db.write([&]() -> Verdict {
    if (p.deletionTest) {
      if (auto refused = p.deletionTest(db, cin)) return refused;
    }
    db.open<Row>().deleteWhere(store::where(p.cin, cin));
    return std::nullopt;
  });
}

// The employees and the representatives.
const Person<store::emp>& employee();
const Person<store::rpr>& representative();

// Append the person: number, surname and first name trimmed and upper-cased, the rest as
// typed. Refuse a number in use (compared trimmed and upper-cased), a blank one included.
Verdict storeEmp(store::Database& db, const store::emp& person);
Verdict storeRpr(store::Database& db, const store::rpr& person);
// Give every row whose trimmed number is `cin` trimmed the edited names, address, telephone
// and salary; the number itself never changes.
Verdict changeEmp(store::Database& db, const QString& cin, const store::emp& edited);
Verdict changeRpr(store::Database& db, const QString& cin, const store::rpr& edited);
// Delete every row with the number, the pay rows staying. An employee is always deleted; a
// representative who still has a pending voucher (kind 4, not exploited) is not, since his
// vouchers could then never be validated or invoiced.
Verdict deleteEmp(store::Database& db, const QString& cin);
Verdict deleteRpr(store::Database& db, const QString& cin);

}  // namespace reference
