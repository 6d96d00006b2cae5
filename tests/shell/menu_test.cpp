/*
 * Checks the two menu bars, their items, separators, shortcuts and actions, against text trees
 * that are compared character by character. A recursive walk turns a built bar into such a tree;
 * similar walks collect the items and find misplaced separators. Each item carries the name of its
 * window in its action data, and that name decides whether it is enabled and what it opens. Items
 * without a name do their own work, such as quitting, showing help or starting the calculator, and
 * have tests of their own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "shell/menu.h"
#include "tests/shell/shell_test.h"

namespace {

// Each bar as its user sees it: pads with their Alt key, items indented under their popup,
// "-> name" for the window an item opens. Separators are checked apart.
const char* const kMenu = R"(M-A-J [Alt+M]
  Pièces -> art
  Dépôts -> dpt
  Comptes -> cpt
  Employés -> emp
  Représentants -> rpr
  Fournisseurs -> frn
  Clients -> cln
  Absence Employés -> absemp
  Immobilisation -> immo
  Présence
    Employés -> premp
    Représentants -> prrpr
  Reports
    Stock -> rep
    Crédits
      Fournisseurs -> repcrdfrn
      Clients -> repcrdcln
    Chèques
      Fournisseurs -> repchfrn
      Clients -> repchcln
Mouvements_Stock [Alt+M]
  Achat -> ach
  Vente
    Normal -> vnt
    Représentant -> vntrpr
  Retour Pièces
    Vendus -> ret_vnt
    Achetés -> ret_ach
  Annulation
    Vendus -> ann_vnt
    Achetés -> ann_ach
  Dotation Dépôts -> interdpt
  Bon de commande -> bcmd
  Reserve -> reserve
  Recherche pièces
    Par Référance -> rechpce
    Par Pièce -> rechpcenom
  Factures en Instance -> listbl
Crédits [Alt+C]
  Fournisseurs -> crdfrn
  Clients -> crdcln
Chèques [Alt+C]
  Fournisseurs -> chfrn
  Clients -> chcln
Frais [Alt+F]
  Paiements
    Employés -> payemp
    Représentanrs -> payrpr
  Frais Comptes -> frscpt
  Divers Frais -> frs
Comptabilité [Alt+C]
  Entrée Fonds -> fonds
  Virsement -> virs
  Registre Journal
    Global -> reg
    Par Comptes -> regc
  Bilan -> inv
Editions [Alt+E]
  Stock
    Stock_Total -> stocktot
    Stock_Dépôts -> stock
    Stock_Par_Photo -> stockf
  Factures
    Achat -> facture
    Vente -> facturev
  Crédits
    Fournisseurs -> liscrdfrn
    Clients -> liscrdcln
  Chèques
    Fournisseurs -> listchcln
    Clients -> listchfrn
  T.V.A -> tva
  Catalogue -> cata
  Liste_Frais -> listfrs
  Statistiques Pièces -> pcefact
Utilitaires [Alt+U]
  Sauvegarde&Récupération
  Utilisateurs
    Création Utlisateur -> cusr
    Changement Mot de passe -> chusr
  Calculatrice
  Aide
Sortie [Alt+S]
)";

// The bar of every role not stored as ADMINISTRATEUR. It shares most entries with kMenu, but adds
// such popups as Bons, Valider_Vente and Etablir_Facture, has no Aide, and ends in Quitter instead
// of Sortie. Labels are compared exactly, spelling included: a label changed in the bar must be
// changed here too.
const char* const kMenu1 = R"(M-AJ [Alt+M]
  Pièces -> art
  Dépôts -> dpt
  Comptes -> cpt
  Employés -> emp
  Représentants -> rpr
  Fournisseurs -> frn
  Clients -> cln
  Absence Employés -> absemp
  Crédit Banque -> crdbnq
  Immobilier -> immo
  Présence
    Employés -> premp
    Représentants -> prrpr
  Reports
    Stock -> rep
    Crédits
      Fournisseurs -> repcrdfrn
      Clients -> repcrdcln
    Chèques
      Fournisseurs -> repchfrn
      Clients -> repchcln
Mouvements_Stock [Alt+M]
  Achat -> ach
  Bons
    Représentant -> bonrpr
    Camion -> boncam
  Retour Pièces
    Vendus -> ret_vnt
    Achetés -> ret_ach
  Annulation
    Vendus -> ann_vnt
    Achetés -> ann_ach
  Dotation Dépôts -> interdpt
  Indisponibles -> indis
  Bon de commande -> bcmd
  Départ_Camion -> om
  Reserve -> reserve
  Recherche pièces
    Par Référance -> rechpce
    Par Pièce -> rechpcenom
  Factures en Instance -> listbl
Crédits [Alt+C]
  Fournisseurs -> crdfrn
  Clients -> crdcln
Chèques [Alt+C]
  Fournisseurs -> chfrn
  Clients -> chcln
Frais [Alt+F]
  Paiements
    Employés -> payemp
    Représentanrs -> payrpr
  Frais Comptes -> frscpt
  Divers Frais -> frs
Comptabilité [Alt+C]
  Valider_Vente
    Comptoire -> factjour
    Représentant -> valrpr
    Camion -> valcam
  Etablir_Facture
    Comptoire -> factcompt
    Clients -> factcln
    Représentant -> factrpr
    Camion -> factcam
  Entrée Fonds -> fonds
  Virsement -> virs
  Paiement Crédit Banque -> detcrdbnq
  Registre Journal
    Global -> reg
    Par Comptes -> regc
  Inventaire -> inv
Editions [Alt+E]
  Stock
    Stock_Total -> stocktot
    Stock_Dépôts -> stock
    Stock_Piéces -> stockf
  Factures
    Achat -> facture
    Vente -> facturev
  Crédits
    Fournisseurs -> liscrdfrn
    Clients -> liscrdcln
  Chèques
    Fournisseurs -> listchcln
    Clients -> listchfrn
  T.V.A -> tva
  Catalogue -> cata
  Liste_Frais -> listfrs
  Statistiques Pièces -> pcefact
Utilitaires [Alt+U]
  Code_Barre -> bar
  Sauvegarde&Récupération
  Utilisateurs
    Création Utlisateur -> cusr
    Changement Mot de passe -> chusr
  Contrôl -> crtl
  Calculatrice
Quitter [Alt+Q]
)";

// The text as shown: '&' marks the Alt key, "&&" is an '&'.
QString shown(QString text) {
  // "&&" is parked as a control character first, because removing every '&' straight away would
  // lose the real one too. "Sauvegarde&&Récupération" thus becomes "Sauvegarde&Récupération", and
  // "&Frais" becomes "Frais".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text;
}

// Writes one line for an action, then its popup one level deeper, so children follow their parent
// directly. Each level adds two blanks: an item at depth 2, such as "Employés -> premp", starts
// after four.
void render(const QList<QAction*>& actions, int depth, QString& out) {
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    out += QString(depth * 2, u' ') + shown(a->text());
    // Only pads show their Alt key. It is taken from the raw text, since shown() has already
    // removed the '&' that marks it.
    if (depth == 0)
      out += QStringLiteral(" [") + QKeySequence::mnemonic(a->text()).toString() + u']';
    // Popups and items that open no window have empty data and get no arrow.
    if (!a->data().toString().isEmpty()) out += QStringLiteral(" -> ") + a->data().toString();
    out += u'\n';
    if (a->menu()) render(a->menu()->actions(), depth + 1, out);
  }
}

// Every action that is an item (not a separator, not a popup), depth first.
void items(const QList<QAction*>& actions, QList<QAction*>& out) {
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    // A popup is never listed itself; its items take its place, which keeps the order of the tree.
    if (a->menu()) {
      items(a->menu()->actions(), out);
    } else {
      out << a;
    }
  }
}

// The popups whose separators do not stand exactly between each two neighbouring items.
void badSeparators(QMenu* popup, bool wanted, QStringList& out) {
  const QList<QAction*> actions = popup->actions();
  // An empty popup counts as bad, whether separators are wanted or not.
  bool ok = !actions.isEmpty();
  for (int i = 0; i < actions.size(); ++i) {
    // Items belong at even places and separators at odd ones: three items make item, separator,
    // item, separator, item. When none are wanted, any separator is wrong.
    const bool separatorPlace = wanted && i % 2 == 1;
    if (actions[i]->isSeparator() != separatorPlace) ok = false;
  }
  // An even count means the popup ends in a separator: item, separator, item, separator has every
  // place right, yet the last one divides nothing.
  if (wanted && actions.size() % 2 == 0) ok = false;
  if (!ok) out << shown(popup->title());
  for (QAction* a : actions) {
    // Nested popups must have separators whatever the parent has, so the exception for Frais does
    // not reach its Paiements popup.
    if (a->menu()) badSeparators(a->menu(), true, out);
  }
}

class Menus : public shell_tests::ShellTest {
 protected:
  // owner_ stands for the main window: it is handed to the bar and is where its items are expected
  // to open their windows.
  QMenuBar* bar(shell::MenuBarKind kind) { return shell::buildMenuBar(kind, &owner_); }

  // Follows the labels as the user reads them, one level per step: {"Utilitaires", "Aide"} finds
  // the pad, then searches its popup. A step that matches nothing is reported with the whole path.
  QAction* item(QMenuBar* bar, const QStringList& path) {
    QList<QAction*> level = bar->actions();
    QAction* found = nullptr;
    for (const QString& step : path) {
      found = nullptr;
      for (QAction* a : level) {
        // No early exit: if two entries on a level had the same label, the last would be taken.
        if (!a->isSeparator() && shown(a->text()) == step) found = a;
      }
      if (!found) {
        ADD_FAILURE() << "no item " << path.join(" > ").toStdString();
        return nullptr;
      }
      if (found->menu()) level = found->menu()->actions();
    }
    return found;
  }

  QWidget owner_;
};

TEST_F(Menus, BothBarsHoldExactlyTheirPadsAndItems) {
  for (auto [kind, expected] :
       {std::pair{shell::MenuBarKind::Menu, kMenu}, std::pair{shell::MenuBarKind::Menu1, kMenu1}}) {
    QString tree;
    render(bar(kind)->actions(), 0, tree);
    EXPECT_EQ(tree.toStdString(), std::string(expected));
  }
}

TEST_F(Menus, SeparatorsStandBetweenItemsExceptInTheFraisPopup) {
  for (auto kind : {shell::MenuBarKind::Menu, shell::MenuBarKind::Menu1}) {
    QStringList bad;
    for (QAction* pad : bar(kind)->actions()) {
      // The last pad has no popup and is passed over. Frais is the only pad whose own popup must
      // have no separators.
      if (pad->menu()) badSeparators(pad->menu(), shown(pad->text()) != "Frais", bad);
    }
    EXPECT_TRUE(bad.isEmpty()) << bad.join(", ").toStdString();
  }
}

TEST_F(Menus, AnItemIsEnabledOnceItsWindowIsRegisteredAndOpensItInTheMainWindow) {
  for (auto kind : {shell::MenuBarKind::Menu, shell::MenuBarKind::Menu1}) {
    // Starts each bar with an empty registry; otherwise windows recorded for the first bar would
    // already enable items of the second.
    registry_ = shell::WindowRegistry();
    QList<QAction*> before;
    items(bar(kind)->actions(), before);
    QStringList names;
    for (QAction* a : before) {
      const QString name = a->data().toString();
      // Before any window is registered, an item is enabled exactly when it names none.
      EXPECT_EQ(a->isEnabled(), name.isEmpty()) << shown(a->text()).toStdString();
      if (!name.isEmpty()) names << name;
    }

    for (const QString& name : names) record(name);
    QList<QAction*> after;
    // The bar is built anew after the registration, and it is this one whose items must all be
    // enabled.
    items(bar(kind)->actions(), after);
    opened_.clear();
    openedIn_.clear();
    for (QAction* a : after) {
      EXPECT_TRUE(a->isEnabled()) << shown(a->text()).toStdString();
      // Items without a window are skipped, as triggering them would ask to quit, show help or
      // start the calculator and upset the checks on prompts below.
      if (!a->data().toString().isEmpty()) a->trigger();
    }
    // Compares order as well as content: each item must open its own window and no other.
    EXPECT_EQ(opened_, names);
    // Every opening must have had owner_ as its window, so the matches equal the total.
    EXPECT_TRUE(openedIn_.count(&owner_) == openedIn_.size());
    EXPECT_TRUE(prompts_.shown().empty());
  }
}

TEST_F(Menus, TheLastPadOffersToQuit) {
  for (auto [kind, pad] : {std::pair{shell::MenuBarKind::Menu, "Sortie"},
                           std::pair{shell::MenuBarKind::Menu1, "Quitter"}}) {
    QAction* quit = item(bar(kind), {QString::fromUtf8(pad)});
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->menu(), nullptr);
    quit->trigger();  // answered No
    EXPECT_EQ(quits_, 0);
    prompts_.answer(true);
    quit->trigger();
    EXPECT_EQ(quits_, 1);
    // The count and the prompts are cleared for the second bar, whose first question must again be
    // answered No.
    quits_ = 0;
    ASSERT_EQ(prompts_.shown().size(), 2u);
    EXPECT_EQ(prompts_.shown()[1].title, QStringLiteral("Quitter"));
    prompts_.forget();
  }
}

TEST_F(Menus, HelpShowsTheContactOfTheSettings) {
  QMenuBar* admin = bar(shell::MenuBarKind::Menu);
  item(admin, {"Utilitaires", "Aide"})->trigger();
  // Written after the bar was built and Aide already used: the same item must pick up the new
  // contact, so the settings are read at each click. Without them the text keeps its labels with
  // nothing after them.
  writeSettings(QStringLiteral("[aide]\nemail=support@orbilan.ma\ntelephone=0522 00 00 00\n"));
  item(admin, {"Utilitaires", "Aide"})->trigger();
  ASSERT_EQ(prompts_.shown().size(), 2u);
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Aide"));
  EXPECT_EQ(prompts_.shown()[0].kind, ui::ScriptedPrompts::Kind::Message);
  EXPECT_EQ(prompts_.shown()[0].text, QStringLiteral("Contactez nous sur l'Email: / Tél:"));
  EXPECT_EQ(prompts_.shown()[1].text,
            QStringLiteral("Contactez nous sur l'Email:support@orbilan.ma / Tél:0522 00 00 00"));
}

TEST_F(Menus, BackupAndRestoreDoesNothing) {
  for (auto kind : {shell::MenuBarKind::Menu, shell::MenuBarKind::Menu1}) {
    // The path uses the label as shown, with a single '&'.
    item(bar(kind), {"Utilitaires", "Sauvegarde&Récupération"})->trigger();
  }
  EXPECT_TRUE(prompts_.shown().empty());
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_EQ(quits_, 0);
}

TEST_F(Menus, TheCalculatorStartsWithoutWaitingOrSaysWhyItCannot) {
  QMenuBar* other = bar(shell::MenuBarKind::Menu1);
  // One action serves all three cases below, so the program has to be looked up at each click and
  // not when the bar is built.
  QAction* calculator = item(other, {"Utilitaires", "Calculatrice"});

  writeSettings(QStringLiteral("[calculatrice]\nprogramme=/bin/sleep\n"));
  // /bin/sleep without argument ends at once; started detached it is never waited for.
  calculator->trigger();
  EXPECT_TRUE(prompts_.shown().empty());

  writeSettings(QStringLiteral("[calculatrice]\nprogramme=/nowhere/calc\n"));
  calculator->trigger();
  // Still one prompt in all: the first start said nothing, and this failed one names the program
  // that could not be run.
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, QStringLiteral("Avertissement"));
  EXPECT_TRUE(prompts_.shown()[0].text.contains(QStringLiteral("/nowhere/calc")));

  // No setting and no calculator on PATH.
  writeSettings(QString());
  const QByteArray path = qgetenv("PATH");
  // PATH now leads only to the test's data folder, so no calculator can be found by name.
  qputenv("PATH", data_.path().toUtf8());
  calculator->trigger();
  // Put back before the next ASSERT, which leaves the test when it fails and would otherwise pass
  // the changed PATH on to later tests.
  qputenv("PATH", path);
  ASSERT_EQ(prompts_.shown().size(), 2u);
  // With nothing to start, the message names the settings file.
  EXPECT_TRUE(prompts_.shown()[1].text.contains(settingsPath()));
}

TEST(MenuBarOfRole, OnlyARoleStoredExactlyAsAdministrateurGetsMenu) {
  // Blanks after the role are ignored, as in a padded field, but a leading blank or another case
  // sends it to Menu1, and so does an empty role.
  const std::pair<const char*, shell::MenuBarKind> cases[] = {
      {"ADMINISTRATEUR", shell::MenuBarKind::Menu},
      {"ADMINISTRATEUR      ", shell::MenuBarKind::Menu},
      {"Administrateur", shell::MenuBarKind::Menu1},
      {" ADMINISTRATEUR", shell::MenuBarKind::Menu1},
      {"COMPTABLE", shell::MenuBarKind::Menu1},
      {"", shell::MenuBarKind::Menu1},
  };
  for (const auto& [role, kind] : cases) {
    EXPECT_EQ(shell::menuBarFor(QString::fromUtf8(role)), kind) << role;
  }
}

}  // namespace
