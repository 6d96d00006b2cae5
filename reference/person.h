#pragma once

#include <optional>

#include "reference/master_frame.h"
#include "reference/outcome.h"
#include "reference/table_help.h"
#include "store/database.h"
#include "store/decimal.h"
#include "store/text.h"

// The employees and representatives windows are twins over rows of the same shape: an
// identity-card number (the key, fixed after creation), surname, first name, address,
// telephone and monthly salary.
namespace reference {

template <class Row>
struct Person {
  const char* table;
  QString Row::*cin;
  QString Row::*nom;
  QString Row::*prenom;
  QString Row::*adr;
  QString Row::*tel;
  store::Decimal Row::*sal;
  QString taken;  // the message for a number in use
};

template <class Row>
bool personTaken(store::Database& db, const Person<Row>& p, const QString& cin) {
  return tableOf<Row>(db, p.table)
      .locate(store::where(p.cin, store::Compare::EqualIgnoringCase, cin))
      .has_value();
}

template <class Row>
Verdict storePerson(store::Database& db, const Person<Row>& p, const Row& person) {
  // A blank number is refused only while a row holds a blank one (the test below).
  return db.write([&]() -> Verdict {
    if (personTaken(db, p, person.*p.cin)) return keyRefusal(QStringLiteral("Information"), p.taken);
    Row row = person;
    row.*p.cin = store::trimmedUpper(person.*p.cin);
    row.*p.nom = store::trimmedUpper(person.*p.nom);
    row.*p.prenom = store::trimmedUpper(person.*p.prenom);
    tableOf<Row>(db, p.table).append(row);
    return std::nullopt;
  });
}

template <class Row>
Verdict changePerson(store::Database& db, const Person<Row>& p, const QString& cin, const Row& edited) {
  return db.write([&]() -> Verdict {
    const QString key = cin.trimmed();
    tableOf<Row>(db, p.table).replaceWhere(
        store::matching<Row>([&](const Row& r) { return (r.*p.cin).trimmed() == key; }),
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

// Never refused: the person's pay rows stay.
template <class Row>
Verdict deletePerson(store::Database& db, const Person<Row>& p, const QString& cin) {
  return db.write([&]() -> Verdict {
    tableOf<Row>(db, p.table).deleteWhere(store::where(p.cin, cin));
    return std::nullopt;
  });
}

// The window's texts and its six box names.
struct PersonTexts {
  QString name, caption, listLabel, cinLabel, notFound, question;
  QStringList boxes;  // cin, nom, prenom, adr, tel, sal
  After afterNo = After::Clear;
};

template <class Row>
Description personWindow(const Person<Row>& p, const PersonTexts& t);

}  // namespace reference

#include "reference/person_window.h"
