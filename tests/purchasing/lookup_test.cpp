/*
 * Covers three ways to find a part, by reference, by barcode and by name, together with the stock
 * and price computed from its lots. The PartDetails test calls the computation directly with small
 * sets of lots; the window tests then check that the same figures reach the boxes. Each look-up
 * runs when a box is left or a list entry chosen, and fills the texts, the figures and the photo
 * frame. The name window also writes to the cat table, adding names it does not hold yet, while
 * the reference window must leave it alone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>

#include "purchasing/part_details.h"
#include "purchasing/rechpce.h"
#include "purchasing/rechpcenom.h"
#include "tests/reference/photo_test.h"
#include "ui/picture_frame.h"
#include "ui/validators.h"

namespace {

using purchasing::RechpcenomWindow;
using purchasing::RechpceWindow;
using store::Decimal;

using reference_tests::d;
using reference_tests::kNew;
using reference_tests::kOld;
const QString kWarning = QStringLiteral("Avertissement");

class LookUp : public reference_tests::PhotoPages {
 protected:
  void part(const char* code, const char* name, const char* barcode = "",
            const char* brand = "RENAULT") {
    data_.append("pce", store::pce{code, name, brand, "R4", "GTL", "ESSENCE", barcode, 0, 0});
  }
  void photo(const char* code, const QString& path) { data_.append("tof", store::tof{code, path}); }
  // The cast gives null if the control named tof is not a PictureFrame, so the tests rely on the
  // page using that type.
  ui::PictureFrame* frame() {
    return dynamic_cast<ui::PictureFrame*>(testing_support::control(w(), QStringLiteral("tof")));
  }
  QStringList shown(const QStringList& boxes) {
    QStringList values;
    for (const QString& b : boxes) values << text(b);
    return values;
  }
  const QStringList kTexts{"lib_pce", "lib_mrq", "lib_tpe", "lib_cat", "cons_pce"};
};

// Each expected price fits the lot's net price plus 35 % of its gross price: 100 + 0.35 x 120 =
// 142, and 80 + 0.35 x 100 = 115. Only one lot sets the price, the newest, while the stock is the
// sum over all lots of the part. In the last case P2 is newer but belongs to another part, so the
// stock is 5 - 2 = 3 and the price stays 10.
TEST(PartDetails, StockAndPriceFromTheLots) {
  struct Case {
    const char* what;
    std::vector<store::stk> lots;
    qint64 stock;
    const char* price;
  } cases[] = {
      {"no lot", {}, 0, "0"},
      {"every lot empty: the newest gives the price",
       {{"P1", 1, 0, d("100"), d("120"), kNew}, {"P1", 2, 0, d("50"), d("60"), kOld}},
       0,
       "142"},
      {"two lots share the newest date: the first in table order",
       {{"P1", 2, 1, d("80"), d("100"), kNew}, {"P1", 1, 3, d("100"), d("120"), kNew}},
       4,
       "115"},
      {"a newest lot without gross price gives its net price",
       {{"P1", 1, 5, d("100"), d("120"), kOld}, {"p1 ", 2, 2, d("80"), d("0"), kNew}},
       7,
       "80"},
      {"lots below zero lower the stock",
       {{"P1", 1, 5, d("10"), d("0"), kOld},
        {"P1", 2, -2, d("10"), d("0"), kOld},
        {"P2", 1, 9, d("1"), d("1"), kNew}},
       3,
       "10"},
  };
  testing_support::DataFolder data;
  auto lots = data.db().open<store::stk>("stk");
  for (const auto& c : cases) {
    data.db().write([&] {
      // The cases share one data folder, so the lots of the case before have to go first.
      lots.clear();
      for (const auto& l : c.lots) lots.append(l);
    });
    // The leading blank and lower case are deliberate, as is the "p1 " stored in one case: the
    // code has to match whatever its case and surrounding blanks, on both sides.
    const auto details = purchasing::partDetails(data.db(), " p1");
    EXPECT_EQ(details.stock, c.stock) << c.what;
    EXPECT_EQ(details.price, d(c.price)) << c.what;
  }
}

TEST_F(LookUp, ByReferenceIgnoresCaseAndBlanks) {
  part("FLT-1", "FILTRE");
  lot("FLT-1", 1, 3, "100", "120", kOld);
  lot("FLT-1", 2, 4, "90", "100", kOld);
  open<RechpceWindow>();
  EXPECT_EQ(w()->windowTitle(), "Rechercher_pièces");
  EXPECT_TRUE(frame()->hasPicture());  // plan.bmp until the first look-up
  EXPECT_EQ(text("qte"), "0");
  enter("cd_pce", "  flt-1 ");
  EXPECT_TRUE(texts().isEmpty());
  EXPECT_EQ(shown(kTexts), (QStringList{"FILTRE", "RENAULT", "R4", "GTL", "ESSENCE"}));
  EXPECT_EQ(text("qte"), "7");
  // Both lots have the same date, so the first in the table gives the price: 100 + 0.35 x 120 =
  // 142, where the second would give 125. The stock counts both, 3 + 4 = 7.
  EXPECT_EQ(ui::numberOf(text("pu")), d("142"));
  EXPECT_FALSE(frame()->hasPicture());  // no photo row
}

TEST_F(LookUp, AReferenceNotFoundEmptiesTheTextsAndKeepsStockAndPrice) {
  part("FLT-1", "FILTRE");
  lot("FLT-1", 1, 3, "100", "0", kOld);
  photo("FLT-1", picture("f.png"));
  open<RechpceWindow>();
  enter("cd_pce", "FLT-1");
  EXPECT_TRUE(frame()->hasPicture());
  enter("cd_pce", "NOPE");
  EXPECT_EQ(prompts_.shown().size(), 1u);
  EXPECT_EQ(prompts_.shown()[0].title, kWarning);
  EXPECT_EQ(texts(), QStringList{"Pièce Introuvable"});
  EXPECT_EQ(shown(kTexts), (QStringList{"", "", "", "", ""}));
  EXPECT_FALSE(frame()->hasPicture());
  // Stock and price still belong to FLT-1 here, although its texts and photo are gone.
  EXPECT_EQ(text("qte"), "3");
  EXPECT_EQ(ui::numberOf(text("pu")), d("100"));
  // A blank reference does nothing.
  prompts_.forget();
  enter("cd_pce", "   ");
  EXPECT_TRUE(texts().isEmpty());
}

TEST_F(LookUp, ByBarcodeCaseCountsAndTheFirstPartWins) {
  part("A-1", "FILTRE", "abc9");
  part("B-2", "BOUGIE", "abc9");
  part("C-3", "DURITE", "XYZ");
  open<RechpceWindow>();
  // Barcodes are compared with their case, unlike references, but blanks around them are dropped,
  // as the second entry shows.
  enter("bar_pce", "ABC9");
  EXPECT_EQ(texts(), QStringList{"   pièce introuvable      "});
  EXPECT_EQ(prompts_.shown()[0].title, kWarning);
  prompts_.forget();
  enter("bar_pce", " abc9 ");
  EXPECT_TRUE(texts().isEmpty());
  // Two parts carry this barcode; the first in the table is taken without any message.
  EXPECT_EQ(text("cd_pce"), "A-1");
  EXPECT_EQ(text("lib_pce"), "FILTRE");
}

TEST_F(LookUp, APartWithoutPhotoAfterOneWithAPhotoShowsNone) {
  part("A-1", "FILTRE");
  part("B-2", "BOUGIE");
  part("C-3", "DURITE");
  // The photo row is written in lower case, so finding it for A-1 shows that case does not count
  // there either.
  photo("a-1", picture("a.png"));
  photo("C-3", QDir(data_.path()).filePath("missing.png"));
  open<RechpceWindow>();
  enter("cd_pce", "A-1");
  EXPECT_TRUE(frame()->hasPicture());
  enter("cd_pce", "B-2");
  EXPECT_FALSE(frame()->hasPicture());
  // The photo is brought back first, so that the frame has something to lose when C-3 is looked
  // up.
  enter("cd_pce", "A-1");
  enter("cd_pce", "C-3");  // a path naming no readable file: an empty frame
  EXPECT_FALSE(frame()->hasPicture());
}

TEST_F(LookUp, TheCodeListFillsTheReferenceAndTheLookUpWaitsForLeavingIt) {
  part("A-1", "FILTRE");
  part("B-2", "BOUGIE");
  open<RechpceWindow>();
  auto* list = testing_support::control<QComboBox>(w(), "liste");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(0), "A-1");
  choose("liste", "B-2");
  EXPECT_EQ(text("cd_pce"), "B-2");
  // The focus goes to the reference box, so the look-up starts when the user leaves it. Choosing
  // from the list alone fills in nothing but the code.
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "cd_pce");
  EXPECT_EQ(text("lib_pce"), "");
  leave("cd_pce");
  EXPECT_EQ(text("lib_pce"), "BOUGIE");
  EXPECT_TRUE(data_.rows<store::cat>("cat").empty());  // the reference look-up writes nothing
}

class NameLookUp : public LookUp {
 protected:
  // In this window lib_pce is a list, not a text box as in the reference window. Entries are
  // trimmed, so the comparison ignores blanks around a name.
  QStringList names() {
    auto* list = testing_support::control<QComboBox>(w(), "lib_pce");
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i).trimmed();
    return items;
  }
};

// Names are added in the order of the parts, each once however many parts bear it, and after those
// already stored. VIEUX stays although no part has it. The second opening finds nothing to add,
// and the third adds only DURITE.
TEST_F(NameLookUp, OpeningTopsUpTheNamesOnce) {
  data_.append("cat", store::cat{"VIEUX"});
  part("A-1", "FILTRE");
  part("B-2", "FILTRE");
  part("C-3", "BOUGIE");
  open<RechpcenomWindow>();
  EXPECT_EQ(names(), (QStringList{"VIEUX", "FILTRE", "BOUGIE"}));
  open<RechpcenomWindow>();
  EXPECT_EQ(data_.rows<store::cat>("cat").size(), 3u);
  part("D-4", "DURITE");
  part("E-5", "DURITE");
  open<RechpcenomWindow>();
  EXPECT_EQ(names(), (QStringList{"VIEUX", "FILTRE", "BOUGIE", "DURITE"}));
}

TEST_F(NameLookUp, ANameListsItsPartsAndADoubleClickShowsOne) {
  part("A-1", "FILTRE", "", "RENAULT");
  part("B-2", "FILTRE A HUILE");
  part("C-3", "filtre ", "", "FIAT");
  part("D-4", "BOUGIE");
  lot("C-3", 1, 2, "10", "20", kOld);
  data_.append("cat", store::cat{"ANCIEN"});  // only a deleted part bore it
  open<RechpcenomWindow>();
  EXPECT_EQ(heading(0), "REF");
  EXPECT_EQ(heading(4), "Carburant");
  doubleClick(0);  // an empty grid: nothing
  EXPECT_EQ(text("cd_pce"), "");
  // The whole name has to match, ignoring case and outer blanks: "filtre " is listed, FILTRE A
  // HUILE is not.
  choose("lib_pce", "FILTRE");
  ASSERT_EQ(listed(), 2);
  EXPECT_EQ(cell(0, 0), "A-1");
  EXPECT_EQ(cell(1, 0), "C-3");
  EXPECT_EQ(cell(1, 1), "FIAT");
  EXPECT_EQ(cell(1, 2), "R4");
  EXPECT_EQ(cell(1, 3), "GTL");
  EXPECT_EQ(cell(1, 4), "ESSENCE");
  doubleClick(1);
  EXPECT_EQ(text("cd_pce"), "C-3");
  EXPECT_EQ(text("lib_mrq"), "FIAT");
  EXPECT_EQ(text("qte"), "2");
  // One lot of net price 10 and gross price 20 gives 10 + 0.35 x 20 = 17.
  EXPECT_EQ(ui::numberOf(text("pu")), d("17"));
  choose("lib_pce", "ANCIEN");
  // A name without parts empties the grid with no message, and leaves the part shown before in the
  // boxes.
  EXPECT_EQ(listed(), 0);
  EXPECT_EQ(text("cd_pce"), "C-3");  // the details stay
  EXPECT_TRUE(texts().isEmpty());
}

}  // namespace
