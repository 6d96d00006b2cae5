/*
 * Works the depot window as a user would and checks the boxes, the captions, the messages and the
 * stored rows. A new entry opens the boxes one after another and stores on the second click of
 * nouveau; a double-click loads a listed row, which modifier or supprimer then acts on. Writing to
 * data_ while the window is open plays the part of another workstation, so the order of those
 * writes and the clicks is what these tests are about. The last test opens the registered windows
 * by name.
 */
#include "reference/dpt.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/windows.h"
#include "tests/reference/master_test.h"

namespace {

using reference::DptWindow;
using reference_tests::MasterTest;
using Kind = ui::ScriptedPrompts::Kind;

// The unnamed namespace keeps this helper local, so another test source can define one of the same
// name.
store::dpt depot(qint64 id, const QString& name, const QString& kind = QStringLiteral("FIXE")) {
  return {id, name, QStringLiteral("RUE 1"), kind, QStringLiteral("OUI")};
}
store::stk lot(const QString& code, qint64 depot, qint64 qte) {
  return {code, depot, qte, store::Decimal(10), store::Decimal(12), QDate(2026, 1, 2)};
}

class Depots : public MasterTest {};

TEST_F(Depots, OpensClearedWithItsListAndCaptions) {
  data_.append("dpt", depot(1, "CENTRAL"));
  // Identifier 5 sits in the second row, so the cell check below cannot pass by showing row
  // numbers.
  data_.append("dpt", depot(5, "CAMION", "MOBILE"));
  open<DptWindow>();
  EXPECT_EQ(w()->windowTitle(), "Dépôts");
  EXPECT_EQ(heading(0), "Identifiant");
  EXPECT_EQ(heading(1), "DEPOT");
  ASSERT_EQ(listed(), 2);
  EXPECT_EQ(cell(1, 0), "5");
  EXPECT_EQ(cell(1, 1), "CAMION");
  EXPECT_EQ(caption("nouveau"), "Nouveau");
  EXPECT_EQ(caption("modifier"), "Modifier");
  EXPECT_EQ(caption("supprimer"), "Supprimer");
  EXPECT_EQ(caption("annuler"), "Annuler");
  EXPECT_TRUE(enabled("nouveau"));
  // Nothing is loaded yet, so there is no depot to change or delete; only a new entry can start.
  EXPECT_FALSE(enabled("modifier"));
  EXPECT_FALSE(enabled("supprimer"));
  for (const char* b : {"id_dpt", "lib_dpt", "adr_dpt", "tpe_dpt", "vnt_dpt"})
    EXPECT_FALSE(enabled(b)) << b;
}

TEST_F(Depots, ChainEnablesOneBoxAtATimeAndStores) {
  // The lot's quantity is 0, yet its depot number still counts, so the new depot gets 4 and not 1.
  data_.append("stk", lot("P", 3, 0));  // a depot 3 once existed
  open<DptWindow>();
  click("nouveau");
  EXPECT_EQ(caption("nouveau"), "Valider");
  // The button now means store, and stays off until the last box, vnt_dpt, has its value.
  EXPECT_FALSE(enabled("nouveau"));
  EXPECT_EQ(text("id_dpt"), "4");
  EXPECT_FALSE(enabled("id_dpt"));
  EXPECT_TRUE(enabled("lib_dpt"));
  EXPECT_FALSE(enabled("adr_dpt"));

  enter("lib_dpt", "Nord");
  EXPECT_TRUE(enabled("adr_dpt"));
  EXPECT_FALSE(enabled("tpe_dpt"));
  leave("adr_dpt");  // left unchanged: counts
  EXPECT_TRUE(enabled("tpe_dpt"));
  EXPECT_FALSE(enabled("vnt_dpt"));
  choose("tpe_dpt", "MOBILE");
  EXPECT_TRUE(enabled("vnt_dpt"));
  EXPECT_FALSE(enabled("nouveau"));
  choose("vnt_dpt", "NON");
  EXPECT_TRUE(enabled("nouveau"));
  click("nouveau");

  const auto rows = data_.rows<store::dpt>("dpt");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id_dpt, 4);
  EXPECT_EQ(rows[0].lib_dpt, "NORD");
  EXPECT_EQ(rows[0].tpe_dpt, "MOBILE");
  EXPECT_EQ(rows[0].vnt_dpt, "NON");
  EXPECT_EQ(caption("nouveau"), "Nouveau");
  EXPECT_FALSE(enabled("lib_dpt"));
  // The list shows the new depot without the window being opened again.
  EXPECT_EQ(listed(), 1);
  EXPECT_TRUE(data_.rows<store::esp>("esp").empty()) << "no audit row for depots";
}

// Another workstation stored a depot under the identifier shown: the user learns the new one.
TEST_F(Depots, AnIdentifierTakenMeanwhileIsToldWithTheOneStored) {
  open<DptWindow>();
  click("nouveau");
  EXPECT_EQ(text("id_dpt"), "1");
  // Takes identifier 1 after the window has shown it. The name differs from Nord, so only the
  // number clashes.
  data_.append("dpt", depot(1, "SUD"));
  enter("lib_dpt", "Nord");
  leave("adr_dpt");
  choose("tpe_dpt", "FIXE");
  choose("vnt_dpt", "OUI");
  click("nouveau");
  const auto rows = data_.rows<store::dpt>("dpt");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].id_dpt, 2);
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, "Information");
  EXPECT_EQ(prompts_.shown()[0].text,
            "Le numéro 1 a été pris entre-temps sur un autre poste : le dépôt est enregistré sous "
            "le numéro 2.");
}

TEST_F(Depots, ANameInUseIsRefusedAndLeftForCorrection) {
  data_.append("dpt", depot(1, "CENTRAL"));
  open<DptWindow>();
  click("nouveau");
  // The name is tested as soon as the box is left, whatever its case: central meets CENTRAL. The
  // entry stays open and the chain does not go on to the address.
  enter("lib_dpt", "central");
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, "Attention");
  EXPECT_EQ(prompts_.shown()[0].text, "Dépôt déja saisie");
  EXPECT_EQ(text("lib_dpt"), "central");
  EXPECT_EQ(caption("nouveau"), "Valider");
  EXPECT_FALSE(enabled("adr_dpt"));
  enter("lib_dpt", "Sud");
  EXPECT_TRUE(enabled("adr_dpt"));
}

// The name is tested again at "Valider": another workstation may have taken it meanwhile.
TEST_F(Depots, ValiderTestsTheNameAgain) {
  open<DptWindow>();
  click("nouveau");
  enter("lib_dpt", "Sud");
  leave("adr_dpt");
  choose("tpe_dpt", "FIXE");
  choose("vnt_dpt", "OUI");
  // Sud was free when its box was left, so the chain ran to the end; only the test made by the
  // click below can find this row.
  data_.append("dpt", depot(7, "SUD"));
  click("nouveau");
  EXPECT_EQ(texts(), QStringList{"Dépôt déja saisie"});
  EXPECT_EQ(data_.rows<store::dpt>("dpt").size(), 1u);
  EXPECT_EQ(text("lib_dpt"), "Sud") << "left for correction";
}

TEST_F(Depots, DoubleClickLoadsAndModifierStoresTheEditedValues) {
  data_.append("dpt", depot(1, "CENTRAL"));
  data_.append("dpt", depot(2, "NORD"));
  data_.append("stk", lot("P", 2, 5));
  open<DptWindow>();
  doubleClick(1);
  EXPECT_EQ(text("id_dpt"), "2");
  EXPECT_EQ(text("lib_dpt"), "NORD");
  EXPECT_EQ(text("tpe_dpt"), "FIXE");
  EXPECT_FALSE(enabled("lib_dpt"));
  EXPECT_TRUE(enabled("modifier"));
  EXPECT_TRUE(enabled("supprimer"));
  // A loaded depot does not block a new entry: nouveau stays available beside the two other
  // buttons.
  EXPECT_TRUE(enabled("nouveau"));

  click("modifier");
  EXPECT_EQ(caption("modifier"), "Valider");
  // A modification opens all four boxes at once, unlike the chain of a new entry; the identifier
  // stays shut because lots refer to it.
  for (const char* b : {"lib_dpt", "adr_dpt", "tpe_dpt", "vnt_dpt"}) EXPECT_TRUE(enabled(b)) << b;
  EXPECT_FALSE(enabled("id_dpt"));
  enter("lib_dpt", "central");  // no name test in a modification
  choose("tpe_dpt", "MOBILE");
  click("modifier");
  EXPECT_TRUE(texts().isEmpty());
  const auto rows = data_.rows<store::dpt>("dpt");
  EXPECT_EQ(rows[0].lib_dpt, "CENTRAL");
  EXPECT_EQ(rows[1].lib_dpt, "CENTRAL");
  EXPECT_EQ(rows[1].tpe_dpt, "MOBILE");
  // Both depots are now named CENTRAL, so this unchanged kind shows that the rewrite touched depot
  // 2 alone.
  EXPECT_EQ(rows[0].tpe_dpt, "FIXE");
  EXPECT_EQ(data_.rows<store::stk>("stk")[0].id_dpt, 2);
  EXPECT_EQ(caption("modifier"), "Modifier");
  EXPECT_FALSE(enabled("modifier"));
}

TEST_F(Depots, DoubleClickOnARowGoneMeanwhileTellsAndClears) {
  data_.append("dpt", depot(1, "CENTRAL"));
  open<DptWindow>();
  // Empties the table after the list was filled, so the row clicked next exists on the screen
  // only.
  data_.db().write([&] { data_.db().open<store::dpt>("dpt").clear(); });
  doubleClick(0);
  ASSERT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, "Information");
  EXPECT_EQ(prompts_.shown()[0].text, "Dépôt Introuvable");
  EXPECT_FALSE(enabled("modifier"));
  EXPECT_EQ(listed(), 0);
}

// Question first; after No, after a refusal and after a deletion alike the window clears.
TEST_F(Depots, DeletionAsksFirstThenTestsAndAlwaysClears) {
  data_.append("dpt", depot(1, "CENTRAL"));
  data_.append("stk", lot("P", 1, 2));
  open<DptWindow>();

  doubleClick(0);
  prompts_.answer(false);
  click("supprimer");
  EXPECT_EQ(texts(), QStringList{"VOULEZ VOUS VRAIMENT SUPPRIMER CE DEPOT  ?"});
  EXPECT_EQ(prompts_.shown()[0].kind, Kind::Question);
  EXPECT_EQ(prompts_.shown()[0].title, "Supprission");
  // A disabled button shows that the window has cleared, which is why each round below starts with
  // a new double-click.
  EXPECT_FALSE(enabled("supprimer"));

  // Without this the first question would still be in the list, and the comparison below would
  // find three texts.
  prompts_.forget();
  doubleClick(0);
  prompts_.answer(true);
  click("supprimer");
  EXPECT_EQ(texts(), (QStringList{"VOULEZ VOUS VRAIMENT SUPPRIMER CE DEPOT  ?",
                                  "Opération impossible dépôt occupé"}));
  EXPECT_EQ(prompts_.shown()[1].title, "Attention");
  EXPECT_FALSE(enabled("supprimer"));
  EXPECT_EQ(data_.rows<store::dpt>("dpt").size(), 1u);

  // Brings the depot's stock to 2 - 2 = 0 while the window is open. The deletion has to count the
  // stock as it is now, and it takes both lots along.
  data_.append("stk", lot("P", 1, -2));
  doubleClick(0);
  prompts_.answer(true);
  click("supprimer");
  EXPECT_TRUE(data_.rows<store::dpt>("dpt").empty());
  EXPECT_TRUE(data_.rows<store::stk>("stk").empty());
  EXPECT_EQ(listed(), 0);
}

// A double-click during an entry ends it unsaved and loads the row clicked.
TEST_F(Depots, DoubleClickDuringAnEntryAbandonsIt) {
  data_.append("dpt", depot(1, "CENTRAL"));
  open<DptWindow>();
  click("nouveau");
  // Left unstored: the double-click puts CENTRAL in the box, and the table keeps its single row.
  enter("lib_dpt", "Sud");
  doubleClick(0);
  EXPECT_EQ(caption("nouveau"), "Nouveau");
  EXPECT_EQ(text("lib_dpt"), "CENTRAL");
  EXPECT_TRUE(enabled("modifier"));
  EXPECT_EQ(data_.rows<store::dpt>("dpt").size(), 1u);
}

// Every menu item opens its window by name; the window runs modal.
TEST_F(Depots, EveryMasterWindowIsRegisteredUnderItsName) {
  shell::WindowRegistry registry;
  app::registerReferenceWindows(registry);
  for (const char* name : {"art", "dpt", "frn", "cln", "cpt", "emp", "rpr", "immo"}) {
    if (!registry.has(QString::fromLatin1(name))) {
      ADD_FAILURE() << "not registered: " << name;
      // Going on to the next name lets one run report each window that is not registered.
      continue;
    }
    ASSERT_TRUE(registry.has(QString::fromLatin1(name))) << name;
    // Declared afresh for each name: if no window comes up it stays empty and the comparison with
    // the name fails.
    QString opened;
    QTimer driver;
    // The call to open below blocks while the modal window runs, so the window has to be closed
    // from inside its event loop. The timer does that: it notes the name and closes the window,
    // which lets open return.
    QObject::connect(&driver, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      // The timer may fire before the window is up; it keeps running and tries again on the next
      // turn.
      if (!modal) return;
      // Stopped before the close, so that it cannot fire again while the window goes away.
      driver.stop();
      opened = modal->objectName();
      modal->close();
    });
    // Must be started before open, which does not come back until the window is closed.
    driver.start(0);
    EXPECT_TRUE(registry.open(QString::fromLatin1(name), nullptr));
    EXPECT_EQ(opened, name);
  }
}

}  // namespace
