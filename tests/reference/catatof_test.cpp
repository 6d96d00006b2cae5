/*
 * Prints the second catalogue for one part name and checks page numbers, pictures and prices in
 * the HTML. One test runs through an empty print, a print of twelve parts and a print from a newly
 * opened window, so the output list keeps growing throughout.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "reference/catatof.h"
#include "reference/photo_pages.h"
#include "tests/reference/photo_test.h"

namespace {

using reference::CatatofWindow;
using reference_tests::d;
using reference_tests::kNew;
using reference_tests::kOld;
using reference_tests::PhotoPages;

TEST_F(PhotoPages, TheSecondCatalogueFallsBackOnTheBackgroundPicture) {
  // A page has five slots, so 12 parts fill 5, 5 and 2 and leave three blank.
  for (int i = 1; i <= 12; ++i) part(QStringLiteral("P%1").arg(i), QStringLiteral("BOUGIE"));
  part("X1", "DIVERS");
  lot("P1", 1, 2, "84.50", "100", kNew);
  lot("P1", 2, 2, "10", "10", kOld);
  const QString photo = picture("p2.png");
  data_.append("tof", store::tof{"P2", photo});
  data_.append("cat", store::cat{"BOUGIE"});
  open<CatatofWindow>();
  EXPECT_EQ(w()->windowTitle(), "Catalogue");
  EXPECT_TRUE(enabled("imprimer"));
  // No name is chosen yet, so the list is empty and there is nothing to print.
  click("imprimer");
  EXPECT_EQ(texts(), QStringList{"Catalogue vide"});
  EXPECT_EQ(prompts_.shown()[0].title, "Information");
  EXPECT_TRUE(enabled("imprimer"));
  prompts_.forget();

  choose("lib_pce", "BOUGIE");
  ASSERT_EQ(listed(), 12);
  click("imprimer");
  ASSERT_EQ(output_.prints().size(), 3u);
  EXPECT_EQ(output_.prints()[0].layout, "Cata");
  EXPECT_EQ(printedPages(), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(listed(), 0);
  EXPECT_TRUE(enabled("imprimer"));

  // Every slot without photo, the blank ones included, shows the background picture file.
  QStringList pictures;
  const QRegularExpression img(QStringLiteral("<img src=\"([^\"]+)\""));
  for (const auto& p : output_.prints()) {
    for (auto it = img.globalMatch(p.html); it.hasNext();) pictures << it.next().captured(1);
  }
  // 3 pages of 5 slots give 15 pictures. P2's photo is the second; the other 14 are the
  // background.
  ASSERT_EQ(pictures.size(), 15);
  EXPECT_EQ(pictures[1], photo);
  const QString plan = pictures[0];
  EXPECT_TRUE(plan.endsWith("plan.bmp")) << plan.toStdString();
  EXPECT_TRUE(QFileInfo(plan).isFile());  // a local file the report engine loads
  EXPECT_EQ(pictures.count(plan), 14);
  // The third page: two parts, three blank slots.
  EXPECT_TRUE(output_.prints()[2].html.contains("P12"));
  EXPECT_EQ(output_.prints()[2].html.count("<b>"), 2);
  // 101.40 is 1.2 times the 84.50 of P1's first lot. Either decimal sign is accepted.
  EXPECT_TRUE(output_.prints()[0].html.contains("101.40") ||
              output_.prints()[0].html.contains("101,40"));

  // Printing emptied the list, so a second click prints nothing more.
  click("imprimer");
  EXPECT_EQ(texts(), QStringList{"Catalogue vide"});
  EXPECT_EQ(output_.prints().size(), 3u);

  // Five parts: one page, numbered 1 again.
  for (int i = 1; i <= 5; ++i) part(QStringLiteral("Q%1").arg(i), QStringLiteral("AUTRE"));
  data_.append("cat", store::cat{"AUTRE"});
  open<CatatofWindow>();
  choose("lib_pce", "AUTRE");
  EXPECT_EQ(listed(), 5);
  click("imprimer");
  // The last "1" is the new window's only page; the first three are from the earlier print.
  EXPECT_EQ(printedPages(), (QStringList{"1", "2", "3", "1"}));
}

}  // namespace
