/*
 * Runs voucher entries through storeVoucher against a small stocked database and checks both
 * results: a number and header on success, or a refusal with its text. An accepted entry must
 * leave a header in bon, its lines in detbon, a journal row in esp and smaller lot quantities,
 * while a refused one must leave them all as they were. The current user matters for counter and
 * client sales, whose depot comes from his account; truck and representative vouchers name their
 * depot. The last test covers the price lookup over earlier vouchers.
 */
#include "sales/voucher_store.h"

#include <gtest/gtest.h>

#include "sales/sale_store.h"
#include "shell/current_user.h"
#include "tests/sales/sale_fixture.h"

namespace {

using sales::VoucherEntry;
using sales::VoucherKind;
using sales_tests::amount;
using sales_tests::kToday;
using store::Decimal;

// Adds to the shared shop two accounts of one role whose logins differ only in case, then logs in
// as the second.
class StoreVoucher : public sales_tests::SaleRulesTest {
 protected:
  StoreVoucher() {
    // The lower-case account goes in first, so a lookup that ignored case would give ALI depot 3
    // instead of 1.
    account("VENDEUR", "ali", 3);
    account("VENDEUR", "ALI", 1);
    shell::setCurrentUser(QStringLiteral("VENDEUR"), QStringLiteral("ALI"));
  }
  void account(const char* role, const char* login, qint64 depot) {
    store::usr row;
    row.user = QString::fromUtf8(role);
    row.login = QString::fromUtf8(login);
    row.pwd = QStringLiteral("x");
    row.id_dpt = depot;
    data_.append(QStringLiteral("usr"), row);
  }
  qint64 depotOf(const char* role, const char* login) {
    return sales::sellerDepot(data_.db().open<store::usr>(), QString::fromUtf8(role),
                              QString::fromUtf8(login));
  }
  // Three lines: 2 FLT100 at 125.50, 1 PLQ-2 at 60 less 10 %, 3 more FLT100 at 110.
  static VoucherEntry counterSale() {
    // The lines come to 251 + 54 + 330 = 635. The first code is in lower case on purpose: it must
    // find the same part as the third line, so the two together draw 5 FLT100 from stock.
    VoucherEntry e;
    e.kind = VoucherKind::Counter;
    e.lines = {{QStringLiteral("flt100"), 2, amount("125.50"), Decimal(0)},
               {QStringLiteral("PLQ-2"), 1, Decimal(60), Decimal(10)},
               {QStringLiteral("FLT100"), 3, Decimal(110), Decimal(0)}};
    return e;
  }
  static VoucherEntry clientVoucher() {
    // Built from the counter sale, so its depot is also the seller's and the same three lines
    // apply.
    VoucherEntry e = counterSale();
    e.kind = VoucherKind::Client;
    e.clientName = QStringLiteral("SAID");
    e.orderNumber = QStringLiteral("BC-77");
    return e;
  }
};

TEST_F(StoreVoucher, TheSellersDepotIsTheFirstAccountOfHisExactLoginAndRole) {
  EXPECT_EQ(depotOf("VENDEUR", "ali"), 3);
  EXPECT_EQ(depotOf("VENDEUR", "ALI"), 1);
  // Blanks after the login are ignored, though its case is not.
  EXPECT_EQ(depotOf("VENDEUR", "ALI  "), 1);
  // The role is compared with its case too. No matching account gives depot 0, not an error.
  EXPECT_EQ(depotOf("vendeur", "ALI"), 0);
  EXPECT_EQ(depotOf("VENDEUR", "OMAR"), 0);
}

TEST_F(StoreVoucher, ACounterSaleOfThreeLines) {
  VoucherEntry e = counterSale();
  e.invoiceAsked = true;
  const auto outcome = sales::storeVoucher(data_.db(), e);
  // The refusal is read only when there is one, to put its text in the failure message.
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  // Numbering starts at 1 when no voucher exists.
  EXPECT_EQ(outcome.number, 1);
  const auto vouchers = rows<store::bon>("bon");
  ASSERT_EQ(vouchers.size(), 1u);
  const store::bon& b = vouchers[0];
  EXPECT_EQ(b.num_bon, 1);
  EXPECT_EQ(b.date_bon, kToday);
  EXPECT_EQ(b.tpe_cln, 2);
  EXPECT_EQ(b.id_cln, QString());
  EXPECT_EQ(b.id_dpt, 1);
  EXPECT_EQ(b.cin_rpr, QString());
  EXPECT_EQ(b.bc, QString());
  EXPECT_EQ(b.mont_bon, amount("635"));  // 251 + 54 + 330
  EXPECT_EQ(b.fact, 1);
  EXPECT_EQ(b.exp, 0);
  const auto lines = rows<store::detbon>("detbon");
  ASSERT_EQ(lines.size(), 3u);
  // The code is stored as the part spells it, not as typed, and the label, which the entry does
  // not hold, comes from the part.
  EXPECT_EQ(lines[0].cd_pce, QStringLiteral("FLT100"));
  EXPECT_EQ(lines[0].lib_pce, QStringLiteral("FILTRE A HUILE"));
  EXPECT_EQ(lines[0].qte, 2);
  EXPECT_EQ(lines[0].pu, amount("125.50"));
  EXPECT_EQ(lines[1].rem, Decimal(10));
  EXPECT_EQ(lines[2].bc, QString());
  // 5 FLT100 leave MAGASIN oldest lot first; the truck's lot stays.
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 1, 50, 4}));
  // The journal text ends with the voucher's number.
  EXPECT_EQ(rows<store::esp>("esp")[0].action, QStringLiteral("Bon de vente N° :1"));

  VoucherEntry plain = counterSale();
  // Only the 2 FLT100 of the first line remain, which the 5 left in MAGASIN can cover.
  plain.lines.resize(1);
  ASSERT_FALSE(sales::storeVoucher(data_.db(), plain).refusal);
  // With invoiceAsked left alone the flag is stored as 0.
  EXPECT_EQ(rows<store::bon>("bon")[1].fact, 0);
}

TEST_F(StoreVoucher, AClientVoucherCarriesItsClientAndOrderNumber) {
  // Seeds a voucher numbered 41 so that the next must be 42; it also takes index 0, which puts the
  // new header at index 1 below.
  store::bon earlier;
  earlier.num_bon = 41;
  earlier.tpe_cln = 1;
  data_.append(QStringLiteral("bon"), earlier);
  VoucherEntry e = clientVoucher();
  e.invoiceAsked = true;  // not a counter sale: ignored
  const auto outcome = sales::storeVoucher(data_.db(), e);
  ASSERT_FALSE(outcome.refusal) << outcome.refusal->text.toStdString();
  EXPECT_EQ(outcome.number, 42);
  const store::bon b = rows<store::bon>("bon")[1];
  EXPECT_EQ(b.tpe_cln, 1);
  EXPECT_EQ(b.id_cln, QStringLiteral("C2"));  // the first SAID
  EXPECT_EQ(b.bc, QStringLiteral("BC-77"));
  EXPECT_EQ(b.fact, 0);
  // The order number is held on the header and repeated on each line.
  for (const auto& l : rows<store::detbon>("detbon")) {
    EXPECT_EQ(l.num_bon, 42);
    EXPECT_EQ(l.bc, QStringLiteral("BC-77"));
  }
  // A client voucher may be stored empty.
  VoucherEntry empty = clientVoucher();
  empty.lines.clear();
  const auto none = sales::storeVoucher(data_.db(), empty);
  ASSERT_FALSE(none.refusal);
  EXPECT_EQ(none.header.mont_bon, Decimal(0));
  // Still the three lines of voucher 42: the empty voucher added a header alone.
  EXPECT_EQ(rows<store::detbon>("detbon").size(), 3u);

  // C2 has FLT100 twice on one voucher, at 125.50 and then 110, and the later line wins. The empty
  // voucher stored since has no line, so it does not hide that price.
  EXPECT_EQ(
      sales::earlierVoucherPrice(data_.db().open<store::bon>(), data_.db().open<store::detbon>(),
                                 QStringLiteral("flt100"), QStringLiteral("C2")),
      Decimal(110));
}

TEST_F(StoreVoucher, TruckAndRepresentativeVouchersLeaveTheirChosenDepot) {
  // The seller's own depot is 1, yet the goods must leave depot 2, the one named in the entry.
  VoucherEntry truck;
  truck.kind = VoucherKind::Truck;
  truck.depotName = QStringLiteral("CAMION");
  truck.lines = {{QStringLiteral("FLT100"), 20, Decimal(100), Decimal(0)}};
  const auto t = sales::storeVoucher(data_.db(), truck);
  ASSERT_FALSE(t.refusal) << t.refusal->text.toStdString();
  EXPECT_EQ(t.header.tpe_cln, 3);
  EXPECT_EQ(t.header.id_dpt, 2);
  EXPECT_EQ(t.header.id_cln, QString());

  // A copy of the truck entry, so every field that must differ is set again: kind, depot,
  // representative and lines.
  VoucherEntry rep = truck;
  rep.kind = VoucherKind::Representative;
  rep.depotName = QStringLiteral("MAGASIN");
  rep.representativeName = QStringLiteral("ALAMI");
  rep.lines = {{QStringLiteral("PLQ-2"), 1, Decimal(60), Decimal(0)}};
  const auto r = sales::storeVoucher(data_.db(), rep);
  ASSERT_FALSE(r.refusal) << r.refusal->text.toStdString();
  EXPECT_EQ(r.header.tpe_cln, 4);
  EXPECT_EQ(r.header.id_dpt, 1);
  EXPECT_EQ(r.header.cin_rpr, QStringLiteral("R1"));  // the first ALAMI
  // The starting lots are 4, 6, 50 and 5. The truck's 50 lose 20 and the 5 PLQ-2 lose 1; the
  // FLT100 in MAGASIN are not touched.
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 6, 30, 4}));

  // Reuses the entry that was just accepted, so the representative's name is the one thing that
  // can cause the refusal.
  rep.representativeName = QStringLiteral("PARTI");
  EXPECT_EQ(sales::storeVoucher(data_.db(), rep).refusal->text,
            QStringLiteral("Ce représentant n'existe plus."));
}

TEST_F(StoreVoucher, RefusalsChangeNoTable) {
  using Change = std::function<void(VoucherEntry&)>;
  const QString quantity =
      QStringLiteral("La quantité d'une ligne doit être comprise entre 1 et 9999.");
  const QString price =
      QStringLiteral("Le prix unitaire d'une ligne doit être positif et tenir en 9 chiffres.");
  // Each change spoils one thing in an otherwise valid client voucher. The shortfall needs two
  // lines to show: 2 + 9 = 11 FLT100 against 10 in MAGASIN, though neither line alone is too much.
  // The other numbers sit just outside their limits, such as 10000 for a maximum of 9999.
  const std::vector<std::tuple<const char*, Change, QString>> cases = {
      {"shortfall", [](VoucherEntry& e) { e.lines[2].quantity = 9; }, sales::kNoStock},
      {"quantity 0", [](VoucherEntry& e) { e.lines[0].quantity = 0; }, quantity},
      {"quantity 10000", [](VoucherEntry& e) { e.lines[0].quantity = 10000; }, quantity},
      {"price 0", [](VoucherEntry& e) { e.lines[0].price = Decimal(0); }, price},
      {"price of 10 digits", [](VoucherEntry& e) { e.lines[0].price = Decimal(1'000'000'000); },
       price},
      {"blank order number", [](VoucherEntry& e) { e.orderNumber = QStringLiteral("  "); },
       QStringLiteral("Tapez le numéro du bon de commande du client.")},
      {"client gone", [](VoucherEntry& e) { e.clientName = QStringLiteral("PARTI"); },
       QStringLiteral("Ce client n'existe plus.")},
  };
  for (const auto& [what, change, text] : cases) {
    // Built afresh for each case, so one change cannot leak into the next.
    VoucherEntry e = clientVoucher();
    change(e);
    const auto outcome = sales::storeVoucher(data_.db(), e);
    // Must stop the test on failure, since the next line reads through the refusal.
    ASSERT_TRUE(outcome.refusal) << what;
    EXPECT_EQ(outcome.refusal->text, text) << what;
  }
  // Logged in under no account: depot 0 holds nothing.
  shell::setCurrentUser(QStringLiteral("VENDEUR"), QStringLiteral("OMAR"));
  // The entry is valid for ALI; it fails here because the depot is worked out from the current
  // user when the voucher is stored.
  const auto outcome = sales::storeVoucher(data_.db(), counterSale());
  ASSERT_TRUE(outcome.refusal);
  EXPECT_EQ(outcome.refusal->text, sales::kNoStock);
  // Unlike a client voucher, a counter sale must have a line.
  VoucherEntry none = counterSale();
  none.lines.clear();
  EXPECT_TRUE(sales::storeVoucher(data_.db(), none).refusal);

  EXPECT_TRUE(rows<store::bon>("bon").empty());
  EXPECT_TRUE(rows<store::detbon>("detbon").empty());
  EXPECT_TRUE(rows<store::esp>("esp").empty());
  // These are the fixture's starting lots, so not even a partial withdrawal was kept.
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 6, 50, 5}));
}

// Truck and representative vouchers: the depot's kind, a line required, each part's whole
// quantity against the depot's lots.
TEST_F(StoreVoucher, MobileVouchersRefusedWritingNothing) {
  // A depot of neither usual kind, to show that a truck voucher demands a mobile depot rather than
  // just refusing fixed ones.
  depot(3, "ATELIER", "DIVERS");
  // Asks for 30 + 25 = 55 of one part under two spellings and two prices. Each line alone fits the
  // truck's 50, so only a check on the sum per part refuses them.
  auto entry = [](VoucherKind kind, const char* depot) {
    VoucherEntry e;
    e.kind = kind;
    e.depotName = QString::fromUtf8(depot);
    e.representativeName = QStringLiteral("ALAMI");
    e.lines = {{QStringLiteral("FLT100"), 30, Decimal(100), Decimal(0)},
               {QStringLiteral("flt100"), 25, Decimal(90), Decimal(0)}};  // 55 of the truck's 50
    return e;
  };
  struct Case {
    const char* what;
    VoucherEntry entry;
    QString title;
    QString text;
  };
  VoucherEntry empty = entry(VoucherKind::Truck, "CAMION");
  empty.lines.clear();
  VoucherEntry emptyRep = entry(VoucherKind::Representative, "MAGASIN");
  emptyRep.lines.clear();
  const QString info = QStringLiteral("Information");
  const QString warn = QStringLiteral("Avertissement");
  // The wrong-depot cases are short of stock as well, 55 against 10 in MAGASIN for instance, so
  // their texts also prove that the depot's kind is checked before its lots.
  const Case cases[] = {
      {"truck voucher on a fixed depot", entry(VoucherKind::Truck, "MAGASIN"), info,
       QStringLiteral("Dépôt non mobile")},
      {"truck voucher on a third kind", entry(VoucherKind::Truck, "ATELIER"), info,
       QStringLiteral("Dépôt non mobile")},
      {"representative voucher on a truck", entry(VoucherKind::Representative, "CAMION"), info,
       QStringLiteral("Dépôt mobile")},
      {"one part at two prices beyond the truck", entry(VoucherKind::Truck, "CAMION"), warn,
       sales::kNoStock},
      {"truck voucher without a line", empty, warn, QStringLiteral("Le bon n'a aucune ligne.")},
      {"representative voucher without a line", emptyRep, warn,
       QStringLiteral("Le bon n'a aucune ligne.")},
  };
  for (const Case& c : cases) {
    const auto outcome = sales::storeVoucher(data_.db(), c.entry);
    ASSERT_TRUE(outcome.refusal) << c.what;
    EXPECT_EQ(outcome.refusal->title, c.title) << c.what;
    EXPECT_EQ(outcome.refusal->text, c.text) << c.what;
  }
  EXPECT_TRUE(rows<store::bon>("bon").empty());
  EXPECT_TRUE(rows<store::detbon>("detbon").empty());
  EXPECT_TRUE(rows<store::esp>("esp").empty());
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 6, 50, 5}));

  // The limit itself: 30 + 20 takes exactly the 50 held and leaves the lot at 0. It also shows
  // that the refusals above used up nothing.
  VoucherEntry fits = entry(VoucherKind::Truck, "CAMION");
  fits.lines[1].quantity = 20;  // 50 in all
  ASSERT_FALSE(sales::storeVoucher(data_.db(), fits).refusal);
  EXPECT_EQ(lotQuantities(), (std::vector<qint64>{4, 6, 0, 5}));
}

// The truck and representative windows name no client: their earlier price is that of the
// vouchers without one.
TEST_F(StoreVoucher, TheEarlierPriceWithoutAClient) {
  // Writes header and line straight to the tables under one number, without storeVoucher, so no
  // stock or client check applies.
  auto voucher = [&](qint64 number, const char* client, const char* price) {
    store::bon b;
    b.num_bon = number;
    b.id_cln = QString::fromUtf8(client);
    data_.append(QStringLiteral("bon"), b);
    data_.append(
        QStringLiteral("detbon"),
        store::detbon{number, QStringLiteral("FLT100"), {}, 1, amount(price), Decimal(0), {}});
  };
  // Opens both tables on each call, so it sees the vouchers added since the last one.
  auto earlier = [&] {
    return sales::earlierUnnamedVoucherPrice(
        data_.db().open<store::bon>(), data_.db().open<store::detbon>(), QStringLiteral("flt100"));
  };
  // No earlier voucher gives 0 rather than a failure.
  EXPECT_EQ(earlier(), Decimal(0));
  voucher(1, "", "77");
  voucher(2, "C1", "90");
  // Voucher 2 is newer but names client C1, so the 90 is passed over for the 77 of voucher 1.
  EXPECT_EQ(earlier(), Decimal(77));
  voucher(3, "", "81");
  // Among vouchers without a client the latest gives the price.
  EXPECT_EQ(earlier(), Decimal(81));
}

}  // namespace
