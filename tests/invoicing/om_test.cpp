/*
 * Checks the truck departure window, which turns a depot and an employee into a printed sheet and
 * writes no row. Control passes from one choice to the next: an accepted truck enables the
 * employee list, a chosen employee enables the print, and a refused depot closes both again. The
 * fixture opens the window last, once its employees and lot are in place.
 */
#include "invoicing/om.h"

#include <gtest/gtest.h>

#include "invoicing/departure_print.h"

#include "tests/invoicing/invoicing_window_fixture.h"

namespace invoicing_tests {
namespace {

class Om : public OpenedWindow {
 protected:
  Om() {
    for (const char* name : {"BERRADA", "CHAOUI"})
      data_.append(QStringLiteral("emp"),
                   store::emp{QStringLiteral("E") + name, QString::fromUtf8(name), {}, {}, {}, {}});
    // Gives PLQ-2 a lot on the truck with nothing in it, so the sheet has to leave out lots at
    // zero, not just parts the truck never held.
    lot("PLQ-2", 2, 0, "40", "50", sales_tests::kToday);  // empty on the truck
    open<invoicing::OmWindow>();
  }
};

TEST_F(Om, OnlyATrucksSheetIsPrintedAndNothingIsWritten) {
  EXPECT_EQ(w()->windowTitle(), QStringLiteral("Départ_Camion"));
  EXPECT_FALSE(enabled("nom_emp"));
  EXPECT_FALSE(enabled("imprimer"));
  choose("lib_dpt", QStringLiteral("MAGASIN"));
  EXPECT_EQ(lastMessage(), QStringLiteral("Attention: C'est pas un camion"));
  EXPECT_FALSE(enabled("nom_emp"));

  choose("lib_dpt", QStringLiteral("CAMION"));
  ASSERT_TRUE(enabled("nom_emp"));
  choose("nom_emp", QStringLiteral("BERRADA"));
  ASSERT_TRUE(enabled("imprimer"));
  // A refused depot after a truck withdraws the employee and the print.
  choose("lib_dpt", QStringLiteral("MAGASIN"));
  EXPECT_FALSE(enabled("nom_emp"));
  EXPECT_FALSE(enabled("imprimer"));

  choose("lib_dpt", QStringLiteral("CAMION"));
  choose("nom_emp", QStringLiteral("CHAOUI"));
  const auto before = snapshot();
  click("imprimer");
  EXPECT_EQ(snapshot(), before);  // no row, no audit
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, QStringLiteral("om"));
  const QString html = output_.prints()[0].html;
  EXPECT_TRUE(html.contains(QStringLiteral("FILTRE A HUILE")));  // 50 on the truck
  EXPECT_FALSE(html.contains(QStringLiteral("PLAQUETTE")));      // 0 on the truck, 5 in MAGASIN
  EXPECT_TRUE(html.contains(QStringLiteral("CHAOUI")));
  EXPECT_TRUE(html.contains(QStringLiteral("CAMION")));
  // After a print the employee is cleared and closed, while the depot stays shown.
  EXPECT_FALSE(enabled("nom_emp"));
  EXPECT_FALSE(enabled("imprimer"));
  EXPECT_EQ(list("nom_emp")->currentIndex(), -1);
  EXPECT_EQ(list("lib_dpt")->currentText(), QStringLiteral("CAMION"));

  // The trailing blank of the depot's name is trimmed from the value.
  const auto values =
      invoicing::departureValues(2, QStringLiteral("CAMION "), QStringLiteral("CHAOUI"));
  EXPECT_EQ(values[QStringLiteral("rid_dpt")], QStringLiteral("2"));
  EXPECT_EQ(values[QStringLiteral("rlib_dpt")], QStringLiteral("CAMION"));
  EXPECT_EQ(values[QStringLiteral("rresp")], QStringLiteral("CHAOUI"));
}

}  // namespace
}  // namespace invoicing_tests
