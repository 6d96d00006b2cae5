/*
 * Drives the asset window by its named controls and checks the result in the "immo" table, the
 * prompts and the kept prints. The tests add their rows before opening the window, then click or
 * type, and read the table again through data_ rather than trusting the screen. Deletion is also
 * called directly, because its check on the loaded row is hard to reach by clicking. The fixture
 * catches the prints, so nothing here needs a printer.
 */
#include "reference/immo.h"

#include <gtest/gtest.h>

#include "reports/output.h"
#include "tests/reference/master_test.h"

namespace {

using reference::ImmoWindow;
using reference_tests::MasterTest;

class Assets : public MasterTest {
 protected:
  // The reports module keeps a pointer to a member of this fixture. The destructor body runs
  // before output_ is destroyed, so taking the pointer back there keeps later prints from reaching
  // a dead object.
  Assets() { reports::setOutput(&output_); }
  ~Assets() override { reports::setOutput(nullptr); }
  void asset(const QString& lib, int val) {
    data_.append("immo", store::immo{lib, store::Decimal(val)});
  }
  reports::PdfOutput output_;
};

TEST_F(Assets, ValiderRightAfterNouveauStoresAnEmptyAsset) {
  open<ImmoWindow>();
  EXPECT_EQ(w()->windowTitle(), "Immobilisation");
  EXPECT_EQ(heading(0), "OBJET");
  EXPECT_EQ(heading(1), "VALEUR");
  click("nouveau");
  EXPECT_EQ(caption("nouveau"), "Valider");
  EXPECT_TRUE(enabled("nouveau"));
  EXPECT_TRUE(enabled("lib"));
  EXPECT_FALSE(enabled("val"));
  // The same button opens the entry and stores it: the first click turned its caption to Valider,
  // this one writes. Nothing was typed, so the row holds an empty designation and a zero value.
  click("nouveau");
  const auto rows = data_.rows<store::immo>("immo");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].lib, "");
  EXPECT_EQ(rows[0].val, store::Decimal());
}

TEST_F(Assets, TheValueColumnShowsMoneyRightAligned) {
  asset("Camion", 1234567);
  open<ImmoWindow>();
  EXPECT_EQ(cell(0, 1), "1 234 567,00");
  // The role packs horizontal and vertical flags into one number, so the mask drops the vertical
  // part before the comparison.
  EXPECT_EQ(
      grid()->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
      Qt::AlignRight);
  doubleClick(0);
  EXPECT_EQ(text("val"), "1 234 567,00");
}

// Two assets of one designation: the one clicked is loaded, changed and deleted, never the other.
TEST_F(Assets, TheClickedAssetAloneIsModifiedAndDeleted) {
  asset("Camion", 100);
  // Rows 0 and 1 differ only in value, so a lookup by designation would load 100 instead of 200.
  asset("Camion", 200);
  asset("Bureau", 50);
  open<ImmoWindow>();
  doubleClick(1);
  EXPECT_EQ(text("val"), "200,00");
  click("modifier");
  enter("lib", "Camion Isuzu");
  click("modifier");
  auto rows = data_.rows<store::immo>("immo");
  EXPECT_EQ(rows[0].lib, "Camion");
  EXPECT_EQ(rows[1].lib, "Camion Isuzu");
  EXPECT_EQ(rows[1].val, store::Decimal(200));

  // Rows 0 and 1 become equal in both fields, so a deletion by content would take both. One must
  // go, leaving Camion and Bureau. The write bypasses the window, hence the new open.
  data_.db().write([&] { data_.db().open<store::immo>("immo").replace(1, {"Camion", 100}); });
  open<ImmoWindow>();
  doubleClick(1);
  prompts_.answer(true);
  click("supprimer");
  EXPECT_EQ(texts(), QStringList{"VOULEZ VOUS VRAIMENT SUPPRIMER CET OBJET  ?"});
  rows = data_.rows<store::immo>("immo");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].lib, "Camion");
  EXPECT_EQ(rows[1].lib, "Bureau");
  // A false result means deleted. This call removes row 0 and Bureau moves up into its place, so
  // the same call repeated finds another asset at 0 and returns a refusal.
  EXPECT_FALSE(reference::deleteAsset(data_.db(), 0, {"Camion", store::Decimal(100)}));
  EXPECT_TRUE(reference::deleteAsset(data_.db(), 0, {"Camion", store::Decimal(100)}))
      << "a row that is no longer the loaded one is refused";
  EXPECT_EQ(data_.rows<store::immo>("immo").size(), 1u);
}

TEST_F(Assets, ApercuPrintsEveryAssetWithTheLayoutImmo) {
  asset("Camion", 1000);
  asset("Bureau", 50);
  open<ImmoWindow>();
  EXPECT_EQ(caption("apercu"), "Apercu");
  EXPECT_TRUE(enabled("apercu"));
  click("apercu");
  ASSERT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(output_.prints()[0].layout, "immo");
  const auto rows = reference::assetRows(data_.db());
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0]["lib"], "Camion");
  EXPECT_EQ(rows[0]["val"], reports::amountText(store::Decimal(1000)));
  const QString& html = output_.prints()[0].html;
  EXPECT_LT(html.indexOf("Camion"), html.indexOf("Bureau"));
  EXPECT_TRUE(html.contains(reports::amountText(store::Decimal(50)).toHtmlEscaped()));
}

}  // namespace
