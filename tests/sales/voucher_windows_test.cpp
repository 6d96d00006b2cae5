/*
 * Drives the counter and client voucher windows through their own controls, then checks the
 * tables, the prints and the prompts. Both follow one path: c1 starts a voucher, a part, quantity
 * and discount are entered, ajout adds the line, fin closes the entry and c2 stores it and prints
 * it. Boxes open step by step, so the order of the calls matters. Output goes to a PdfOutput held
 * by the fixture, and prompts are recorded so that a test can read them.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "reports/output.h"
#include "sales/bon.h"
#include "sales/compt.h"
#include "tests/sales/sale_fixture.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"
#include "ui/boxes.h"

namespace {

using sales_tests::amount;
using store::Decimal;
using testing_support::choose;
using testing_support::click;
using testing_support::control;
using testing_support::leave;
using testing_support::type;

// What a money box shows.
QString money(const Decimal& d) { return ui::entryText(d, 2); }

// What the seller windows store and print, end to end. The seller ALI sells from MAGASIN
// (depot 1), which holds 10 FLT100 (proposed 115.00), 5 PLQ-2 (proposed 57.50) and 3 DSQ
// (proposed 125.00).
class VoucherWindow : public sales_tests::SaleShop<testing_support::WindowTest> {
 protected:
  // The stock has to exist before a window is shown and used, so the extra part and its lot are
  // added here and the tests call show() themselves.
  VoucherWindow() {
    seller();
    part("DSQ", "DISQUE DE FREIN VENTILE AVANT", "RENAULT", "CLIO", "RS", "3333");
    lot("DSQ", 1, 3, "90", "100", QDate(2026, 2, 1));
    reports::setOutput(&output_);
  }
  // Withdraws the output before output_ is destroyed, so that no later print can reach it.
  ~VoucherWindow() override { reports::setOutput(nullptr); }

  // The window is kept as its base type, so the helpers below serve either window. It must be
  // called before them, as w() is null until then.
  template <class W>
  void show() {
    window_ = std::make_unique<W>();
    testing_support::showActive(window_.get());
  }
  QWidget* w() { return window_.get(); }
  // Typing alone is not enough: the box is also left, as by a user moving on, before a test looks
  // at what opened or was filled in.
  void enter(const char* name, const QString& text) {
    type(w(), QString::fromLatin1(name), text);
    leave(w(), QString::fromLatin1(name));
  }
  QString text(const char* name) {
    return control<QLineEdit>(w(), QString::fromLatin1(name))->text();
  }
  bool enabled(const char* name) { return control(w(), QString::fromLatin1(name))->isEnabled(); }
  int gridRows() { return control<QTableView>(w(), QStringLiteral("grille"))->model()->rowCount(); }
  // A client-voucher line in code mode.
  void clientLine(const char* code, const char* quantity) {
    // Needs a client voucher already started. The discount is entered as 0 before the line is
    // added.
    click(w(), QStringLiteral("choix1"));
    enter("cd_pce", QString::fromLatin1(code));
    enter("qte", QString::fromLatin1(quantity));
    enter("rem", QStringLiteral("0"));
    click(w(), QStringLiteral("ajout"));
  }
  void startClientVoucher(const char* client, const char* order) {
    click(w(), QStringLiteral("c1"));
    choose(w(), QStringLiteral("nom_cln"), QString::fromLatin1(client));
    enter("bc", QString::fromLatin1(order));
  }
  // An earlier client voucher with one line.
  void earlierVoucher(qint64 number, const char* clientId, const char* code, const char* price) {
    // Goes straight to the tables and leaves stock alone, so the 10 FLT100 on hand stay available
    // to the test.
    store::bon header;
    header.num_bon = number;
    header.tpe_cln = 1;
    header.id_cln = QString::fromLatin1(clientId);
    data_.append(QStringLiteral("bon"), header);
    store::detbon line;
    line.num_bon = number;
    line.cd_pce = QString::fromLatin1(code);
    line.qte = 1;
    line.pu = amount(price);
    data_.append(QStringLiteral("detbon"), line);
  }

  reports::PdfOutput output_;
  std::unique_ptr<ui::Window> window_;
};

TEST_F(VoucherWindow, CounterSaleStoresTheTypedPriceAndPrintsAfterTheWrite) {
  show<sales::ComptWindow>();
  EXPECT_EQ(w()->windowTitle(), QStringLiteral("Comptoire"));
  // Nothing can be entered or stored until c1 starts a sale.
  for (const char* name : {"cd_pce", "bar_pce", "pu", "qte", "rem", "ajout", "fin", "c2", "fact"})
    EXPECT_FALSE(enabled(name)) << name;
  EXPECT_EQ(
      control<QTableView>(w(), QStringLiteral("grille"))->model()->headerData(4, Qt::Horizontal),
      QStringLiteral("Réf"));
  // The counter opens code and barcode boxes together, with no choice of mode, and waits for a
  // scan first.
  click(w(), QStringLiteral("c1"));
  EXPECT_TRUE(enabled("cd_pce"));
  EXPECT_TRUE(enabled("bar_pce"));
  EXPECT_TRUE(control(w(), QStringLiteral("bar_pce"))->hasFocus());

  enter("cd_pce", QStringLiteral("dsq"));
  // The proposed price is filled in but may be changed here; the quantity stays closed until the
  // price box is left.
  EXPECT_EQ(text("pu"), money(Decimal(125)));
  EXPECT_TRUE(enabled("pu"));
  EXPECT_FALSE(enabled("qte"));
  EXPECT_TRUE(text("bar_pce").isEmpty()) << "a typed code leaves the barcode box alone";
  // A zero price is turned down silently: no prompt, just a quantity box that does not open.
  enter("pu", QStringLiteral("0"));
  EXPECT_FALSE(enabled("qte")) << "a price of 0 keeps the quantity closed";
  EXPECT_TRUE(prompts_.shown().empty());
  enter("pu", QStringLiteral("110"));
  EXPECT_TRUE(enabled("qte"));
  enter("qte", QStringLiteral("2"));
  leave(w(), QStringLiteral("rem"));  // left blank: not tested
  ASSERT_TRUE(enabled("ajout"));
  click(w(), QStringLiteral("ajout"));
  EXPECT_TRUE(control(w(), QStringLiteral("cd_pce"))->hasFocus());
  click(w(), QStringLiteral("fin"));
  ASSERT_TRUE(enabled("c2"));
  // Ticked before c2, since that click stores the voucher and the request goes with it.
  control<QCheckBox>(w(), QStringLiteral("fact"))->setChecked(true);
  click(w(), QStringLiteral("c2"));

  ASSERT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  const auto vouchers = rows<store::bon>("bon");
  ASSERT_EQ(vouchers.size(), 1u);
  EXPECT_EQ(vouchers[0].tpe_cln, 2);
  EXPECT_EQ(vouchers[0].id_dpt, 1);
  EXPECT_EQ(vouchers[0].fact, 1);
  // 2 at the typed 110, not at the proposed 125.
  EXPECT_EQ(vouchers[0].mont_bon, Decimal(220));
  const auto lines = rows<store::detbon>("detbon");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pu, Decimal(110));
  // The stored label is cut to 20 characters, inside VENTILE.
  EXPECT_EQ(lines[0].lib_pce, QStringLiteral("DISQUE DE FREIN VENT"));
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, QStringLiteral("bon"));
  EXPECT_EQ(rows<store::esp>("esp").size(), 1u);
  // Idle again, the invoice request unticked.
  EXPECT_FALSE(enabled("c2"));
  EXPECT_FALSE(control<QCheckBox>(w(), QStringLiteral("fact"))->isChecked());
}

TEST_F(VoucherWindow, ClientVoucherGoesToTheFirstClientOfTheNameWithHisEarlierPrice) {
  // Voucher 6 is the newer but belongs to C3. Seeing 95 rather than 70 therefore shows that the
  // name SAID led to C2.
  earlierVoucher(5, "C2", "FLT100", "95");
  earlierVoucher(6, "C3", "FLT100", "70");
  show<sales::BonWindow>();
  startClientVoucher("SAID", "BC-77");
  click(w(), QStringLiteral("choix1"));
  enter("cd_pce", QStringLiteral("flt100"));
  EXPECT_EQ(text("aa"), money(Decimal(95)));
  EXPECT_EQ(text("pu"), money(Decimal(115)));
  // Unlike at the counter, the proposed price cannot be changed; the earlier one in aa is shown
  // beside it.
  EXPECT_FALSE(enabled("pu"));
  enter("qte", QStringLiteral("2"));
  enter("rem", QStringLiteral("0"));
  click(w(), QStringLiteral("ajout"));
  click(w(), QStringLiteral("choix1"));
  enter("cd_pce", QStringLiteral("PLQ-2"));
  // No earlier voucher has this part, so the box shows zero.
  EXPECT_EQ(text("aa"), money(Decimal(0)));
  // A scan in barcode mode opens the quantity like a typed code.
  click(w(), QStringLiteral("choix2"));
  enter("bar_pce", QStringLiteral("2222"));
  EXPECT_EQ(text("cd_pce"), QStringLiteral("PLQ-2"));
  EXPECT_TRUE(enabled("qte"));
  // The PLQ-2 typed before the change of mode was not added, so this scan gives the only PLQ-2
  // line.
  enter("qte", QStringLiteral("1"));
  enter("rem", QStringLiteral("10"));
  click(w(), QStringLiteral("ajout"));
  click(w(), QStringLiteral("fin"));
  click(w(), QStringLiteral("c2"));

  ASSERT_TRUE(prompts_.shown().empty()) << prompts_.texts().join('|').toStdString();
  const store::bon b = rows<store::bon>("bon").back();
  // Follows the seeded vouchers 5 and 6.
  EXPECT_EQ(b.num_bon, 7);
  EXPECT_EQ(b.tpe_cln, 1);
  EXPECT_EQ(b.id_cln, QStringLiteral("C2"));
  EXPECT_EQ(b.bc, QStringLiteral("BC-77"));
  // That is 2 × 115 = 230, plus 57.50 less 10 %.
  EXPECT_EQ(b.mont_bon, amount("281.75"));  // 230 + 51.75
  const auto lines = rows<store::detbon>("detbon");
  // Two seeded lines come first, so the new ones are at 2 and 3.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].bc, QStringLiteral("BC-77"));
  EXPECT_EQ(lines[3].bc, QStringLiteral("BC-77"));
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_FALSE(enabled("c2"));
}

TEST_F(VoucherWindow, ClientVoucherRefusedAtTheStoreKeepsTheEntry) {
  show<sales::BonWindow>();
  startClientVoucher("KARIM", "BC-1");
  // Takes all 5 in stock, which the window accepts at this point.
  clientLine("PLQ-2", "5");
  click(w(), QStringLiteral("fin"));
  // Another workstation sells 1 of the 5 meanwhile.
  data_.db().write([&] {
    // Changed in the table behind the open window, so the line was valid when added and fails only
    // when c2 checks the lots again.
    data_.db().open<store::stk>().replaceWhere(
        store::where(&store::stk::cd_pce, QStringLiteral("PLQ-2")),
        [](store::stk& l) { l.qte = 4; });
  });
  click(w(), QStringLiteral("c2"));
  EXPECT_EQ(prompts_.texts(),
            QStringList{QStringLiteral("Quantité indisponible au dépôt de vente")});
  EXPECT_TRUE(rows<store::bon>("bon").empty());
  // The line and the store button both remain, so the seller can act without typing it all again.
  EXPECT_EQ(gridRows(), 1);
  EXPECT_TRUE(enabled("c2"));
  // Printing comes after the write, so a refused voucher prints nothing.
  EXPECT_TRUE(output_.prints().empty());
}

}  // namespace
