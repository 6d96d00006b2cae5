/*
 * Checks the photo catalogue from its page builder up to the window that prints it. The builder
 * takes the entries, five to a page, and fills each place from the part, its lots and its photo,
 * with the price set by the rule passed in. The first tests call it directly and look at places
 * and page values; the later ones enter references in the window and read the kept prints, one for
 * each page. Parts P1, P2 and so on are seeded to match the codes that entries(n) produces.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include "reference/cata.h"
#include "reference/photo_page_run.h"
#include "reference/photo_pages.h"
#include "tests/reference/photo_test.h"
#include "tests/reports/pdf_text.h"

namespace {

using reference_tests::d;
using reference_tests::kNew;
using reference_tests::kOld;
using reference_tests::PhotoPages;
using store::Decimal;

TEST_F(PhotoPages, OnePagePerStartedGroupOfFiveInEntryOrder) {
  // Eleven parts cover the longest case, so each entry used below finds its part.
  for (int i = 1; i <= 11; ++i) part(QStringLiteral("P%1").arg(i));
  struct Case {
    // A page is started for each group of five, full or not: 5 entries give 1 page, 6 give 2 and
    // 11 give 3. The 7 after the 11 would expose places left over from a longer catalogue.
    int entries;
    std::size_t pages;
  } cases[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {7, 2}};
  // The rule sets prices only, so both must give the same pages.
  for (const auto rule : {reference::proposedPriceRule, reference::purchasePriceRule}) {
    for (const auto& c : cases) {
      const auto pages = reference::photoPages(data_.db(), entries(c.entries), rule);
      ASSERT_EQ(pages.size(), c.pages) << c.entries << " entries";
      for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].pag, static_cast<int>(p) + 1);
        for (int k = 0; k < 5; ++k) {
          const auto& slot = pages[p].places[static_cast<std::size_t>(k)];
          // Pages and places count from 0, entries from 1: page 1, place 0 is 1 * 5 + 0 + 1 =
          // entry 6, which must carry P6.
          const int entry = static_cast<int>(p) * 5 + k + 1;
          if (entry <= c.entries) {
            EXPECT_EQ(slot.cd_pce, QStringLiteral("P%1").arg(entry));
            // The part is seeded as " RENAULT " with spaces around it, so the place must hold it
            // trimmed.
            EXPECT_EQ(slot.lib_mrq, "RENAULT");
          } else {
            EXPECT_EQ(slot.cd_pce, "");
            EXPECT_EQ(slot.lib_pce, "");
            EXPECT_EQ(slot.lib_mrq, "");
            EXPECT_EQ(slot.image, "");
            EXPECT_EQ(slot.pu, d("0"));
            EXPECT_EQ(slot.qte, 0);
          }
        }
      }
    }
  }
}

TEST_F(PhotoPages, ThePriceLotIsTheNewestAndTheStockAddsEveryDepot) {
  // Price and stock come from different lots. The newest lot sets the price even with no stock,
  // while the quantity adds up all lots: 9 + 0 = 9 in the fourth case, 0 + 3 + 4 = 7 in the last.
  // There two lots share the newest date and the first in the table wins, although its depot
  // number is higher. Without a lot, price and stock are 0; with pv 0 the proposed price is pu
  // itself.
  struct Case {
    const char* what;
    std::vector<store::stk> lots;
    const char* proposed;
    const char* purchase;
    qint64 stock;
  } cases[] = {
      {"no lot", {}, "0", "0", 0},
      {"pu 100, pv 120", {{"P1", 1, 2, d("100"), d("120"), kNew}}, "142", "100", 2},
      {"pu 80, pv 0", {{"P1", 1, 2, d("80"), d("0"), kNew}}, "80", "80", 2},
      {"an older lot with stock loses to a newer empty one",
       {{"P1", 1, 9, d("50"), d("60"), kOld}, {"P1", 2, 0, d("100"), d("120"), kNew}},
       "142",
       "100",
       9},
      {"equal dates in two depots: the first in table order",
       {{"P1", 2, 0, d("84.50"), d("100"), kNew},
        {"P1", 1, 3, d("10"), d("10"), kNew},
        {"P1", 3, 4, d("10"), d("10"), kOld}},
       "119.50",
       "84.50",
       7},
  };
  part("P1");
  auto lots = data_.db().open<store::stk>("stk");
  for (const auto& c : cases) {
    data_.db().write([&] {
      // Lots left from the previous case would add to the stock and could win as the newest.
      lots.clear();
      for (const auto& l : c.lots) lots.append(l);
    });
    const auto entry = entries(1);
    const auto proposed = reference::photoPages(data_.db(), entry, reference::proposedPriceRule);
    const auto purchase = reference::photoPages(data_.db(), entry, reference::purchasePriceRule);
    EXPECT_EQ(proposed[0].places[0].pu, d(c.proposed)) << c.what;
    EXPECT_EQ(purchase[0].places[0].pu, d(c.purchase)) << c.what;
    EXPECT_EQ(proposed[0].places[0].qte, c.stock) << c.what;
  }
}

TEST_F(PhotoPages, PicturesAndThePageValues) {
  part("P1");
  part("P2");
  const QString photo = picture("p1.png");
  data_.append("tof", store::tof{"P1", photo});
  // P1 has two photos, and the first in table order is the one used.
  data_.append("tof", store::tof{"P1", picture("other.png")});
  // No file is ever written under this name, so P2 has a photo row without a picture behind it.
  data_.append("tof", store::tof{"P2", QDir(data_.path()).filePath("gone.png")});
  const auto pages = reference::photoPages(data_.db(), entries(2), reference::proposedPriceRule);
  EXPECT_EQ(pages[0].places[0].image, photo);
  const reports::Values values = reference::photoPageValues(pages[0]);
  // The layout reads flat names: the fields of place k end in k, counted from 1.
  EXPECT_EQ(values.value("pag"), "1");
  EXPECT_EQ(values.value("rcd_pce1"), "P1");
  EXPECT_EQ(values.value("rnom1"), "FILTRE");
  EXPECT_EQ(values.value("rmrq1"), "RENAULT");
  EXPECT_EQ(values.value("rtpe1"), "R4");
  EXPECT_EQ(values.value("rcat1"), "GTL");
  EXPECT_EQ(values.value("image1"), photo);
  EXPECT_EQ(values.value("photo1"), photo);
  // A path naming no readable file reaches the layout, which shows no picture for it.
  EXPECT_EQ(values.value("image2"), QDir(data_.path()).filePath("gone.png"));
  // image2 carries the path even so, but photo2 is left out because the file cannot be read;
  // photo1 above is present since its file exists.
  EXPECT_FALSE(values.contains("photo2"));
  // Two entries leave place 3 blank, so its slot mark is absent and its texts read as empty.
  EXPECT_FALSE(values.contains("slot3"));
  EXPECT_EQ(values.value("rcd_pce3"), "");
  EXPECT_EQ(values.value("image3"), "");

  // With a fallback picture, a part without photo and the blank slots get it.
  const QString plan = picture("plan.bmp");
  // P9 has no photo and the other four places are blank, so all five places must show the
  // fallback.
  const auto withFallback =
      reference::photoPages(data_.db(), {{"P9", "X"}}, reference::proposedPriceRule, plan);
  for (const auto& slot : withFallback[0].places) EXPECT_EQ(slot.image, plan);
}

TEST_F(PhotoPages, TheCatalogueWindowAddsKnownReferencesAndPrintsPageByPage) {
  for (int i = 1; i <= 6; ++i) part(QStringLiteral("P%1").arg(i));
  lot("P1", 1, 2, "100", "120", kNew);
  open<reference::CataWindow>();
  EXPECT_EQ(w()->windowTitle(), "Catalogue");
  EXPECT_FALSE(enabled("cd_pce"));
  EXPECT_FALSE(enabled("autre"));
  EXPECT_TRUE(enabled("nouveau"));
  EXPECT_TRUE(enabled("imprimer"));
  // Printing with nothing entered only tells the user; no print is made and no entry is opened.
  click("imprimer");
  EXPECT_EQ(texts(), QStringList{"Catalogue vide"});
  EXPECT_EQ(prompts_.shown()[0].title, "Information");
  EXPECT_TRUE(output_.prints().empty());
  EXPECT_FALSE(enabled("cd_pce"));
  prompts_.forget();

  click("nouveau");
  EXPECT_TRUE(enabled("cd_pce"));
  EXPECT_TRUE(enabled("autre"));
  for (const char* typed : {"P1", "p2", "NOPE", " P2 ", "P3", "P1", "P4", "P5", "P6"}) {
    // The code box closes after each reference, known or not, and "autre" opens it for the next
    // one. On the first round "nouveau" has already opened it.
    if (!enabled("cd_pce")) click("autre");
    enter("cd_pce", typed);
    EXPECT_FALSE(enabled("cd_pce")) << typed;
  }
  EXPECT_TRUE(texts().isEmpty());  // an unknown reference says nothing
  // Nine references are typed and seven listed: NOPE is no part, and only one of the two spellings
  // of P2 gives a row. The second P1 therefore stands at index 3.
  ASSERT_EQ(listed(), 7);
  EXPECT_EQ(cell(1, 0), "P2");
  EXPECT_EQ(cell(3, 0), "P1");  // entered twice, printed twice
  EXPECT_EQ(cell(0, 1), "FILTRE");

  click("imprimer");
  // Seven entries fill one page of five and start a second with the last two; each page is a print
  // of its own.
  ASSERT_EQ(output_.prints().size(), 2u);
  EXPECT_EQ(output_.prints()[0].layout, "Cata");
  EXPECT_EQ(printedPages(), (QStringList{"1", "2"}));
  // Printing ends the catalogue and empties the list, which is why the next click on "imprimer"
  // reports it empty and adds no print.
  EXPECT_EQ(listed(), 0);
  EXPECT_FALSE(enabled("cd_pce"));
  EXPECT_FALSE(enabled("autre"));
  const QString pdf = QDir(data_.path()).filePath("cata.pdf");
  // The kept HTML is turned into a real PDF and its text read back, so the check covers what
  // reaches the paper and not just the markup.
  reports::writePdf(output_.prints()[0].html, pdf);
  const QString text = testing_support::pdfText(pdf);
  EXPECT_TRUE(text.contains("P1") && text.contains("P3") && text.contains("RENAULT"))
      << text.toStdString();
  // 142 is the proposed price for the lot seeded above with pu 100 and pv 120; under the purchase
  // rule the page would show 100.
  EXPECT_TRUE(text.contains("142")) << text.toStdString();

  click("imprimer");
  EXPECT_EQ(texts(), QStringList{"Catalogue vide"});
  EXPECT_EQ(output_.prints().size(), 2u);

  // A new catalogue drops what was entered; its print numbers its pages from 1 again.
  click("nouveau");
  enter("cd_pce", "P1");
  click("nouveau");
  EXPECT_EQ(listed(), 0);
  enter("cd_pce", "P6");
  click("imprimer");
  EXPECT_EQ(printedPages(), (QStringList{"1", "2", "1"}));
  // The third print holds P6 alone: P1 went when "nouveau" was clicked a second time.
  EXPECT_TRUE(output_.prints()[2].html.contains("P6"));
  EXPECT_FALSE(output_.prints()[2].html.contains("P1"));
}

// While a catalogue is under way Tab and Shift+Tab never reach "Nouveau Catalogue", which
// would drop the references entered; after the print the focus is on it, for the next one.
TEST_F(PhotoPages, TheKeyboardNeverDropsACatalogueUnderWay) {
  part(QStringLiteral("P1"));
  open<reference::CataWindow>();
  click("nouveau");
  enter("cd_pce", "P1");
  // The code box has just closed, so the focus must move to a control that is still usable.
  ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("autre"));
  for (const bool back : {false, true}) {
    // Guards the loop against passing for nothing: a focus stuck on one control would also avoid
    // "nouveau", but it would not reach "imprimer".
    bool printReached = false;
    for (int i = 0; i < 12; ++i) {
      QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
      const QString at = QApplication::focusWidget()->objectName();
      EXPECT_NE(at, QStringLiteral("nouveau")) << (back ? "back" : "on");
      printReached = printReached || at == QStringLiteral("imprimer");
    }
    EXPECT_TRUE(printReached) << "the focus went round";
  }
  // The entry is still listed after twelve key presses each way, so moving around the window has
  // not started a new catalogue.
  EXPECT_EQ(listed(), 1);
  click("imprimer");
  EXPECT_EQ(output_.prints().size(), 1u);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("nouveau"));
}

}  // namespace
