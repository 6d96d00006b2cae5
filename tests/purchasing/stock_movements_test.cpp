/*
 * Exercises the storing rules for stock movements directly, without a window: transfers between
 * depots, stock set aside as unavailable, and the carry-forward that resets a part's stock in a
 * depot. Each test builds an entry from names, prices and quantities, hands it to one of the store
 * functions and compares the tables with the fixture's known lots. An outcome either carries a
 * refusal, in which case no table may have changed, or the movement is written together with one
 * audit row in esp.
 */
#include <gtest/gtest.h>

#include "purchasing/stock_movements.h"
#include "store/stock.h"
#include "tests/purchasing/purchase_fixture.h"

namespace {

using purchasing::MovementLine;
using purchasing_tests::kToday;
using store::Decimal;
using store::stk;

// Only for literals known to be valid decimals, since the parse result is dereferenced unchecked.
Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Must differ from kToday: the tests tell a re-dated lot from an untouched one by this value.
const QDate kOld(2025, 12, 1);

// MAGASIN (1) holds FLT-1 at 87.49 (5, gross 99.99) and at 90 (3), PLQ-2 at 10 (8); CAMION (2)
// holds FLT-1 at 87.49 (2, gross 120). Two employees.
class StockMovements : public purchasing_tests::PurchaseRulesTest {
 protected:
  // The lots become stk rows 0 to 3 with the quantities 5, 3, 8, 2. Tests address them by index,
  // so an extra lot belongs at the end.
  StockMovements() {
    employee("E1", "KARIMI");
    employee("E2", "BENNANI");
    lot("FLT-1", 1, 5, "87.49", "99.99");
    lot("FLT-1", 1, 3, "90", "100");
    lot("PLQ-2", 1, 8, "10", "10");
    lot("FLT-1", 2, 2, "87.49", "120");
  }
  void employee(const char* cin, const char* name) {
    store::emp row;
    row.cin_emp = QString::fromLatin1(cin);
    row.nom_emp = QString::fromLatin1(name);
    data_.append(QStringLiteral("emp"), row);
  }
  // pu is the net price, which identifies a lot together with part and depot. pv is the gross
  // price and plays no part in finding it: the CAMION lot grows by stock whose gross price
  // differs.
  void lot(const char* code, qint64 depot, qint64 qte, const char* pu, const char* pv) {
    data_.append(QStringLiteral("stk"),
                 stk{QString::fromLatin1(code), depot, qte, d(pu), d(pv), kOld});
  }
  std::vector<qint64> quantities() {
    std::vector<qint64> q;
    for (const auto& l : rows<stk>("stk")) q.push_back(l.qte);
    return q;
  }
  // Fills in a header that is accepted as it stands, so a test using it is decided by its lines
  // alone.
  purchasing::TransferEntry transfer(std::vector<MovementLine> lines) {
    return {QStringLiteral("MAGASIN"), QStringLiteral("CAMION"), QStringLiteral("KARIMI"),
            std::move(lines)};
  }
};

TEST_F(StockMovements, ATransferWritesItsRowsTakesFromTheSourceLotAndReceivesAtTheDestination) {
  store::alimdpt earlier;
  // The new transfer must continue from this number, giving 7 rather than 1.
  earlier.num = 6;
  data_.append(QStringLiteral("alimdpt"), earlier);
  // The first price is computed: 99.99 less 12.5 % is 87.49125, which rounds to 87.49. It must
  // equal the stored price exactly, or the lot would not be found.
  const auto outcome = purchasing::storeTransfer(
      data_.db(),
      transfer({{"FLT-1", store::netUnitPrice(d("99.99"), d("12.5")), 5}, {"PLQ-2", d("10"), 3}}));
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  EXPECT_EQ(outcome.number, 7);

  const auto headers = rows<store::alimdpt>("alimdpt");
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers[1].num, 7);
  EXPECT_EQ(headers[1].date, kToday);
  EXPECT_EQ(headers[1].resp, QStringLiteral("KARIMI"));
  EXPECT_EQ(headers[1].id_dpt1, 1);
  EXPECT_EQ(headers[1].id_dpt2, 2);

  const auto lines = rows<store::detalimdpt>("detalimdpt");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].num, 7);
  EXPECT_EQ(lines[0].cd_pce, QStringLiteral("FLT-1"));
  EXPECT_EQ(lines[0].qte, 5);
  EXPECT_EQ(lines[1].num, 7);
  EXPECT_EQ(lines[1].cd_pce, QStringLiteral("PLQ-2"));
  EXPECT_EQ(lines[1].qte, 3);

  const auto lots = rows<stk>("stk");
  ASSERT_EQ(lots.size(), 5u);
  // the emptied source lot stays at 0 with its prices and date
  EXPECT_EQ(lots[0].qte, 0);
  EXPECT_EQ(lots[0].pu, d("87.49"));
  EXPECT_EQ(lots[0].pv, d("99.99"));
  EXPECT_EQ(lots[0].date, kOld);
  // The lot at 90 stays whole although part and depot are the same, because the line named the
  // other price.
  EXPECT_EQ(lots[1].qte, 3);
  EXPECT_EQ(lots[2].qte, 5);
  EXPECT_EQ(lots[2].date, kOld);
  // the destination lot of that identity grows, is re-dated and keeps its gross price
  EXPECT_EQ(lots[3].qte, 7);
  EXPECT_EQ(lots[3].pv, d("120"));
  EXPECT_EQ(lots[3].date, kToday);
  // otherwise a new lot without gross price
  EXPECT_EQ(lots[4].cd_pce, QStringLiteral("PLQ-2"));
  EXPECT_EQ(lots[4].id_dpt, 2);
  EXPECT_EQ(lots[4].qte, 3);
  EXPECT_EQ(lots[4].pu, d("10"));
  EXPECT_EQ(lots[4].pv, d("0"));
  EXPECT_EQ(lots[4].date, kToday);

  const auto audit = rows<store::esp>("esp");
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0].action, QStringLiteral("Alimentation dépôt : 2"));
  EXPECT_EQ(audit[0].login, QStringLiteral("amina"));
}

TEST_F(StockMovements, ATransferIsRefusedWholeAndWritesNothing) {
  depot(3, "MAGASIN");  // shares its name with depot 1, which it never stands for
  // An entry is given in full where the header is what fails. The name with a leading blank still
  // counts as MAGASIN, so that case meets the rule against using one depot twice.
  struct Case {
    const char* name;
    purchasing::TransferEntry entry;
    QString message;
  };
  const QString shortage = QStringLiteral("Quantité indisponible au dépôt de sortie");
  // Lines on one lot are summed before the comparison: 2 + 2 = 4 passes the 3 held at 90. A line
  // of 0 still needs an existing lot, as BGE-3 shows. 10000 also exceeds its lot, but gets the
  // message about the range instead of the shortage.
  const Case cases[] = {
      {"no line", transfer({}), QStringLiteral("Le mouvement n'a aucune ligne.")},
      {"more than the lot", transfer({{"FLT-1", d("87.49"), 6}}), shortage},
      {"two lines from one lot passing it",
       transfer({{"FLT-1", d("90"), 2}, {"FLT-1", d("90"), 2}}), shortage},
      {"a lot gone", transfer({{"PLQ-2", d("10"), 1}, {"BGE-3", d("5"), 0}}), shortage},
      {"a neighbouring price", transfer({{"FLT-1", d("87.48"), 1}}), shortage},
      {"a lot of the destination", transfer({{"FLT-1", d("120"), 1}}), shortage},
      {"a line above 9999", transfer({{"FLT-1", d("87.49"), 10000}}),
       QStringLiteral("La quantité d'une ligne doit être comprise entre 0 et 9999.")},
      {"one depot twice",
       {QStringLiteral("MAGASIN"),
        QStringLiteral(" MAGASIN"),
        QStringLiteral("KARIMI"),
        {{"PLQ-2", d("10"), 1}}},
       QStringLiteral("Choisissez un autre dépôt")},
      {"a depot gone",
       {QStringLiteral("MAGASIN"),
        QStringLiteral("USINE"),
        QStringLiteral("KARIMI"),
        {{"PLQ-2", d("10"), 1}}},
       QStringLiteral("Ce dépôt n'existe plus.")},
      {"the responsible gone",
       {QStringLiteral("MAGASIN"),
        QStringLiteral("CAMION"),
        QStringLiteral("ALAOUI"),
        {{"PLQ-2", d("10"), 1}}},
       QStringLiteral("Choisissez le responsable.")},
  };
  // All cases run on the same database, which works only because a refusal leaves it unchanged; a
  // case that wrote something would upset the ones after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto outcome = purchasing::storeTransfer(data_.db(), c.entry);
    // The refusal is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->title, QStringLiteral("Avertissement"));
    EXPECT_EQ(outcome.refusal->text, c.message);
    EXPECT_EQ(quantities(), (std::vector<qint64>{5, 3, 8, 2}));
    EXPECT_TRUE(rows<store::alimdpt>("alimdpt").empty());
    EXPECT_TRUE(rows<store::detalimdpt>("detalimdpt").empty());
    EXPECT_TRUE(rows<store::esp>("esp").empty());
  }
}

TEST_F(StockMovements, ATransferLineOfZeroIsStoredAsItStands) {
  // The two lines add up to 0 + 3 = 3, exactly what the lot at 90 holds, so they pass.
  const auto outcome = purchasing::storeTransfer(
      data_.db(), transfer({{"FLT-1", d("90"), 0}, {"FLT-1", d("90"), 3}}));
  ASSERT_FALSE(outcome.refusal);
  EXPECT_EQ(rows<store::detalimdpt>("detalimdpt").size(), 2u);
  // Both lines are kept in detalimdpt, but CAMION gains a single new lot at 90 with 3.
  EXPECT_EQ(quantities(), (std::vector<qint64>{5, 0, 8, 2, 3}));
}

TEST_F(StockMovements, UnavailableStockAddsUpPerPartAndDepot) {
  // Becomes row 4 of stk, giving CAMION a lot at 90 for the second entry to empty.
  lot("FLT-1", 2, 4, "90", "100");
  // An existing row for PLQ-2 in depot 1: the 4 set aside below must raise it to 14 instead of
  // adding another row.
  data_.append(QStringLiteral("indis"), store::indis{QStringLiteral("PLQ-2"), 1, 10});
  purchasing::UnavailableEntry first{
      QStringLiteral("MAGASIN"),
      {{"FLT-1", d("87.49"), 2}, {"FLT-1", d("90"), 1}, {"PLQ-2", d("10"), 4}}};
  ASSERT_FALSE(purchasing::storeUnavailable(data_.db(), first).refusal);
  purchasing::UnavailableEntry second{QStringLiteral("CAMION"), {{"FLT-1", d("90"), 4}}};
  ASSERT_FALSE(purchasing::storeUnavailable(data_.db(), second).refusal);
  purchasing::UnavailableEntry third{QStringLiteral("MAGASIN"), {{"FLT-1", d("90"), 2}}};
  ASSERT_FALSE(purchasing::storeUnavailable(data_.db(), third).refusal);

  const auto set = rows<store::indis>("indis");
  ASSERT_EQ(set.size(), 3u);
  EXPECT_EQ(set[0].cd_pce, QStringLiteral("PLQ-2"));
  EXPECT_EQ(set[0].id_dpt, 1);
  EXPECT_EQ(set[0].qte, 14);
  EXPECT_EQ(set[1].cd_pce, QStringLiteral("FLT-1"));
  EXPECT_EQ(set[1].id_dpt, 1);
  // 2 + 1 from the first entry and 2 from the third; the CAMION entry stored between them has its
  // own row, since the depot differs.
  EXPECT_EQ(set[1].qte, 5);
  EXPECT_EQ(set[2].cd_pce, QStringLiteral("FLT-1"));
  EXPECT_EQ(set[2].id_dpt, 2);
  EXPECT_EQ(set[2].qte, 4);
  // Row by row: 5 - 2 = 3, 3 - 1 - 2 = 0, 8 - 4 = 4, 2 untouched, 4 - 4 = 0.
  EXPECT_EQ(quantities(), (std::vector<qint64>{3, 0, 4, 2, 0}));

  const auto audit = rows<store::esp>("esp");
  ASSERT_EQ(audit.size(), 3u);
  // Three entries with five lines in all leave three audit rows, one for each entry.
  for (const auto& row : audit) EXPECT_EQ(row.action, QStringLiteral("Indisponible :"));
}

TEST_F(StockMovements, UnavailableStockIsRefusedWholeWhenALotFallsShort) {
  // The PLQ-2 line comes first and would fit, but the two FLT-1 lines need 3 + 3 = 6 from a lot of
  // 5. Nothing may be taken for the first line either.
  purchasing::UnavailableEntry entry{
      QStringLiteral("MAGASIN"),
      {{"PLQ-2", d("10"), 4}, {"FLT-1", d("87.49"), 3}, {"FLT-1", d("87.49"), 3}}};
  const auto outcome = purchasing::storeUnavailable(data_.db(), entry);
  ASSERT_TRUE(outcome.refusal);
  EXPECT_EQ(outcome.refusal->text, QStringLiteral("Quantité indisponible au dépôt de sortie"));
  EXPECT_EQ(quantities(), (std::vector<qint64>{5, 3, 8, 2}));
  EXPECT_TRUE(rows<store::indis>("indis").empty());
  EXPECT_TRUE(rows<store::esp>("esp").empty());
}

TEST_F(StockMovements, TheCarryForwardSetsTheLotsOfThePartInTheDepot) {
  // The fields are part, depot, new quantity, gross price and discount in percent.
  const purchasing::CarryForwardEntry entry{QStringLiteral("FLT-1"), QStringLiteral("MAGASIN"), 6,
                                            d("99.99"), d("12.5")};
  ASSERT_FALSE(purchasing::storeCarryForward(data_.db(), entry).refusal);
  const auto lots = rows<stk>("stk");
  // 6 becomes the whole stock of FLT-1 in MAGASIN, replacing 5 + 3: the first lot takes it and the
  // second drops to 0. The other part and the other depot keep their quantities.
  EXPECT_EQ(quantities(), (std::vector<qint64>{6, 0, 8, 2}));
  EXPECT_EQ(lots[0].pu, d("87.49"));
  EXPECT_EQ(lots[0].pv, d("99.99"));
  EXPECT_EQ(lots[0].date, kToday);
  // The emptied lot keeps its price and its date; only the lot that takes the quantity is
  // re-dated.
  EXPECT_EQ(lots[1].pu, d("90"));
  EXPECT_EQ(lots[1].date, kOld);
  const auto audit = rows<store::esp>("esp");
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0].action, QStringLiteral("Modifier report stock"));
}

// The carry-forward's discount only derives the net price: 100 is taken, a net price of 0.
TEST_F(StockMovements, TheCarryForwardTakesADiscountOf100AsANetPriceOf0) {
  const purchasing::CarryForwardEntry entry{QStringLiteral("FLT-1"), QStringLiteral("MAGASIN"), 6,
                                            d("99.99"), d("100")};
  ASSERT_FALSE(purchasing::storeCarryForward(data_.db(), entry).refusal);
  // No lot stood at a price of 0, so the first lot of the part is rewritten with the new price
  // rather than looked up by it.
  EXPECT_EQ(rows<stk>("stk")[0].pu, d("0"));
}

TEST_F(StockMovements, TheCarryForwardIsRefused) {
  struct Case {
    const char* name;
    purchasing::CarryForwardEntry entry;
    QString message;
  };
  // The discount must lie between 0 and 100: 150 and -1 are refused, while 100 itself passes in
  // the test above. The other two cases name a part and a depot that the tables do not hold.
  const Case cases[] = {
      {"discount above 100",
       {"FLT-1", "MAGASIN", 5, d("100"), d("150")},
       QStringLiteral("Remise non valide")},
      {"negative discount",
       {"FLT-1", "MAGASIN", 5, d("100"), d("-1")},
       QStringLiteral("Remise non valide")},
      {"part gone",
       {"XYZ", "MAGASIN", 5, d("100"), d("10")},
       QStringLiteral("   Code pièce introuvable      ")},
      {"depot gone",
       {"FLT-1", "USINE", 5, d("100"), d("10")},
       QStringLiteral("Ce dépôt n'existe plus.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto outcome = purchasing::storeCarryForward(data_.db(), c.entry);
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->title, QStringLiteral("Avertissement"));
    EXPECT_EQ(outcome.refusal->text, c.message);
    // Neither the quantities nor the audit may show a trace of the attempt, which also lets the
    // next case start from the same stock.
    EXPECT_EQ(quantities(), (std::vector<qint64>{5, 3, 8, 2}));
    EXPECT_TRUE(rows<store::esp>("esp").empty());
  }
}

}  // namespace
