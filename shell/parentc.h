#pragma once

#include "shell/main_window.h"

namespace shell {

// The seller's main window `parentc`: five large buttons, "VENTE", "RETOUR", "VENTE_CLIENT",
// "RECHERCHE" and "QUITTER". A button whose window is not registered is disabled.
class ParentcWindow : public MainWindow {
 public:
  ParentcWindow();

  // "VESTRAN ORBILAN", 51 blanks, then "<<< Utilisateur Courant: ", the login trimmed, " >>>".
  static QString captionFor(const QString& rlogin);
};

}  // namespace shell
