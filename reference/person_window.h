#pragma once

#include "reference/master_frame.h"
#include "reference/people.h"
#include "ui/environment.h"

// The description of the employees and representatives windows.
namespace reference {

// The window's texts and its six box names.
struct PersonTexts {
  QString name, caption, listLabel, cinLabel, notFound, question;
  QStringList boxes;  // cin, nom, prenom, adr, tel, sal
  After afterNo = After::Clear;
};


template <class Row>
Description personWindow(const Person<Row>& p, const PersonTexts& t) {
  const QStringList& b = t.boxes;
  auto rowOf = [p, b](const Entry& e) {
    Row r;
    r.*p.cin = e.value(b[0]);
    r.*p.nom = e.value(b[1]);
    r.*p.prenom = e.value(b[2]);
    r.*p.adr = e.value(b[3]);
    r.*p.tel = e.value(b[4]);
    r.*p.sal = store::Decimal::parse(e.value(b[5])).value_or(store::Decimal());
    return r;
  };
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
      {.name = b[4], .label = QStringLiteral("N° Tél..................................."), .width = 20},
      {.name = b[5], .label = QStringLiteral("Salaire......................"),
       .kind = Box::Kind::Number, .digits = 5, .decimals = 2, .suffix = QStringLiteral("DHS")},
  };
  d.chain = {
      {.box = b[0],
       .test = [p, b](Mode mode, const Entry& e, const Loaded&) -> Verdict {
         if (mode == Mode::New && personTaken(ui::data(), p, e.value(b[0]))) {
           return keyRefusal(QStringLiteral("Information"), p.taken);
         }
         return std::nullopt;
       },
       .needsValue = true,
       .enables = {b[1]}},
      {.box = b[1], .enables = {b[2]}},
      {.box = b[2], .enables = {b[4]}},
      {.box = b[4], .enables = {b[3]}},
      {.box = b[3], .enables = {b[5]}},
      {.box = b[5], .enables = {kValider}},
  };
  d.editable = {b[1], b[2], b[3], b[4], b[5]};
  d.notFound = t.notFound;
  d.list = [p] {
    std::vector<ListRow> rows;
    ui::data().open<Row>().forEach({}, [&](qint64 i, const Row& r) {
      rows.push_back({r.*p.cin, r.*p.nom, i});
      return true;
    });
    return rows;
  };
  d.load = [p, b](const ListRow& row) -> std::optional<Entry> {
    const auto found = ui::data().open<Row>().locate(store::where(p.cin, row.key));
    if (!found) return std::nullopt;
    return Entry{{b[0], (*found).*p.cin}, {b[1], (*found).*p.nom}, {b[2], (*found).*p.prenom},
                 {b[3], (*found).*p.adr}, {b[4], (*found).*p.tel},
                 {b[5], ((*found).*p.sal).toString(2)}};
  };
  d.storeNew = [p, rowOf](const Entry& e) { return storePerson(ui::data(), p, rowOf(e)); };
  d.storeChange = [p, rowOf](const Entry& e, const Loaded& loaded) {
    return changePerson(ui::data(), p, loaded.row.key, rowOf(e));
  };
  d.remove = [p](const Loaded& loaded) { return deletePerson(ui::data(), p, loaded.row.key); };
  d.deletion = {.question = t.question, .afterNo = t.afterNo};
  return d;
}

}  // namespace reference
