#include "reference/emp.h"

#include "reference/person.h"

namespace reference {

namespace {

const Person<store::emp>& person() {
  static const Person<store::emp> p{"emp",
                                   &store::emp::cin_emp,
                                   &store::emp::nom_emp,
                                   &store::emp::prenom_emp,
                                   &store::emp::adr_emp,
                                   &store::emp::tel_emp,
                                   &store::emp::sal_emp,
                                   QStringLiteral("Employé déja saisie")};
  return p;
}

}  // namespace

Verdict storeEmp(store::Database& db, const store::emp& row) { return storePerson(db, person(), row); }

Verdict changeEmp(store::Database& db, const QString& cin, const store::emp& edited) {
  return changePerson(db, person(), cin, edited);
}

Verdict deleteEmp(store::Database& db, const QString& cin) { return deletePerson(db, person(), cin); }

EmpWindow::EmpWindow(QWidget* parent)
    : MasterFrame(personWindow(person(),
                               {.name = QStringLiteral("emp"),
                                .caption = QStringLiteral("Employés"),
                                .listLabel = QStringLiteral("Liste_Employés"),
                                .cinLabel = QStringLiteral("CIN Employé......................"),
                                .notFound = QStringLiteral("Employé Introuvable"),
                                .question = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CET EMPLOYE  ?"),
                                .boxes = {"cin_emp", "nom_emp", "prenom_emp", "adr_emp", "tel_emp", "sal_emp"},
                                .afterNo = After::Clear}),
                  parent) {}

}  // namespace reference
