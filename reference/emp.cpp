#include "reference/emp.h"

#include "reference/person_window.h"

namespace reference {

EmpWindow::EmpWindow(QWidget* parent)
    : MasterFrame(
          personWindow(
              employee(),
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
