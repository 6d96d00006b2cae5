/*
 * Describes both menu bars as plain data, then turns that data into Qt menus. padsOf() assembles
 * the pads, buildMenuBar() makes a popup for each pad that has items, and fill() walks the items,
 * nesting where an item has items of its own and otherwise wiring an action by its command. The
 * window registry is asked while the bar is built, so windows must be registered before
 * buildMenuBar() runs or their entries stay disabled. The connections use the owner as context and
 * end with it.
 */
#include "shell/menu.h"

#include <vector>

#include <QMenu>
#include <QMenuBar>
#include <QProcess>

#include "shell/quit.h"
#include "shell/settings.h"
#include "shell/window_registry.h"
#include "store/text.h"
#include "ui/prompts.h"

namespace shell {

namespace {

// What a leaf item does when chosen. An item with Nothing gets an enabled entry that is connected
// to no handler.
enum class Command { Window, Nothing, Calculator, Help };

// A node of the menu tree. When `items` is not empty the node is a popup, and fill() then reads
// neither `window` nor `command`.
struct Item {
  QString prompt;
  QString window;
  Command command = Command::Window;
  // Item is still incomplete at this point; std::vector accepts that as a member since C++17.
  std::vector<Item> items;  // a nested popup
};

// Both strings are decoded as UTF-8, so the literals passed here must be compiled as UTF-8 or the
// accented prompts come out garbled.
Item win(const char* prompt, const char* window) {
  return {QString::fromUtf8(prompt), QString::fromUtf8(window), Command::Window, {}};
}
// Command::Window is only a filler here, since fill() looks at the items first. The list must not
// be empty: the node would then become a leaf with an empty window name.
Item sub(const char* prompt, std::vector<Item> items) {
  return {QString::fromUtf8(prompt), QString(), Command::Window, std::move(items)};
}
Item cmd(const char* prompt, Command command) {
  return {QString::fromUtf8(prompt), QString(), command, {}};
}

// A pad; its prompt carries its Alt key as '&'. No items: the pad itself quits.
struct Pad {
  QString prompt;
  std::vector<Item> items;
  // False leaves out the lines between the pad's own entries, as for Frais; popups nested in it
  // still get theirs.
  bool separators = true;
};

std::vector<Item> reportsPopup() {
  return {win("Stock", "rep"),
          sub("Crédits", {win("Fournisseurs", "repcrdfrn"), win("Clients", "repcrdcln")}),
          sub("Chèques", {win("Fournisseurs", "repchfrn"), win("Clients", "repchcln")})};
}

// The second string alone decides what opens: `immo` is reached as "Immobilisation" in one bar and
// "Immobilier" in the other. A prompt can be reworded freely, but a window name must match the
// registry.
std::vector<Item> firstPad(MenuBarKind kind) {
  std::vector<Item> items{win("Pièces", "art"),        win("Dépôts", "dpt"),
                          win("Comptes", "cpt"),       win("Employés", "emp"),
                          win("Représentants", "rpr"), win("Fournisseurs", "frn"),
                          win("Clients", "cln"),       win("Absence Employés", "absemp")};
  if (kind == MenuBarKind::Menu) {
    items.push_back(win("Immobilisation", "immo"));
  } else {
    items.push_back(win("Crédit Banque", "crdbnq"));
    items.push_back(win("Immobilier", "immo"));
  }
  // Added after the entries that depend on the bar, so these two popups close the list in both.
  items.push_back(sub("Présence", {win("Employés", "premp"), win("Représentants", "prrpr")}));
  items.push_back(sub("Reports", reportsPopup()));
  return items;
}

// The three popups that both bars share are built once and copied into whichever list is returned.
// The rest is spelled out per bar, because the entries that differ sit between common ones; a new
// common entry has to be added to both lists.
std::vector<Item> stockPad(MenuBarKind kind) {
  const Item returns = sub("Retour Pièces", {win("Vendus", "ret_vnt"), win("Achetés", "ret_ach")});
  const Item cancels = sub("Annulation", {win("Vendus", "ann_vnt"), win("Achetés", "ann_ach")});
  const Item search =
      sub("Recherche pièces", {win("Par Référance", "rechpce"), win("Par Pièce", "rechpcenom")});
  if (kind == MenuBarKind::Menu) {
    return {win("Achat", "ach"),
            sub("Vente", {win("Normal", "vnt"), win("Représentant", "vntrpr")}),
            returns,
            cancels,
            win("Dotation Dépôts", "interdpt"),
            win("Bon de commande", "bcmd"),
            win("Reserve", "reserve"),
            search,
            win("Factures en Instance", "listbl")};
  }
  return {win("Achat", "ach"),
          sub("Bons", {win("Représentant", "bonrpr"), win("Camion", "boncam")}),
          returns,
          cancels,
          win("Dotation Dépôts", "interdpt"),
          win("Indisponibles", "indis"),
          win("Bon de commande", "bcmd"),
          win("Départ_Camion", "om"),
          win("Reserve", "reserve"),
          search,
          win("Factures en Instance", "listbl")};
}

// The last entry opens `inv` in both bars, as "Bilan" in one and "Inventaire" in the other.
std::vector<Item> accountingPad(MenuBarKind kind) {
  const Item journal = sub("Registre Journal", {win("Global", "reg"), win("Par Comptes", "regc")});
  if (kind == MenuBarKind::Menu) {
    return {win("Entrée Fonds", "fonds"), win("Virsement", "virs"), journal, win("Bilan", "inv")};
  }
  return {sub("Valider_Vente", {win("Comptoire", "factjour"), win("Représentant", "valrpr"),
                                win("Camion", "valcam")}),
          sub("Etablir_Facture", {win("Comptoire", "factcompt"), win("Clients", "factcln"),
                                  win("Représentant", "factrpr"), win("Camion", "factcam")}),
          win("Entrée Fonds", "fonds"),
          win("Virsement", "virs"),
          win("Paiement Crédit Banque", "detcrdbnq"),
          journal,
          win("Inventaire", "inv")};
}

std::vector<Item> printsPad(MenuBarKind kind) {
  // The window is `stockf` either way; only its prompt depends on the bar.
  const char* byPhoto = kind == MenuBarKind::Menu ? "Stock_Par_Photo" : "Stock_Piéces";
  return {sub("Stock", {win("Stock_Total", "stocktot"), win("Stock_Dépôts", "stock"),
                        win(byPhoto, "stockf")}),
          sub("Factures", {win("Achat", "facture"), win("Vente", "facturev")}),
          sub("Crédits", {win("Fournisseurs", "liscrdfrn"), win("Clients", "liscrdcln")}),
          sub("Chèques", {win("Fournisseurs", "listchcln"), win("Clients", "listchfrn")}),
          win("T.V.A", "tva"),
          win("Catalogue", "cata"),
          win("Liste_Frais", "listfrs"),
          win("Statistiques Pièces", "pcefact")};
}

// The user popup is the same in both bars, while its neighbours and their order differ.
std::vector<Item> utilitiesPad(MenuBarKind kind) {
  const Item users = sub("Utilisateurs", {win("Création Utlisateur", "cusr"),
                                          win("Changement Mot de passe", "chusr")});
  if (kind == MenuBarKind::Menu) {
    return {cmd("Sauvegarde&Récupération", Command::Nothing), users,
            cmd("Calculatrice", Command::Calculator), cmd("Aide", Command::Help)};
  }
  return {win("Code_Barre", "bar"), cmd("Sauvegarde&Récupération", Command::Nothing), users,
          win("Contrôl", "crtl"), cmd("Calculatrice", Command::Calculator)};
}

// Lists the pads in display order. The last one has no items, which is how buildMenuBar()
// recognises the quit pad; another pad left without items would quit as well.
std::vector<Pad> padsOf(MenuBarKind kind) {
  const bool admin = kind == MenuBarKind::Menu;
  return {
      {admin ? QStringLiteral("&M-A-J") : QStringLiteral("&M-AJ"), firstPad(kind)},
      {QStringLiteral("&Mouvements_Stock"), stockPad(kind)},
      {QStringLiteral("&Crédits"), {win("Fournisseurs", "crdfrn"), win("Clients", "crdcln")}},
      {QStringLiteral("&Chèques"), {win("Fournisseurs", "chfrn"), win("Clients", "chcln")}},
      {QStringLiteral("&Frais"),
       {sub("Paiements", {win("Employés", "payemp"), win("Représentanrs", "payrpr")}),
        win("Frais Comptes", "frscpt"), win("Divers Frais", "frs")},
       false},
      {QStringLiteral("&Comptabilité"), accountingPad(kind)},
      {QStringLiteral("&Editions"), printsPad(kind)},
      {QStringLiteral("&Utilitaires"), utilitiesPad(kind)},
      {admin ? QStringLiteral("&Sortie") : QStringLiteral("&Quitter"), {}},
  };
}

// Qt takes a single '&' in a menu text as the Alt key mark and hides it. Item prompts are plain
// text, so it is doubled: "Sauvegarde&Récupération" becomes "Sauvegarde&&Récupération" and shows
// one '&'. Pad prompts must not go through here, as their '&' is meant as the mark.
QString shownText(QString prompt) { return prompt.replace(u'&', QStringLiteral("&&")); }

// Adds the items to the popup in order and calls itself for nested ones. The owner is handed down
// unchanged, so a window opened from a deep entry still gets the main window as parent.
void fill(QMenu* popup, const std::vector<Item>& items, bool separators, QWidget* owner) {
  bool first = true;
  for (const Item& item : items) {
    // The line goes before each item except the first, so none is left at either end: three items
    // get two lines.
    if (separators && !first) popup->addSeparator();
    first = false;
    if (!item.items.empty()) {
      QMenu* nested = popup->addMenu(shownText(item.prompt));
      fill(nested, item.items, true, owner);
      // The entry of a nested popup only unfolds it, so it gets no window name and no handler.
      continue;
    }
    QAction* action = popup->addAction(shownText(item.prompt));
    switch (item.command) {
      case Command::Window:
        action->setData(item.window);
        action->setEnabled(windows().has(item.window));
        // The name is copied into the lambda because `item` belongs to the pad list, which is gone
        // once the bar is built. The owner pointer can be captured as it is, since the connection
        // ends when the owner is destroyed.
        QObject::connect(action, &QAction::triggered, owner,
                         [owner, name = item.window] { windows().open(name, owner); });
        break;
      case Command::Nothing:
        break;
      case Command::Calculator:
        QObject::connect(action, &QAction::triggered, owner, [owner] { startCalculator(owner); });
        break;
      case Command::Help:
        QObject::connect(action, &QAction::triggered, owner, [owner] { showHelp(owner); });
        break;
    }
  }
}

}  // namespace

// An empty role, as before a login, also gets Menu1.
MenuBarKind menuBarFor(const QString& ruser) {
  return store::same(ruser, u"ADMINISTRATEUR") ? MenuBarKind::Menu : MenuBarKind::Menu1;
}

QMenuBar* buildMenuBar(MenuBarKind kind, QWidget* owner) {
  auto* bar = new QMenuBar(owner);
  bar->setObjectName(kind == MenuBarKind::Menu ? QStringLiteral("menu") : QStringLiteral("menu1"));
  for (const Pad& pad : padsOf(kind)) {
    // A pad without items becomes a plain action on the bar, not a popup, so choosing it offers to
    // quit at once.
    if (pad.items.empty()) {
      QAction* quit = bar->addAction(pad.prompt);
      QObject::connect(quit, &QAction::triggered, owner, [owner] { offerQuit(owner); });
      continue;
    }
    QMenu* popup = bar->addMenu(pad.prompt);
    fill(popup, pad.items, pad.separators, owner);
  }
  return bar;
}

void startCalculator(QWidget* parent) {
  const QString program = calculatorProgram(installationSettings());
  // A program that is not set is told apart from one that does not start: this message names the
  // key and the file to fill in, the later one the program that was tried.
  if (program.isEmpty()) {
    ui::prompts().tell(parent, QStringLiteral("Avertissement"),
                       QStringLiteral("Aucune calculatrice n'est installée. Indiquez son "
                                      "programme (clé calculatrice/programme) dans le fichier "
                                      "des réglages :\n%1")
                           .arg(settingsFile()));
    return;
  }
  // Runs beside the application; the menu is usable at once.
  if (!QProcess::startDetached(program, {})) {
    ui::prompts().tell(
        parent, QStringLiteral("Avertissement"),
        QStringLiteral("La calculatrice « %1 » ne peut pas être lancée.").arg(program));
  }
}

// Both contact details come from the installation settings; an empty one leaves its label with
// nothing after it.
void showHelp(QWidget* parent) {
  const InstallationSettings settings = installationSettings();
  ui::prompts().tell(parent, QStringLiteral("Aide"),
                     QStringLiteral("Contactez nous sur l'Email:") + settings.supportEmail +
                         QStringLiteral(" / Tél:") + settings.supportPhone);
}

}  // namespace shell
