/*
 * Registers the application's frame: the two main windows, the look-up chooser, the account
 * windows, the audit print and the data reset. The main windows go in through mainWindow and the
 * others through modalWindow, and that choice of helper is what separates the two kinds of entry.
 */
#include "app/windows.h"

#include "shell/chusr.h"
#include "shell/crtl.h"
#include "shell/cusr.h"
#include "shell/dptvnt.h"
#include "shell/init.h"
#include "shell/parent.h"
#include "shell/parentc.h"
#include "shell/rech.h"

namespace app {

// A window that must stay open beside others belongs with mainWindow; registering it with
// modalWindow would make it a dialog-like window instead.
void registerShellWindows(shell::WindowRegistry& registry) {
  using shell::mainWindow;
  using shell::modalWindow;
  // The administrator and accountant share this one, while a seller gets parentc, so a new command
  // may need a place in both.
  registry.add(
      QStringLiteral("parent"),
      mainWindow<shell::ParentWindow>(
          QStringLiteral("Utilisateur Courant: "),
          QStringLiteral("Main window of the administrator and accountant, with the menus")));
  registry.add(QStringLiteral("parentc"),
               mainWindow<shell::ParentcWindow>(
                   QStringLiteral("VESTRAN ORBILAN"),
                   QStringLiteral("Main window of a seller: big buttons for the counter windows")));
  // Leads on to the part look-ups, which are registered with the purchasing windows.
  registry.add(
      QStringLiteral("rech"),
      modalWindow<shell::RechWindow>(QStringLiteral("Option de recherche"),
                                     QStringLiteral("Chooser between the part look-up windows")));
  registry.add(QStringLiteral("crtl"),
               modalWindow<shell::Crtl>(QStringLiteral("CONTROL"),
                                        QStringLiteral("Print of the audit journal")));
  registry.add(QStringLiteral("cusr"),
               modalWindow<shell::CusrWindow>(QStringLiteral("Création_utilisateur"),
                                              QStringLiteral("Creation of a user account")));
  registry.add(QStringLiteral("chusr"),
               modalWindow<shell::ChusrWindow>(QStringLiteral("Changement mot de passe"),
                                               QStringLiteral("Change of a user's password")));
  registry.add(
      QStringLiteral("dptvnt"),
      modalWindow<shell::DptvntWindow>(QStringLiteral("Changement Dépôt Vendeur"),
                                       QStringLiteral("Change of the depot a seller sells from")));
  // Wipes the data tables but keeps the user accounts, so people can still log in after a reset.
  registry.add(QStringLiteral("init"),
               modalWindow<shell::InitWindow>(
                   QStringLiteral("Crédits clients"),
                   QStringLiteral("Data reset: empties every data table but the user accounts")));
}

}  // namespace app
