/*
 * Turns the member pointers of a `Person` and the texts of a `PersonTexts` into the `Description`
 * a window runs on, once for both kinds of person. The box names in `boxes` tie the parts
 * together: the box list, the chain, the editable list and the entry-to-row conversion use the
 * same names. The chain tests the number early, and the storing callbacks end in the functions of
 * `people.h`, which work inside a store write.
 */
#pragma once

#include "reference/master_frame.h"
#include "reference/member_binding.h"
#include "reference/people.h"
#include "ui/environment.h"

// The description of the employees and representatives windows. Their box names are their
// row's field names, so the row's schema converts the entry.
namespace reference {

// The window's texts and its six box names.
struct PersonTexts {
  QString name, caption, listLabel, cinLabel, notFound, question;
  // Read by position, so all six names must be present in this order.
  QStringList boxes;  // cin, nom, prenom, adr, tel, sal
  After afterNo = After::Clear;
};

template <class Row>
Description personWindow(const Person<Row>& p, const PersonTexts& t) {
  const QStringList& b = t.boxes;
  Description d;
  d.name = t.name;
  d.caption = t.caption;
  d.listLabel = t.listLabel;
  d.keyHeading = QStringLiteral("CIN");
  d.nameHeading = QStringLiteral("NOM");
  d.boxes = {
      {.name = b[0], .label = t.cinLabel, .width = 20},
      {.name = b[1], .label = QStringLiteral("Nom..................................")},
      {.name = b[2], .label = QStringLiteral("Prénom....................................")},
      {.name = b[3], .label = QStringLiteral("Adresse..............................")},
      {.name = b[4],
       .label = QStringLiteral("N° Tél..................................."),
       .width = 20},
      {.name = b[5],
       .label = QStringLiteral("Salaire......................"),
       .kind = Box::Kind::Number,
       .digits = 5,
       .decimals = 2,
       .suffix = QStringLiteral("DHS")},
  };
  // The order of entry differs from the order of `boxes`: telephone (4) comes before address (3),
  // then salary (5) opens the validation button. The callbacks copy `p` and `b` because they run
  // after this function has returned.
  d.chain = {
      {.box = b[0],
       .test = [p, b](Mode mode, const Entry& e, const Loaded&) -> Verdict {
         // Only a new person can meet a number in use. `storePerson` repeats the test inside its
         // write, since the number may be taken meanwhile.
         if (mode == Mode::New && personTaken(ui::data(), p, e.value(b[0]))) {
           return keyRefusal(QStringLiteral("Information"), p.taken);
         }
         return std::nullopt;
       },
       .enables = {b[1]}},
      {.box = b[1], .enables = {b[2]}},
      {.box = b[2], .enables = {b[4]}},
      {.box = b[4], .enables = {b[3]}},
      {.box = b[3], .enables = {b[5]}},
      {.box = b[5], .enables = {kValider}},
  };
  // `b[0]` is left out, which keeps the number fixed once the person exists.
  d.editable = {b[1], b[2], b[3], b[4], b[5]};
  d.notFound = t.notFound;
  d.list = listOf(p.cin, p.nom);
  d.load = loadByKey(p.cin);
  d.storeNew = [p](const Entry& e) { return storePerson(ui::data(), p, rowOf<Row>(e)); };
  // The row is found by the loaded key, not by the number box.
  d.storeChange = [p](const Entry& e, const Loaded& loaded) {
    return changePerson(ui::data(), p, loaded.row.key, rowOf<Row>(e));
  };
  d.remove = [p](const Loaded& loaded) { return deletePerson(ui::data(), p, loaded.row.key); };
  d.deletion = {.question = t.question, .afterNo = t.afterNo};
  return d;
}

}  // namespace reference
