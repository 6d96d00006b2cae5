/*
 * Exercises the employee and representative windows, from the guided entry with its keyboard focus
 * to modification and deletion. A test opens the window, walks its boxes in the order in which
 * they become enabled, and compares the stored rows, the prompts or the focused control. The two
 * windows share much of their behaviour but not all: after No to a deletion the employee window
 * clears, while the representative one stays loaded. Deletion differs too, as pending vouchers
 * hold a representative, whereas pay rows do not hold an employee.
 */
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "reference/emp.h"
#include "reference/rpr.h"
#include "tests/reference/master_test.h"

namespace {

using reference::EmpWindow;
using reference::RprWindow;
using reference_tests::MasterTest;

class Employees : public MasterTest {
 protected:
  // First name, address, telephone and salary are fixed, since the tests tell employees apart by
  // number and name.
  void employee(const QString& cin, const QString& nom) {
    data_.append("emp", store::emp{cin, nom, "ALI", "adr", "061", store::Decimal(3000)});
  }
};

TEST_F(Employees, ChainRunsNumberNamesTelephoneAddressSalaryAndStores) {
  open<EmpWindow>();
  EXPECT_EQ(w()->windowTitle(), "Employés");
  EXPECT_EQ(heading(0), "CIN");
  EXPECT_EQ(heading(1), "NOM");
  click("nouveau");
  enter("cin_emp", "ab12");
  enter("nom_emp", "idrissi");
  enter("prenom_emp", "sara");
  EXPECT_TRUE(enabled("tel_emp"));
  // The address is still closed at this point: leaving the telephone is what opens it.
  EXPECT_FALSE(enabled("adr_emp"));
  enter("tel_emp", "0612");
  EXPECT_TRUE(enabled("adr_emp"));
  EXPECT_FALSE(enabled("sal_emp"));
  enter("adr_emp", "Rue 5");
  type("sal_emp", "123456");  // the mask keeps five whole digits
  EXPECT_EQ(text("sal_emp"), "12345");
  type("sal_emp", "4500.5");
  // Typing a salary does not yet open the store button; the box has to be left first.
  EXPECT_FALSE(enabled("nouveau"));
  leave("sal_emp");
  click("nouveau");
  const auto rows = data_.rows<store::emp>("emp");
  ASSERT_EQ(rows.size(), 1u);
  // The number and both names are stored in capitals, the address as typed.
  EXPECT_EQ(rows[0].cin_emp, "AB12");
  EXPECT_EQ(rows[0].nom_emp, "IDRISSI");
  EXPECT_EQ(rows[0].prenom_emp, "SARA");
  EXPECT_EQ(rows[0].adr_emp, "Rue 5");
  EXPECT_EQ(rows[0].tel_emp, "0612");
  // 450050 units with 2 decimals is 4500.50, the value of the "4500.5" typed.
  EXPECT_EQ(rows[0].sal_emp, store::Decimal::fromUnits(450050, 2));
}

// The telephone comes before the address in the chain though after it on the window: Tab goes
// on to the box the step enables, Shift+Tab back to the box above.
TEST_F(Employees, TabGoesOnToTheBoxTheStepEnables) {
  open<EmpWindow>();
  click("nouveau");
  enter("cin_emp", "ab12");
  enter("nom_emp", "idrissi");
  enter("prenom_emp", "sara");
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "tel_emp");
  enter("tel_emp", "0612");
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "adr_emp");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "prenom_emp");
  EXPECT_TRUE(enabled("sal_emp")) << "the address was left";
}

TEST_F(Employees, NumberInUseIsRefusedWithoutCase) {
  employee("AB12", "IDRISSI");
  open<EmpWindow>();
  click("nouveau");
  // The leading space and the lower case are both ignored, so this is the stored AB12.
  enter("cin_emp", " ab12");
  EXPECT_EQ(texts(), QStringList{"Employé déja saisie"});
  EXPECT_EQ(prompts_.shown()[0].title, "Information");
  EXPECT_FALSE(enabled("cin_emp"));
}

// A blank number is taken while no row holds one, then refused as in use; names are trimmed.
TEST_F(Employees, ABlankNumberIsTakenOnceAndNamesAreStoredTrimmed) {
  open<EmpWindow>();
  click("nouveau");
  enter("cin_emp", "");
  EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
  ASSERT_TRUE(enabled("nom_emp"));
  EXPECT_EQ(QApplication::focusWidget(), testing_support::control(w(), "nom_emp"));
  enter("nom_emp", "  idrissi ");
  enter("prenom_emp", " ali");
  enter("tel_emp", "0600");
  enter("adr_emp", "rue 1");
  enter("sal_emp", "3000");
  click("nouveau");
  auto rows = data_.rows<store::emp>("emp");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].cin_emp, "");
  EXPECT_EQ(rows[0].nom_emp, "IDRISSI");
  EXPECT_EQ(rows[0].prenom_emp, "ALI");

  click("nouveau");
  // Two spaces count as blank, and the row stored above already holds the blank number, so this
  // entry is refused like any other duplicate.
  enter("cin_emp", "  ");
  EXPECT_EQ(texts(), QStringList{"Employé déja saisie"});
  // The direct call skips the check made by the window, so the store function has to refuse the
  // duplicate itself; a true result is the refusal.
  EXPECT_TRUE(reference::storeEmp(data_.db(), store::emp{"", "X", "Y", {}, {}, {}}))
      << "a second blank number was stored";
  EXPECT_EQ(data_.rows<store::emp>("emp").size(), 1u);
}

// The number stays fixed; only the other fields change, and only the loaded person's.
TEST_F(Employees, ModificationKeepsTheNumberAndNoClearsAfterNo) {
  employee("AB12", "IDRISSI");
  employee("CD34", "TAZI");
  // A pay row under the same number, there to show further down that deleting the employee leaves
  // it alone.
  data_.append("payemp", store::payemp{"AB12", {}, "ENTREE", store::Decimal(1), {}, 2026, "MARS"});
  open<EmpWindow>();
  doubleClick(0);
  EXPECT_EQ(text("sal_emp"), "3 000,00");
  click("modifier");
  EXPECT_FALSE(enabled("cin_emp"));
  enter("nom_emp", "idrissi alaoui");
  type("sal_emp", "3100");
  click("modifier");
  auto rows = data_.rows<store::emp>("emp");
  EXPECT_EQ(rows[0].nom_emp, "IDRISSI ALAOUI");
  EXPECT_EQ(rows[0].sal_emp, store::Decimal(3100));
  EXPECT_EQ(rows[1].nom_emp, "TAZI");

  doubleClick(0);
  prompts_.answer(false);
  click("supprimer");
  EXPECT_EQ(texts(), QStringList{"VOULEZ VOUS VRAIMENT SUPPRIMER CET EMPLOYE  ?"});
  EXPECT_FALSE(enabled("supprimer")) << "No clears the employee window";
  // After No nothing is loaded, so the row must be double-clicked again before a second deletion.
  doubleClick(0);
  prompts_.answer(true);
  click("supprimer");
  EXPECT_EQ(data_.rows<store::emp>("emp").size(), 1u);
  EXPECT_EQ(data_.rows<store::payemp>("payemp").size(), 1u) << "pay rows stay";
}

TEST_F(Employees, RepresentativeWindowStaysLoadedAfterNo) {
  data_.append("rpr", store::rpr{"R1", "BENALI", "OMAR", "adr", "06", store::Decimal(2000)});
  open<RprWindow>();
  EXPECT_EQ(w()->windowTitle(), "Représentants");
  doubleClick(0);
  prompts_.answer(false);
  click("supprimer");
  EXPECT_EQ(texts(), QStringList{"VOULEZ VOUS VRAIMENT SUPPRIMER CE REPRESENTANT  ?"});
  // The button stays open and the name stays in its box, so the user can go on with the same
  // person.
  EXPECT_TRUE(enabled("supprimer"));
  EXPECT_EQ(text("nom_rpr"), "BENALI");

  prompts_.forget();
  click("nouveau");
  // "r1" is refused although the stored number is "R1": case is ignored here as it is for
  // employees.
  enter("cin_rpr", "r1");
  EXPECT_EQ(texts(), QStringList{"Représentant déja saisie"});
}

// His vouchers' stock has already left the depot: deleting him would leave them pending for
// ever. An exploited voucher or another kind's does not hold him.
TEST_F(Employees, ARepresentativeWithAPendingVoucherIsKept) {
  data_.append("rpr", store::rpr{"R1", "BENALI", "OMAR", "adr", "06", store::Decimal(2000)});
  // Only a voucher of kind 4 that carries his number and has exp at 0 holds a representative; exp
  // at 1 marks it exploited.
  auto voucher = [&](qint64 number, qint64 kind, const char* cin, qint64 exp) {
    store::bon b;
    b.num_bon = number;
    b.tpe_cln = kind;
    b.cin_rpr = QString::fromLatin1(cin);
    b.exp = exp;
    data_.append("bon", b);
  };
  voucher(1, 4, "R1", 1);
  // Voucher 1 is exploited, so this one alone causes the refusal.
  voucher(2, 4, "R1", 0);
  open<RprWindow>();
  doubleClick(0);
  prompts_.answer(true);
  click("supprimer");
  // The question comes first and the refusal after the Yes, the reverse of suppliers and clients,
  // where the refusal comes without a question.
  EXPECT_EQ(texts(), (QStringList{"VOULEZ VOUS VRAIMENT SUPPRIMER CE REPRESENTANT  ?",
                                  "Impossible de supprimer ce représentant : il a des bons non "
                                  "encore exploités"}));
  EXPECT_EQ(data_.rows<store::rpr>("rpr").size(), 1u);

  // Voucher 2 becomes exploited, which releases him. Voucher 3 then carries his number with exp at
  // 0 but is of kind 3, so a check that ignored the kind would still refuse.
  data_.db().write([&] {
    data_.db().open<store::bon>().replaceWhere(store::where(&store::bon::num_bon, 2),
                                               [](store::bon& b) { b.exp = 1; });
  });
  voucher(3, 3, "R1", 0);  // a truck voucher names no representative
  EXPECT_FALSE(reference::deleteRpr(data_.db(), "R1"));
  EXPECT_TRUE(data_.rows<store::rpr>("rpr").empty());
}

}  // namespace
