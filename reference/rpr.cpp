#include "reference/rpr.h"

#include "reference/person.h"

namespace reference {

namespace {

const Person<store::rpr>& person() {
  static const Person<store::rpr> p{"rpr",
                                   &store::rpr::cin_rpr,
                                   &store::rpr::nom_rpr,
                                   &store::rpr::prenom_rpr,
                                   &store::rpr::adr_rpr,
                                   &store::rpr::tel_rpr,
                                   &store::rpr::sal_rpr,
                                   QStringLiteral("Représentant déja saisie")};
  return p;
}

}  // namespace

Verdict storeRpr(store::Database& db, const store::rpr& row) { return storePerson(db, person(), row); }

Verdict changeRpr(store::Database& db, const QString& cin, const store::rpr& edited) {
  return changePerson(db, person(), cin, edited);
}

Verdict deleteRpr(store::Database& db, const QString& cin) { return deletePerson(db, person(), cin); }

RprWindow::RprWindow(QWidget* parent)
    : MasterFrame(personWindow(person(),
                               {.name = QStringLiteral("rpr"),
                                .caption = QStringLiteral("Représentants"),
                                .listLabel = QStringLiteral("Liste_Représentants"),
                                .cinLabel = QStringLiteral("CIN Représentant......................"),
                                .notFound = QStringLiteral("Représentant Introuvable"),
                                .question = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CE REPRESENTANT  ?"),
                                .boxes = {"cin_rpr", "nom_rpr", "prenom_rpr", "adr_rpr", "tel_rpr", "sal_rpr"},
                                .afterNo = After::StayLoaded}),
                  parent) {}

}  // namespace reference
