/*
 * Supplies the texts and box names of the representatives window; the behaviour comes from
 * `personWindow` and `MasterFrame`.
 */
#include "reference/rpr.h"

#include "reference/person_window.h"

namespace reference {

// The box names follow the order number, surname, first name, address, telephone, salary.
// `StayLoaded` replaces the default `Clear` for a declined deletion.
RprWindow::RprWindow(QWidget* parent)
    : MasterFrame(
          personWindow(
              representative(),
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
