/*
 * Checks the depot rules straight against the database, with no window: choosing the next
 * identifier, storing a depot and deleting one. Storing and deleting give back an empty result on
 * success and a refusal with its text otherwise, so EXPECT_FALSE on a result means that the call
 * went through.
 */
#include "reference/depots.h"

#include <functional>

#include <gtest/gtest.h>

#include "tests/reference/rules_test.h"

namespace {

store::dpt depot(qint64 id, const QString& name, const QString& kind = QStringLiteral("FIXE")) {
  return {id, name, QStringLiteral("RUE 1"), kind, QStringLiteral("OUI")};
}
// The prices and the date are fillers; the depot and the quantity decide the outcomes.
store::stk lot(const QString& code, qint64 depot, qint64 qte) {
  return {code, depot, qte, store::Decimal(10), store::Decimal(12), QDate(2026, 1, 2)};
}

class DepotRules : public reference_tests::RulesTest {};

// The next identifier is above every one ever used, wherever a depot identifier is carried.
TEST_F(DepotRules, NextIdentifierIsAboveEveryOneEverUsed) {
  EXPECT_EQ(reference::nextDepotId(data_.db()), 1) << "empty tables";
  struct Case {
    const char* table;
    std::function<void()> add;
    qint64 next;
  };
  // Order matters: rows pile up and each table brings a new highest identifier, so 2, 4, 6 up to
  // 16 must give 3, 5, 7 up to 17. A table left out of the search would repeat the result of the
  // step before.
  const std::vector<Case> cases = {
      {"dpt", [&] { data_.append("dpt", depot(2, "A")); }, 3},
      {"stk", [&] { data_.append("stk", lot("X", 4, 0)); }, 5},
      {"usr",
       [&] {
         data_.append("usr", store::usr{"VENDEUR", "v", "p", 6});
       },
       7},
      {"acht",
       [&] {
         store::acht a;
         a.id_dpt = 8;
         data_.append("acht", a);
       },
       9},
      {"vnt",
       [&] {
         store::vnt v;
         v.id_dpt = 10;
         data_.append("vnt", v);
       },
       11},
      {"bon",
       [&] {
         store::bon b;
         b.id_dpt = 12;
         data_.append("bon", b);
       },
       13},
      {"alimdpt",
       [&] {
         store::alimdpt t;
         t.id_dpt1 = 1;
         // The higher identifier sits in the second depot field, so that field has to be searched
         // too.
         t.id_dpt2 = 14;
         data_.append("alimdpt", t);
       },
       15},
      {"indis",
       [&] {
         data_.append("indis", store::indis{QStringLiteral("X"), 16, 1});
       },
       17},
  };
  for (const auto& c : cases) {
    c.add();
    EXPECT_EQ(reference::nextDepotId(data_.db()), c.next) << c.table;
  }
}

TEST_F(DepotRules, StoreUpperCasesTheNameAndRefusesOneInUse) {
  // The 0 does not survive: the depot is stored under the next identifier, 1 in an empty database.
  store::dpt first{0, QStringLiteral("  Central "), QStringLiteral("rue 2"), QStringLiteral("FIXE"),
                   QStringLiteral("NON")};
  EXPECT_FALSE(reference::storeDepot(data_.db(), first));
  store::dpt again{
      0, QStringLiteral("central"), {}, QStringLiteral("MOBILE"), QStringLiteral("OUI")};
  const auto refused = reference::storeDepot(data_.db(), again);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, "Dépôt déja saisie");
  EXPECT_FALSE(refused->clearsEntry);
  const auto rows = data_.rows<store::dpt>("dpt");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id_dpt, 1);
  EXPECT_EQ(rows[0].lib_dpt, "CENTRAL");
  EXPECT_EQ(rows[0].adr_dpt, "rue 2");
}

TEST_F(DepotRules, DeletionTakesTheDepotWithAllItsLotsUnlessItHoldsStock) {
  data_.append("dpt", depot(1, "A"));
  data_.append("dpt", depot(2, "B"));
  data_.append("stk", lot("P1", 1, 3));
  data_.append("stk", lot("P1", 2, 0));
  data_.append("stk", lot("P2", 2, -1));
  // Stock is summed over the whole depot, not part by part: P1's 3 and P3's -3 make 0.
  data_.append("stk", lot("P3", 1, -3));

  const auto refused = reference::deleteDepot(data_.db(), 1);  // 3 - 3 = 0: may go
  EXPECT_FALSE(refused);
  // Lifts depot 2 from 0 - 1 = -1 to 1, which is above zero and blocks the deletion.
  data_.append("stk", lot("P4", 2, 2));
  const auto busy = reference::deleteDepot(data_.db(), 2);
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->text, "Opération impossible dépôt occupé");
  EXPECT_EQ(busy->title, "Attention");

  const auto depots = data_.rows<store::dpt>("dpt");
  ASSERT_EQ(depots.size(), 1u);
  EXPECT_EQ(depots[0].id_dpt, 2);
  const auto lots = data_.rows<store::stk>("stk");
  ASSERT_EQ(lots.size(), 3u) << "depot 1's lots went with it, depot 2's stayed";
  for (const auto& l : lots) EXPECT_EQ(l.id_dpt, 2);
}

}  // namespace
