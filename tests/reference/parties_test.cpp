/*
 * Checks the supplier and client windows side by side: entry, change of identifier, and deletion.
 * Each test seeds the party and the ledger rows that point to it, works the window, then reads the
 * tables back. The two differ in ways the tests pin down: a changed supplier identifier is stored
 * upper-cased and a client's as typed, and a new client leaves an audit row in "esp" where a new
 * supplier leaves none. The store and change functions are also called directly, where a false
 * result means success and a true one carries the refusal.
 */
#include <gtest/gtest.h>

#include "reference/cln.h"
#include "reference/frn.h"
#include "tests/reference/master_test.h"

namespace {

using reference::ClnWindow;
using reference::FrnWindow;
using reference_tests::MasterTest;

class Suppliers : public MasterTest {
 protected:
  // The fixed texts in the other fields let a test see whether a field it did not touch has kept
  // its content.
  void supplier(const QString& id, const QString& name) {
    data_.append("frn", store::frn{id, name, "ADR", "TEL", "CONTACT", "TEL2"});
  }
  // The operation is "CREDIT" for an amount owed and "PAYEE" for a payment against it; both are
  // given as positive amounts.
  void credit(const QString& id, const char* op, int amount) {
    data_.append("crdfrn", store::crdfrn{1, QDate(2026, 1, 1), QString::fromLatin1(op),
                                         store::Decimal(amount), id, "obs"});
  }
  // A null debited date makes the cheque a pending one, which is what keeps a supplier from being
  // deleted.
  void cheque(const QString& id, QDate debited) {
    data_.append("chfrn", store::chfrn{"C1", QDate(2026, 1, 1), store::Decimal(5),
                                       QDate(2026, 2, 1), debited, id, "obs", 1});
  }
  void purchase(const QString& id) {
    store::acht a;
    a.num_acht = 1;
    a.id_frn = id;
    data_.append("acht", a);
  }
};

TEST_F(Suppliers, ListHidesThePlaceholderAndNewEntryFollowsTheChain) {
  // The placeholder is a real row with a blank identifier. The list leaves it out, but the table
  // counts it, so the supplier stored below is the third row, at index 2.
  supplier({}, "NOUVEAU");
  supplier("F1", "ATLAS");
  open<FrnWindow>();
  ASSERT_EQ(listed(), 1);
  EXPECT_EQ(cell(0, 0), "F1");
  click("nouveau");
  leave("id_frn");  // blank: nothing follows
  EXPECT_FALSE(enabled("nom_frn"));
  enter("id_frn", "f1");  // differs in case only: another supplier
  // The order matters: each box must already be open when its turn comes, and the store button
  // must stay closed until the last one is done.
  const QStringList chain{"nom_frn", "adr_frn", "tel_frn", "rpr", "tel_rpr"};
  for (const QString& box : chain) {
    EXPECT_TRUE(enabled(box)) << box.toStdString();
    EXPECT_FALSE(enabled("nouveau"));
    // Only the name is typed in mixed case, since it is the field expected in capitals; "rpr"
    // comes back exactly as typed.
    enter(box, box == "nom_frn" ? QStringLiteral("Garage sud") : box);
  }
  EXPECT_TRUE(enabled("nouveau"));
  click("nouveau");
  const auto rows = data_.rows<store::frn>("frn");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].id_frn, "f1");
  EXPECT_EQ(rows[2].nom_frn, "GARAGE SUD");
  EXPECT_EQ(rows[2].rpr, "rpr");
  EXPECT_TRUE(data_.rows<store::esp>("esp").empty());
}

TEST_F(Suppliers, ExistingIdentifierAndReservedNameAreRefused) {
  supplier("F1", "ATLAS");
  open<FrnWindow>();
  click("nouveau");
  enter("id_frn", "F1");
  EXPECT_EQ(texts(), QStringList{"Fournisseur déja existe"});
  EXPECT_EQ(prompts_.shown()[0].title, "Information");
  EXPECT_EQ(caption("nouveau"), "Nouveau") << "a refused key clears the entry";
  EXPECT_FALSE(enabled("id_frn"));

  // Forgetting the earlier prompts lets texts() be compared with the new message alone.
  prompts_.forget();
  click("nouveau");
  enter("id_frn", "F2");
  // Typed in lower case, the name still matches the reserved one.
  enter("nom_frn", "nouveau");
  EXPECT_EQ(texts(), QStringList{"Le nom NOUVEAU est réservé aux achats"});
  EXPECT_FALSE(enabled("adr_frn"));
  // Called without the window, the store function applies the same rules itself. F3 goes in, while
  // the blank identifier and the reserved name, despite its leading space and mixed case, are
  // refused. F1 and F3 make the two rows counted below.
  EXPECT_FALSE(reference::storeSupplier(data_.db(), {"F3", "x", {}, {}, {}, {}}));
  EXPECT_TRUE(reference::storeSupplier(data_.db(), {"  ", "x", {}, {}, {}, {}}));
  EXPECT_TRUE(reference::storeSupplier(data_.db(), {"F4", " Nouveau", {}, {}, {}, {}}));
  EXPECT_EQ(data_.rows<store::frn>("frn").size(), 2u);
}

// The new identifier, upper-cased, reaches every row that carried the old one, and only those.
TEST_F(Suppliers, IdentifierChangeIsCarriedIntoLedgersAndPurchases) {
  // The old identifier is lower case, so the ledger rows must be matched on "f1" as stored and not
  // on its upper-cased form.
  supplier("f1", "ATLAS");
  supplier("F2", "BETA");
  credit("f1", "CREDIT", 10);
  // F2 gets one row in each table as a control: an update without a condition would change it too.
  credit("F2", "CREDIT", 20);
  cheque("f1", {});
  cheque("F2", {});
  purchase("f1");
  purchase("F2");
  open<FrnWindow>();
  doubleClick(0);
  EXPECT_EQ(text("nom_frn"), "ATLAS");
  click("modifier");
  for (const char* b : {"id_frn", "nom_frn", "adr_frn", "tel_frn", "rpr", "tel_rpr"}) {
    EXPECT_TRUE(enabled(b)) << b;
  }
  // A modification stores "F9" for "f9", whereas a new entry keeps the case typed.
  enter("id_frn", "f9");
  enter("adr_frn", "Rue 9");
  click("modifier");
  const auto rows = data_.rows<store::frn>("frn");
  EXPECT_EQ(rows[0].id_frn, "F9");
  EXPECT_EQ(rows[0].adr_frn, "Rue 9");
  // The contact box was opened but not edited, so it must be written back with the value that was
  // loaded.
  EXPECT_EQ(rows[0].rpr, "CONTACT");
  EXPECT_EQ(rows[1].id_frn, "F2");
  const auto credits = data_.rows<store::crdfrn>("crdfrn");
  EXPECT_EQ(credits[0].id_frn, "F9");
  EXPECT_EQ(credits[1].id_frn, "F2");
  const auto cheques = data_.rows<store::chfrn>("chfrn");
  EXPECT_EQ(cheques[0].id_frn, "F9");
  EXPECT_EQ(cheques[1].id_frn, "F2");
  const auto purchases = data_.rows<store::acht>("acht");
  EXPECT_EQ(purchases[0].id_frn, "F9");
  EXPECT_EQ(purchases[1].id_frn, "F2");
}

// Stored upper-cased, "f2" would merge with "F2": refused before anything is written.
TEST_F(Suppliers, ModificationClashingOnceUpperCasedIsRefusedBeforeWriting) {
  supplier("f2", "LOWER");
  supplier("F2", "UPPER");
  credit("f2", "CREDIT", 10);
  // The identifier is passed unchanged, yet storing it would turn "f2" into "F2", which another
  // row holds. The address passed is empty, so finding "ADR" still in the row shows that no field
  // was written before the refusal.
  const auto refused = reference::changeSupplier(data_.db(), "f2", {"f2", "LOWER", {}, {}, {}, {}});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, "Fournisseur déja existe");
  EXPECT_EQ(data_.rows<store::frn>("frn")[0].id_frn, "f2");
  EXPECT_EQ(data_.rows<store::frn>("frn")[0].adr_frn, "ADR");
  // The ledger still points to "f2", so the refusal comes before the references are touched as
  // well.
  EXPECT_EQ(data_.rows<store::crdfrn>("crdfrn")[0].id_frn, "f2");

  open<FrnWindow>();
  doubleClick(0);
  EXPECT_EQ(text("nom_frn"), "LOWER")
      << "the very row clicked, not the first one equal without case";
  click("modifier");
  // Leaving the box without editing it is enough to run the check, because the clash comes from
  // the upper-casing and not from a new text.
  leave("id_frn");
  EXPECT_EQ(texts(), QStringList{"Fournisseur déja existe"});
  EXPECT_EQ(caption("modifier"), "Modifier");
}

TEST_F(Suppliers, DeletionTestComesFirstWithoutQuestion) {
  // One deletion attempt: setUp adds the ledger rows, and refused tells whether they must hold the
  // supplier. The function is stored and run later, after the tables have been cleared for its
  // round.
  struct Case {
    const char* what;
    std::function<void()> setUp;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"credit owed",
       [&] {
         credit("F1", "CREDIT", 10);
         // 10 owed less 9 paid leaves 1, and any balance left holds the supplier; in the next case
         // 10 less 10 leaves 0 and he may go.
         credit("F1", "PAYEE", 9);
       },
       true},
      {"credit paid off",
       [&] {
         credit("F1", "CREDIT", 10);
         credit("F1", "PAYEE", 10);
       },
       false},
      {"pending cheque", [&] { cheque("F1", {}); }, true},
      {"debited cheque",
       [&] {
         cheque("F1", QDate(2026, 2, 2));
         // The pending cheque belongs to F2, so a test that looked at all cheques would wrongly
         // hold F1.
         cheque("F2", {});
       },
       false},
  };
  for (const auto& c : cases) {
    // Clearing the three tables gives each round a fresh start; otherwise the credit of the first
    // case would still hold F1 in the later ones.
    data_.db().write([&] {
      data_.db().open<store::frn>("frn").clear();
      data_.db().open<store::crdfrn>("crdfrn").clear();
      data_.db().open<store::chfrn>("chfrn").clear();
    });
    supplier("F1", "ATLAS");
    c.setUp();
    open<FrnWindow>();
    doubleClick(0);
    prompts_.answer(true);
    click("supprimer");
    if (c.refused) {
      // The only text shown is the refusal: the ledgers are examined before the user is asked
      // anything.
      EXPECT_EQ(texts(), QStringList{"Impossible de supprimer ce fournisseur il est actif"})
          << c.what;
      EXPECT_EQ(prompts_.unanswered(), 0);
      EXPECT_EQ(data_.rows<store::frn>("frn").size(), 1u) << c.what;
    } else {
      EXPECT_EQ(texts(), QStringList{"VOULEZ VOUS VRAIMENT SUPPRIMER CE FOURNISSEUR ?"}) << c.what;
      EXPECT_TRUE(data_.rows<store::frn>("frn").empty()) << c.what;
    }
    // Refused or deleted, the window ends up with no supplier loaded, so the button is closed in
    // both cases.
    EXPECT_FALSE(enabled("supprimer")) << c.what;
  }
}

class Clients : public MasterTest {
 protected:
  void client(const QString& id, const QString& name) {
    data_.append("cln", store::cln{id, name, "ADR"});
  }
};

TEST_F(Clients, NewClientIsStoredAsTypedWithItsAuditRow) {
  client("C1", "ALAMI");
  open<ClnWindow>();
  EXPECT_EQ(w()->windowTitle(), "Clients");
  click("nouveau");
  enter("id_cln", "C1");
  EXPECT_EQ(texts(), QStringList{"Client déja existe"});
  EXPECT_EQ(prompts_.shown()[0].title, "Information");
  EXPECT_FALSE(enabled("id_cln"));
  prompts_.forget();
  click("nouveau");
  // "c1" is accepted beside "C1": client identifiers are compared with their case.
  enter("id_cln", "c1");
  enter("nom_cln", " Garage Atlas ");
  EXPECT_FALSE(enabled("nouveau"));
  enter("adr_cln", "rue 3");
  click("nouveau");
  const auto rows = data_.rows<store::cln>("cln");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].id_cln, "c1");
  EXPECT_EQ(rows[1].nom_cln, "GARAGE ATLAS") << "names are stored trimmed";
  const auto audit = data_.rows<store::esp>("esp");
  ASSERT_EQ(audit.size(), 1u);
  // The audit text carries the name trimmed but in the case typed, while the client row holds it
  // in capitals. Upper-casing the name before the audit text is built would break this.
  EXPECT_EQ(audit[0].action, "Ajout client :Garage Atlas");
  EXPECT_TRUE(reference::storeClient(data_.db(), {" ", "X", "Y"}))
      << "a blank client is a walk-in sale";
}

TEST_F(Clients, IdentifierChangeIsCarriedAsTypedIntoLedgersSalesAndVouchers) {
  client("C1", "ALAMI");
  client("C2", "BENNANI");
  // Both clients get one row in each of the four tables, so index 0 is C1's and index 1 is C2's in
  // every check below.
  for (const char* id : {"C1", "C2"}) {
    const QString who = QString::fromLatin1(id);
    data_.append("crdcln", store::crdcln{1, {}, "CREDIT", store::Decimal(5), who, {}});
    data_.append("chcln", store::chcln{"N", {}, store::Decimal(5), {}, {}, who, {}});
    store::vnt v;
    v.id_cln = who;
    data_.append("vnt", v);
    store::bon b;
    b.id_cln = who;
    data_.append("bon", b);
  }
  open<ClnWindow>();
  doubleClick(0);
  click("modifier");
  // Lower case is kept here, both in the client row and in the rows that refer to it, unlike a
  // supplier's changed identifier.
  enter("id_cln", "c1x");
  enter("nom_cln", "alami fils");
  click("modifier");
  EXPECT_TRUE(texts().isEmpty());
  const auto rows = data_.rows<store::cln>("cln");
  EXPECT_EQ(rows[0].id_cln, "c1x");
  EXPECT_EQ(rows[0].nom_cln, "ALAMI FILS");
  EXPECT_EQ(rows[1].id_cln, "C2");
  EXPECT_EQ(data_.rows<store::crdcln>("crdcln")[0].id_cln, "c1x");
  EXPECT_EQ(data_.rows<store::crdcln>("crdcln")[1].id_cln, "C2");
  EXPECT_EQ(data_.rows<store::chcln>("chcln")[0].id_cln, "c1x");
  EXPECT_EQ(data_.rows<store::chcln>("chcln")[1].id_cln, "C2");
  EXPECT_EQ(data_.rows<store::vnt>("vnt")[0].id_cln, "c1x");
  EXPECT_EQ(data_.rows<store::vnt>("vnt")[1].id_cln, "C2");
  EXPECT_EQ(data_.rows<store::bon>("bon")[0].id_cln, "c1x");
  EXPECT_EQ(data_.rows<store::bon>("bon")[1].id_cln, "C2");
  // A modification writes no audit row; only the new client in the test above does.
  EXPECT_TRUE(data_.rows<store::esp>("esp").empty());
}

TEST_F(Clients, ChangingToAnotherClientsIdentifierClearsAndWritesNothing) {
  client("C1", "ALAMI");
  client("C2", "BENNANI");
  open<ClnWindow>();
  doubleClick(0);
  click("modifier");
  // The clash is reported on the identifier box, before the second click on "modifier" that would
  // store, and the entry is dropped at once.
  enter("id_cln", "C2");
  EXPECT_EQ(texts(), QStringList{"Client déja existe"});
  EXPECT_EQ(caption("modifier"), "Modifier");
  EXPECT_EQ(data_.rows<store::cln>("cln")[0].id_cln, "C1");
}

TEST_F(Clients, ActiveClientIsNotDeletedAndNoQuestionIsAsked) {
  client("C1", "ALAMI");
  // This one cheque row is all that makes the client active.
  data_.append("chcln", store::chcln{"N", {}, store::Decimal(5), {}, {}, "C1", {}});
  open<ClnWindow>();
  doubleClick(0);
  // No answer is prepared, since the refusal must come without a question.
  click("supprimer");
  EXPECT_EQ(texts(), QStringList{"Impossible de supprimer ce client il est actif"});
  EXPECT_EQ(prompts_.shown()[0].title, "Attention");
  EXPECT_FALSE(enabled("supprimer"));
  EXPECT_EQ(data_.rows<store::cln>("cln").size(), 1u);

  // With the cheque gone nothing holds C1 any longer. The refusal cleared the window, so the
  // client has to be loaded again before the next attempt.
  data_.db().write([&] { data_.db().open<store::chcln>("chcln").clear(); });
  prompts_.forget();
  doubleClick(0);
  prompts_.answer(false);
  click("supprimer");
  EXPECT_EQ(texts(), QStringList{"VOULEZ VOUS VRAIMENT SUPPRIMER CE CLIENT ?"});
  EXPECT_EQ(data_.rows<store::cln>("cln").size(), 1u);
  EXPECT_FALSE(enabled("supprimer")) << "after No the window clears";
}

TEST_F(Clients, DoubleClickOnAClientGoneMeanwhileTellsAndClears) {
  client("C1", "ALAMI");
  open<ClnWindow>();
  // The rows vanish behind the open window, whose list still shows C1. The double click must
  // therefore look the client up again rather than use what the list holds, and then refresh the
  // list.
  data_.db().write([&] { data_.db().open<store::cln>("cln").clear(); });
  doubleClick(0);
  EXPECT_EQ(texts(), QStringList{"Client Introuvable"});
  EXPECT_EQ(listed(), 0);
}

}  // namespace
