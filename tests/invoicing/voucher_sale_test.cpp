/*
 * Checks how a set of pending vouchers becomes one stored sale: which vouchers are taken, what
 * their lines are worth, and what is written or refused. A typical case fills the tables through
 * the fixture, loads vouchers and lines into a VoucherSale, hands that to storeVoucherSale and
 * reads the tables back. The sale is a picture taken at load time, so several cases change the
 * database between load and store to see whether the store notices. Refusals are checked by
 * comparing a snapshot from just before the store with one from just after.
 */
#include <gtest/gtest.h>

#include "invoicing/voucher_sale.h"
#include "store/clock.h"
#include "tests/invoicing/voucher_fixture.h"

namespace invoicing_tests {
namespace {

using invoicing::InvoiceLine;
using invoicing::VoucherSale;

// Helpers that follow the order of a validation: vouchers first, then the lines of those vouchers,
// then the sale built from both. Tables are opened again at each call, so a second call in the
// same case sees what was written since the first.
class VoucherSaleTest : public VoucherShop<sales_tests::SaleRulesTest> {
 protected:
  store::Database& db() { return data_.db(); }

  std::vector<store::bon> counterVouchersOf(QDate day) {
    // The lambda tests kind 2 and the day; leaving out vouchers already exploited is the work of
    // pendingVouchers, which is why voucher 13 drops out of the first case.
    return invoicing::pendingVouchers(db().open<store::bon>(), [&](const store::bon& b) {
      return b.tpe_cln == 2 && b.date_bon == day;
    });
  }
  std::vector<InvoiceLine> linesOf(const std::vector<store::bon>& vouchers) {
    return invoicing::voucherLines(db().open<store::detbon>(), db().open<store::pce>(), vouchers);
  }
  static std::vector<qint64> numbers(const std::vector<store::bon>& vouchers) {
    std::vector<qint64> n;
    for (const auto& b : vouchers) n.push_back(b.num_bon);
    return n;
  }
  // A day validation of what the load found: the whole total in cash on CAISSE.
  VoucherSale validation(const std::vector<store::bon>& vouchers) {
    // The advance equals the sum of the lines, so nothing is left for credit and no client is
    // needed. A case that wants a rest lowers payment.advance afterwards, and then has to name a
    // client or expect a refusal.
    VoucherSale s;
    // The numbers come from the vouchers, not from their lines: a voucher without a line would
    // otherwise be missing from the list to mark.
    s.vouchers = numbers(vouchers);
    s.lines = linesOf(vouchers);
    s.payment.advance = invoicing::linesTotal(s.lines);
    s.payment.cashAccount = QStringLiteral("CAISSE");
    s.cashLabel = [](qint64) { return invoicing::dayTakingsLabel(); };
    return s;
  }
};

const QDate kDay(2026, 3, 8);

TEST_F(VoucherSaleTest, TheDayValidationTakesThePendingCounterVouchersOfTheDayInVoucherOrder) {
  voucher(12, 2, kDay, "", "", 0, 0, "999");  // a stale total: the sale recomputes it
  voucher(13, 2, kDay, "", "", 0, 1);         // exploited already
  voucher(15, 2, kDay, "", "", 1);
  voucher(16, 2, kDay.addDays(-1));       // another day
  voucher(17, 1, kDay, "C1", "BC7");      // another kind
  // Stored before voucher 12's lines yet expected last in the result: lines follow the order of
  // the vouchers passed in, not their position in detbon.
  lines(15, {{"plq-2 ", 1, "50", "0"}});  // voucher 15's line stands first in detbon
  lines(12, {{"FLT100", 3, "100", "10"}, {"PLQ-2", 2, "12.25", "5"}});
  lines(13, {{"FLT100", 1, "100", "0"}});
  lines(16, {{"FLT100", 1, "100", "0"}});

  const auto found = counterVouchersOf(kDay);
  ASSERT_EQ(numbers(found), (std::vector<qint64>{12, 15}));
  const auto taken = linesOf(found);
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].cd_pce.trimmed(), "FLT100");
  // 3 × 100 less 10 % gives 270; for PLQ-2, 2 × 12.25 = 24.50 less 5 % is 23.275, rounded to
  // 23.28. With the 50 of voucher 15 the sale comes to 343.28, whatever total voucher 12 holds.
  EXPECT_EQ(taken[0].tot, amount("270"));
  EXPECT_EQ(taken[0].lib_pce, "FILTRE A HUILE");  // from the parts, not the voucher line
  EXPECT_EQ(taken[1].tot, amount("23.28"));
  EXPECT_EQ(taken[2].num_bon, 15);
  EXPECT_EQ(taken[2].lib_pce, "PLAQUETTE");  // found by code trimmed and upper-cased

  const auto outcome = invoicing::storeVoucherSale(db(), validation(found));
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  EXPECT_EQ(outcome.number, 1);
  const auto sale = rows<store::vnt>("vnt");
  ASSERT_EQ(sale.size(), 1u);
  EXPECT_EQ(sale[0].mont_vnt, amount("343.28"));
  EXPECT_EQ(sale[0].av_vnt, amount("343.28"));
  // The sale carries the date of its store, not the day of its vouchers; the cash label likewise
  // says 10/03 for vouchers of 08/03.
  EXPECT_EQ(sale[0].date_vnt, kToday);
  EXPECT_EQ(sale[0].id_dpt, 0);
  EXPECT_TRUE(sale[0].id_cln.trimmed().isEmpty());
  const auto saleLines = rows<store::detvnt>("detvnt");
  ASSERT_EQ(saleLines.size(), 3u);
  EXPECT_EQ(saleLines[2].cd_pce.trimmed(), "plq-2");  // the code as the voucher holds it
  // Voucher 13 was exploited before the store, so it stands here beside the two just taken; 16 and
  // 17 stay pending.
  EXPECT_EQ(exploited(), (std::vector<qint64>{12, 13, 15}));
  const auto cash = rows<store::reg>("reg");
  ASSERT_EQ(cash.size(), 1u);
  EXPECT_EQ(cash[0].lib.trimmed(), "Recette journée du : 10/03/2026");
  EXPECT_EQ(cash[0].op.trimmed(), "ENTREE");
  EXPECT_EQ(cash[0].id_cpt, 1);
  EXPECT_EQ(cash[0].mont, amount("343.28"));
  const auto audit = rows<store::esp>("esp");
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0].action.trimmed(), "Facture de vente N° :1");
  // The counter voucher with an invoice request keeps it when the day validation takes it.
  EXPECT_EQ(rows<store::bon>("bon")[2].fact, 1);
}

// The day's counter vouchers spread through thousands of vouchers taken long ago, each one's
// lines far apart in `detbon`: the load, the store and the vouchers left pending are the rows a
// plain pass over every row gives.
TEST_F(VoucherSaleTest, AValidationOverVouchersSpreadThroughALargeTableTakesTheRowsAPassFinds) {
  constexpr qint64 kVouchers = 3000;
  // Of the 3000 vouchers, 50 are multiples of 60 and belong to the day, and 30 are multiples of
  // 97, pending on other days. The first number in both groups would be 5820; the extra condition
  // keeps the groups apart even if kVouchers grows past it.
  const auto ofTheDay = [](qint64 n) { return n % 60 == 0; };
  const auto pendingOfAnotherDay = [](qint64 n) { return n % 97 == 0 && n % 60 != 0; };
  db().write([&] {
    auto vouchers = db().open<store::bon>();
    for (qint64 n = 1; n <= kVouchers; ++n) {
      store::bon b;
      b.num_bon = n;
      b.tpe_cln = 2;
      // Vouchers outside the day fall 1 to 30 days before kDay: n = 61 gives 2 days before, n = 89
      // gives 30. None can land on kDay.
      b.date_bon = ofTheDay(n) ? kDay : kDay.addDays(-1 - n % 30);
      b.exp = ofTheDay(n) || pendingOfAnotherDay(n) ? 0 : 1;
      vouchers.append(b);
    }
    auto lines = db().open<store::detbon>();
    for (const char* code : {"FLT100", "plq-2 "}) {
      // Numbers run downwards inside a loop over the codes, so the two lines of one voucher lie
      // 3000 rows apart and against the voucher order. A load that counted on neighbouring or
      // sorted rows would lose or misplace lines.
      for (qint64 n = kVouchers; n >= 1; --n) {
        store::detbon d;
        d.num_bon = n;
        d.cd_pce = QString::fromLatin1(code);
        d.qte = 1 + n % 3;
        d.pu = amount("10");
        lines.append(d);
      }
    }
  });
  // A lambda rather than a stored list, because it has to read the table after the store has
  // marked its vouchers. dayByPass is computed before the store, while those vouchers are still
  // pending.
  const auto pendingByPass = [&] {
    std::vector<qint64> pending;
    for (const auto& b : rows<store::bon>("bon")) {
      if (b.exp != 1) pending.push_back(b.num_bon);
    }
    return pending;
  };
  std::vector<qint64> dayByPass;
  for (const auto& b : rows<store::bon>("bon")) {
    if (b.exp != 1 && b.date_bon == kDay) dayByPass.push_back(b.num_bon);
  }
  const auto found = counterVouchersOf(kDay);
  ASSERT_EQ(numbers(found), dayByPass);
  std::vector<std::pair<qint64, qint64>> linesByPass;  // voucher, quantity
  const auto allLines = rows<store::detbon>("detbon");
  // Vouchers outside, lines inside: this gives the order expected from the load, by voucher and
  // then by position in detbon, two lines for each voucher.
  for (const qint64 n : dayByPass) {
    for (const auto& d : allLines) {
      if (d.num_bon == n) linesByPass.emplace_back(n, d.qte);
    }
  }
  std::vector<std::pair<qint64, qint64>> loaded;
  for (const auto& l : linesOf(found)) loaded.emplace_back(l.num_bon, l.qte);
  EXPECT_EQ(loaded, linesByPass);

  const auto outcome = invoicing::storeVoucherSale(db(), validation(found));
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  EXPECT_EQ(rows<store::detvnt>("detvnt").size(), linesByPass.size());
  // What stays pending, read through what this copy keeps after its own store.
  const auto left =
      invoicing::pendingVouchers(db().open<store::bon>(), [](const store::bon&) { return true; });
  EXPECT_EQ(numbers(left), pendingByPass());
  EXPECT_TRUE(counterVouchersOf(kDay).empty());
  for (const qint64 n : numbers(left)) EXPECT_TRUE(pendingOfAnotherDay(n)) << n;
}

TEST_F(VoucherSaleTest, ALineNamesItsPartCutTo20AndAnUnknownCodeNamesNothing) {
  part("DSQ", "DISQUE DE FREIN VENTILE AVANT", "RENAULT", "R4", "GTL", "3333");
  voucher(1, 2, kDay);
  lines(1, {{"DSQ", 1, "60", "0"}, {"GONE1", 2, "5", "0"}});
  const auto taken = linesOf(counterVouchersOf(kDay));
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].lib_pce, "DISQUE DE FREIN VENT");
  EXPECT_TRUE(taken[1].lib_pce.isEmpty());
  ASSERT_FALSE(invoicing::storeVoucherSale(db(), validation(counterVouchersOf(kDay))).refusal);
  EXPECT_EQ(rows<store::detvnt>("detvnt")[1].cd_pce.trimmed(), "GONE1");  // the code is kept
}

// One set of voucher lines with the total it must give and whether a cash row is due. The name
// ends the generated test's name, so gtest needs it unique and made of letters, digits or
// underscores.
struct StoreCase {
  const char* name;
  std::vector<Line> lines;
  const char* total;
  bool cashRow;
};

class VoucherSaleCases : public VoucherSaleTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(VoucherSaleCases, TheTotalIsTheSumOfTheRoundedLineValues) {
  const StoreCase& c = GetParam();
  voucher(1, 2, kDay);
  lines(1, c.lines);
  const auto outcome = invoicing::storeVoucherSale(db(), validation(counterVouchersOf(kDay)));
  ASSERT_FALSE(outcome.refusal);
  EXPECT_EQ(rows<store::vnt>("vnt")[0].mont_vnt, amount(c.total));
  // A zero total writes no cash movement, yet the sale is stored and the voucher marked all the
  // same.
  EXPECT_EQ(rows<store::reg>("reg").size(), c.cashRow ? 1u : 0u);
  EXPECT_EQ(exploited(), (std::vector<qint64>{1}));
}

// 3 × 12.25 = 36.75, less 5 % is 34.9125 and rounds to 34.91. Rounding the reduced unit price
// first, to 11.64, would give 34.92, so the first case fixes the moment of rounding. In the last
// one, a quantity of 0 adds nothing and does not block the other line.
INSTANTIATE_TEST_SUITE_P(
    Lines, VoucherSaleCases,
    ::testing::Values(StoreCase{"ThreeAt1225Less5", {{"PLQ-2", 3, "12.25", "5"}}, "34.91", true},
                      StoreCase{"ZeroTotalNoCashRow", {{"PLQ-2", 2, "0", "0"}}, "0", false},
                      StoreCase{"QuantityZeroLine",
                                {{"PLQ-2", 0, "50", "0"}, {"FLT100", 1, "10", "0"}},
                                "10",
                                true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(VoucherSaleTest, CashRowNumberIsTheHighestPlusOneWhenTheLastRowIsNotTheHighest) {
  store::reg high;
  high.num = 40;
  high.lib = QStringLiteral("X");
  data_.append(QStringLiteral("reg"), high);
  store::reg low;
  low.num = 7;
  low.lib = QStringLiteral("Y");
  data_.append(QStringLiteral("reg"), low);
  voucher(1, 2, kDay);
  lines(1, {{"PLQ-2", 1, "50", "0"}});
  ASSERT_FALSE(invoicing::storeVoucherSale(db(), validation(counterVouchersOf(kDay))).refusal);
  // The last row held 7 and the highest 40, so the new row at the end must be 41 and not 8.
  EXPECT_EQ(rows<store::reg>("reg").back().num, 41);
}

TEST_F(VoucherSaleTest, AVoucherStoredAfterTheLoadIsNotTaken) {
  voucher(1, 2, kDay);
  lines(1, {{"PLQ-2", 1, "50", "0"}});
  // The sale must be built before voucher 2 is added: it holds its own numbers and lines, and the
  // store works from those instead of searching for pending vouchers again.
  const auto sale = validation(counterVouchersOf(kDay));
  voucher(2, 2, kDay);
  lines(2, {{"FLT100", 1, "100", "0"}});
  ASSERT_FALSE(invoicing::storeVoucherSale(db(), sale).refusal);
  EXPECT_EQ(exploited(), (std::vector<qint64>{1}));
  EXPECT_EQ(rows<store::detvnt>("detvnt").size(), 1u);
}

TEST_F(VoucherSaleTest, AVoucherTakenMeanwhileByAnotherCopyRefusesTheWholeStore) {
  voucher(1, 2, kDay);
  voucher(2, 2, kDay);
  lines(1, {{"PLQ-2", 1, "50", "0"}});
  lines(2, {{"FLT100", 1, "100", "0"}});
  const auto sale = validation(counterVouchersOf(kDay));
  // Another workstation invoices voucher 2 meanwhile.
  db().write([&] {
    db().open<store::bon>().replaceWhere(store::where(&store::bon::num_bon, 2),
                                         [](store::bon& b) { b.exp = 1; });
  });
  // Taken after the other workstation's write, so the comparison covers the refused store alone.
  // Voucher 1 was still free; equality shows that it was not marked or invoiced on its own.
  const auto before = snapshot();
  const auto outcome = invoicing::storeVoucherSale(db(), sale);
  ASSERT_TRUE(outcome.refusal);
  EXPECT_EQ(outcome.refusal->title, "Avertissement");
  EXPECT_EQ(outcome.refusal->text, "Bon N° 2 déjà exploité : rien n'est enregistré");
  EXPECT_EQ(snapshot(), before);
}

// The client is found again by name inside the write: what another copy did to the clients
// between the choice and the store decides.
struct ClientCase {
  const char* name;
  const char* clientName;  // as chosen or typed
  bool registered;         // chosen in the list of registered clients
  const char* listedId;    // the client whose vouchers were listed
  const char* meanwhile;   // what happens to C1 "KARIM" after the choice
  const char* stored;      // the sale's id_cln; null: refused, nothing written
};

class VoucherSaleClients : public VoucherSaleTest,
                           public ::testing::WithParamInterface<ClientCase> {};

TEST_P(VoucherSaleClients, TheClientIsLookedUpAgainInsideTheStore) {
  const ClientCase& c = GetParam();
  voucher(1, 1, kDay, "C1", "BC1");
  lines(1, {{"PLQ-2", 1, "50", "0"}});
  auto sale = validation(
      invoicing::pendingVouchers(db().open<store::bon>(), [](const store::bon&) { return true; }));
  // The total is 50, so 20 paid leaves 30 owing. That rest writes a crdcln row, which lets the
  // case check that the credit goes to the same client as the sale.
  sale.payment.advance = amount("20");  // the rest on the client's credit
  sale.clientName = QString::fromUtf8(c.clientName);
  sale.registeredClient = c.registered;
  sale.listedClientId = QString::fromUtf8(c.listedId);
  const QString meanwhile = QString::fromUtf8(c.meanwhile);
  db().write([&] {
    auto clients = db().open<store::cln>();
    const auto karim = store::where(&store::cln::id_cln, QStringLiteral("C1"));
    if (meanwhile == "deleted") clients.deleteWhere(karim);
    if (meanwhile == "renamed")
      clients.replaceWhere(karim, [](store::cln& k) { k.nom_cln = QStringLiteral("KARIM B"); });
    if (meanwhile == "namesake") {  // deleted, and another client of the name registered
      clients.deleteWhere(karim);
      clients.append({QStringLiteral("C9"), QStringLiteral("KARIM"), {}});
    }
  });
  const auto before = snapshot();
  const auto outcome = invoicing::storeVoucherSale(db(), sale);
  if (!c.stored) {
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->title, "Avertissement");
    EXPECT_EQ(outcome.refusal->text, "Ce client n'existe plus.");
    EXPECT_EQ(snapshot(), before);
    return;
  }
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  EXPECT_EQ(outcome.header.id_cln.trimmed(), QString::fromUtf8(c.stored));
  EXPECT_EQ(rows<store::vnt>("vnt")[0].id_cln.trimmed(), QString::fromUtf8(c.stored));
  const auto credit = rows<store::crdcln>("crdcln");
  ASSERT_EQ(credit.size(), 1u);
  EXPECT_EQ(credit[0].id_cln.trimmed(), QString::fromUtf8(c.stored));
}

// The two namesake cases differ in the listed id alone: the name KARIM now leads to C9, which
// clashes with C1 in one and is accepted in the other, where no id was given. The first case puts
// blanks around the name, so the lookup has to trim them.
INSTANTIATE_TEST_SUITE_P(
    Clients, VoucherSaleClients,
    ::testing::Values(ClientCase{"Unchanged", " KARIM ", true, "C1", "", "C1"},
                      ClientCase{"Deleted", "KARIM", true, "C1", "deleted", nullptr},
                      ClientCase{"Renamed", "KARIM", true, "", "renamed", nullptr},
                      ClientCase{"NamesakeOfAnotherId", "KARIM", true, "C1", "namesake", nullptr},
                      ClientCase{"NamesakeWhenAnyClientOfTheName", "KARIM", true, "", "namesake",
                                 "C9"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(VoucherSaleTest, ATypedNameNoLongerRegisteredGivesASaleWithoutAClient) {
  voucher(1, 2, kDay);
  lines(1, {{"PLQ-2", 1, "50", "0"}});
  auto sale = validation(counterVouchersOf(kDay));
  // registeredClient is not set here, which makes a missing client acceptable: the sale goes
  // through with an empty id, where a client chosen in the list would cause a refusal.
  sale.clientName = QStringLiteral("KARIM");  // typed, not chosen
  db().write([&] {
    db().open<store::cln>().deleteWhere(store::where(&store::cln::id_cln, QStringLiteral("C1")));
  });
  const auto outcome = invoicing::storeVoucherSale(db(), sale);
  ASSERT_FALSE(outcome.refusal);
  EXPECT_TRUE(rows<store::vnt>("vnt")[0].id_cln.trimmed().isEmpty());
  // Without a client, a rest on credit is refused: there is no one to owe it.
  voucher(2, 2, kDay);
  lines(2, {{"PLQ-2", 1, "50", "0"}});
  // Voucher 1 was taken by the first store, so this load finds voucher 2 alone, and its whole 50
  // is left owing.
  auto onCredit = validation(counterVouchersOf(kDay));
  onCredit.clientName = QStringLiteral("KARIM");
  onCredit.payment.advance = amount("0");
  const auto before = snapshot();
  const auto refused = invoicing::storeVoucherSale(db(), onCredit);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->text, "Le chèque et le crédit demandent un client enregistré.");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(VoucherSaleTest, AVoucherWithoutALineIsMarkedWithTheOthers) {
  voucher(1, 2, kDay);
  voucher(2, 2, kDay);  // no line (older files)
  lines(1, {{"PLQ-2", 1, "50", "0"}});
  ASSERT_FALSE(invoicing::storeVoucherSale(db(), validation(counterVouchersOf(kDay))).refusal);
  EXPECT_EQ(exploited(), (std::vector<qint64>{1, 2}));
}

// The truck validation's label names the trucks of the vouchers taken, as long as the label
// field holds them.
TEST_F(VoucherSaleTest, TheTruckTakingsLabelNamesTheTrucksThatFit) {
  const QString prefix = QStringLiteral("Recette camion  : ");
  // Depots 10 to 14: five trucks of 40 characters each (only three fit in 150 with the
  // prefix and "...").
  QStringList longNames;
  for (int i = 0; i < 5; ++i) {
    // 39 letters and a digit make 40. The prefix takes 18, three names with two separators 124 and
    // the dots 3, in all 145. A fourth name would bring the label to 184 even without dots, past
    // the 150 allowed.
    longNames.push_back(QString(39, QLatin1Char('T')) + QString::number(i));
    depot(10 + i, longNames.back().toLatin1().constData(), "MOBILE");
  }
  depot(5, "CAMION NORD ", "MOBILE");
  auto onDepots = [](std::vector<qint64> depots) {
    std::vector<store::bon> vouchers;
    for (qint64 d : depots) {
      store::bon b;
      b.id_dpt = d;
      vouchers.push_back(b);
    }
    return vouchers;
  };
  const struct {
    const char* what;
    std::vector<qint64> depots;
    QString label;
  } cases[] = {
      {"first appearance, once each, trimmed", {5, 2, 5, 2}, prefix + "CAMION NORD, CAMION"},
      {"a gone depot adds no name", {9, 2}, prefix + "CAMION"},
      {"no name at all", {9}, prefix},
      {"whole names that fit, then ...",
       {10, 11, 12, 13, 14},
       prefix + longNames.mid(0, 3).join(QStringLiteral(", ")) + "..."},
  };
  for (const auto& c : cases) {
    const QString label = invoicing::truckTakingsLabel(db().open<store::dpt>(), onDepots(c.depots));
    EXPECT_EQ(label, c.label) << c.what;
    EXPECT_LE(label.size(), 150) << c.what;
  }
  EXPECT_EQ(invoicing::representativeTakingsLabel(QStringLiteral("ALAMI   ")),
            QStringLiteral("Recette représentant : ALAMI"));
}

// Each validation and invoice takes the pending vouchers of its own kind only.
TEST_F(VoucherSaleTest, EachValidationAndInvoiceTakesThePendingVouchersOfItsKind) {
  voucher(1, 1, kDay, "C1", "BC1");
  voucher(2, 1, kDay, "C2", "BC2");
  voucher(3, 2, kDay);
  voucher(4, 2, kDay.addDays(-1), "", "", 1);  // another day, its invoice asked for
  voucher(5, 2, kDay, "", "", 1, 1);           // taken already
  mobileVoucher(6, 3, 5, "", kDay);
  mobileVoucher(7, 3, 6, "", kDay);
  mobileVoucher(8, 4, 1, "R1", kDay);
  mobileVoucher(9, 4, 1, "R2", kDay);
  voucher(10, 1, kDay, "R1");  // a client voucher whose client id looks like a card number
  const auto& bons = db().open<store::bon>();
  // The selections have near misses among the ten vouchers: 5 asks for an invoice but is
  // exploited, 4 is a counter voucher of another day, 2 is another client's and 10 holds R1 as a
  // client id. Losing a condition would let one of them in.
  const struct {
    const char* what;
    std::vector<store::bon> taken;
    std::vector<qint64> numbers;
  } cases[] = {
      {"day validation", invoicing::dayCounterVouchers(bons, kDay), {3}},
      {"invoice asked", invoicing::invoiceAskedVouchers(bons), {4}},
      {"client", invoicing::clientVouchers(bons, QStringLiteral(" C1 ")), {1}},
      {"every truck", invoicing::truckVouchers(bons), {6, 7}},
      {"one truck", invoicing::truckVouchers(bons, 6), {7}},
      {"representative", invoicing::representativeVouchers(bons, QStringLiteral("R1")), {8}},
  };
  for (const auto& c : cases) EXPECT_EQ(numbers(c.taken), c.numbers) << c.what;
}

// The representative is found again by name inside the write: his vouchers must be those of
// the commission, whatever another copy did to the representatives since.
TEST_F(VoucherSaleTest, ARepresentativeGoneSinceTheLoadRefusesTheSale) {
  const struct {
    const char* what;
    const char* meanwhile;
    bool stored;
  } cases[] = {
      {"unchanged", "", true},
      {"renamed: the first ALAMI is another", "renamed", false},
      {"deleted", "deleted", false},
  };
  // Changes to the representatives are not undone between rounds, so the unchanged case has to
  // come first. Voucher 1 and its line are deleted and written again, since the first round marks
  // the voucher exploited.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    db().write([&] {
      db().open<store::bon>().deleteWhere(store::where(&store::bon::num_bon, 1));
      db().open<store::detbon>().deleteWhere(store::where(&store::detbon::num_bon, 1));
    });
    mobileVoucher(1, 4, 1, "R1", kDay);
    lines(1, {{"PLQ-2", 1, "50", "0"}});
    auto sale = validation(invoicing::representativeVouchers(db().open<store::bon>(), "R1"));
    // The commission is tied to R1 by id, while the store looks up ALAMI by name; the sale goes
    // through when both lead to the same representative. After the rename another ALAMI is found,
    // and the mismatch refuses the sale.
    sale.commission = invoicing::Commission{QStringLiteral("R1"), amount("2")};
    sale.representativeName = QStringLiteral("ALAMI");
    const QString meanwhile = QString::fromUtf8(c.meanwhile);
    db().write([&] {
      auto reps = db().open<store::rpr>();
      const auto r1 = store::where(&store::rpr::cin_rpr, QStringLiteral("R1"));
      if (meanwhile == "renamed")
        reps.replaceWhere(r1, [](store::rpr& r) { r.nom_rpr = QStringLiteral("ALAMI B"); });
      if (meanwhile == "deleted") reps.deleteWhere(r1);
    });
    const auto before = snapshot();
    const auto outcome = invoicing::storeVoucherSale(db(), sale);
    if (c.stored) {
      ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
      EXPECT_EQ(rows<store::payrpr>("payrpr").back().cin_rpr.trimmed(), QStringLiteral("R1"));
      continue;
    }
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->text, "Ce représentant n'existe plus.");
    EXPECT_EQ(snapshot(), before);
  }
}

}  // namespace
}  // namespace invoicing_tests
