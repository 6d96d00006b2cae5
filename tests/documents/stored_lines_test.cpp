/*
 * Tests a line entry that writes each line to a store as soon as it is added, instead of keeping
 * the lines until the document is finished. The fixture stands in for the store through two
 * callbacks: one records or refuses an added line, the other records the code of a removed part.
 * The tests type through the boxes and compare three things: the callbacks' records, the rows of
 * the grid and the state of the boxes.
 */
#include <memory>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "documents/line_entry.h"
#include "store/tables.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"
#include "ui/field_chain.h"
#include "ui/window.h"

namespace {

using testing_support::click;
using testing_support::control;
using testing_support::doubleClickRow;
using testing_support::leave;
using testing_support::type;

// A window of the tests' own holding only a line entry whose lines are stored as they are
// entered, as a purchase order's are.
class StoredLines : public ui::Window {
 public:
  explicit StoredLines(documents::LinePolicies policies)
      : ui::Window(QStringLiteral("stored"), QStringLiteral("Lignes enregistrées")) {
    auto* layout = new QVBoxLayout(this);
    auto* chain = new ui::FieldChain(this);
    // The entry registers its boxes in the chain, so the chain is created first. The window is the
    // parent of both.
    entry = new documents::LineEntry(std::move(policies), *chain, this);
    layout->addWidget(entry);
  }
  documents::LineEntry* entry;
};

class StoredLinesTest : public testing_support::WindowTest {
 protected:
  StoredLinesTest() {
    store::pce row;
    row.cd_pce = QStringLiteral("P1");
    row.lib_pce = QStringLiteral("FILTRE");
    row.lib_cat = QStringLiteral("GTL");
    row.lib_mrq = QStringLiteral("RENAULT");
    row.lib_tpe = QStringLiteral("R4");
    data_.append(QStringLiteral("pce"), row);
  }

  // Builds the window with a policy set apart from the usual one: the part is found by code alone,
  // there is no discount box, and a line may hold far more than 9999.
  void show() {
    documents::LinePolicies p;
    p.table = QStringLiteral("factessai");
    p.merge = documents::LineMerge::AddToSamePrice;
    p.discount = false;
    p.maxQuantity = 9'999'999'999;
    p.partEntry = documents::PartEntry::Code;
    p.description = documents::Description::Line;
    p.storeLine = [this](const documents::DocumentLine& l) -> store::Verdict {
      // A refusal returned here keeps the line out of the grid, and leaving before the push keeps
      // it out of the record too.
      if (refuse) return store::warning(QStringLiteral("Refusé"));
      stored.push_back(l);
      return std::nullopt;
    };
    p.unstorePart = [this](const QString& code) { unstored.push_back(code); };
    window_ = std::make_unique<StoredLines>(std::move(p));
    testing_support::showActive(window_.get());
    window_->entry->open();
    prompts_.forget();
  }
  QWidget* w() { return window_.get(); }
  void enter(const char* name, const char* text) {
    type(w(), QString::fromLatin1(name), QString::fromLatin1(text));
    leave(w(), QString::fromLatin1(name));
  }
  // No choice button is clicked first, since the code box is already open, and no discount is
  // typed, since that box is left out. The code is typed in lower case on purpose.
  void line(const char* price, const char* quantity) {
    enter("cd_pce", "p1");
    enter("pu", price);
    enter("qte", quantity);
    click(w(), QStringLiteral("ajout"));
  }
  int rows() { return control<QTableView>(w(), QStringLiteral("grille"))->model()->rowCount(); }
  bool enabled(const char* name) { return control(w(), QString::fromLatin1(name))->isEnabled(); }

  bool refuse = false;
  std::vector<documents::DocumentLine> stored;
  QStringList unstored;
  // Declared last and so destroyed first: the window's callbacks point into this fixture and use
  // the members above.
  std::unique_ptr<StoredLines> window_;
};

TEST_F(StoredLinesTest, TheCodeBoxIsOpenAtOnceAndAgainAfterEachLine) {
  show();
  // These serve the other ways of choosing a part and the closing of the document, which this
  // policy does without.
  for (const char* name : {"choix1", "choix2", "bar_pce", "fin"}) {
    EXPECT_TRUE(control(w(), QString::fromLatin1(name))->isHidden()) << name;
  }
  EXPECT_TRUE(enabled("cd_pce"));
  EXPECT_TRUE(enabled("liste"));
  enter("cd_pce", "P1");
  // The line description joins the part's name, category, make and type fields with double spaces
  // and "POUR".
  EXPECT_EQ(control<QLineEdit>(w(), QStringLiteral("lib_pce"))->text(),
            QStringLiteral("FILTRE  POUR  GTL  RENAULT  R4"));
  enter("pu", "10");
  enter("qte", "2");
  click(w(), QStringLiteral("ajout"));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].cd_pce, QStringLiteral("P1"));  // the part's code, not the typed one
  EXPECT_EQ(stored[0].qte, 2);
  EXPECT_EQ(rows(), 1);
  // Adding a line opens the code box again and puts the focus there, ready for the next part.
  EXPECT_TRUE(enabled("cd_pce"));
  EXPECT_EQ(QApplication::focusWidget(), control(w(), QStringLiteral("cd_pce")));
}

TEST_F(StoredLinesTest, ALineRefusedByTheStoreIsNotAddedAndTheEntryStays) {
  show();
  refuse = true;
  line("10", "2");
  ASSERT_EQ(prompts_.texts(), QStringList{"Refusé"});
  EXPECT_EQ(rows(), 0);
  // What was typed remains and the add button stays enabled, so the user can try again.
  EXPECT_EQ(control<QLineEdit>(w(), QStringLiteral("qte"))->text(), QStringLiteral("2"));
  EXPECT_TRUE(enabled("ajout"));
}

TEST_F(StoredLinesTest, ALineTakenBackIsThePartEnteredAndItsRemovalIsStored) {
  show();
  line("10", "2");
  enter("cd_pce", "P1");  // the price box open, then the line taken back
  doubleClickRow(w(), QStringLiteral("grille"), 0);
  // The part is now given by the line taken back, so its code is closed while price and quantity
  // can be changed.
  EXPECT_FALSE(enabled("cd_pce"));
  enter("pu", "10");
  enter("qte", "3");
  click(w(), QStringLiteral("ajout"));
  // The changed line goes to the store as an add of its own, the second call, while the grid still
  // shows one row.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1].cd_pce, QStringLiteral("P1"));
  EXPECT_EQ(rows(), 1);

  doubleClickRow(w(), QStringLiteral("grille"), 0);
  // The question raised by the removal is answered in advance. After a yes, the store receives the
  // part's code once and the row goes.
  prompts_.answer(true);
  click(w(), QStringLiteral("supp"));
  EXPECT_EQ(unstored, QStringList{"P1"});
  EXPECT_EQ(rows(), 0);
}

TEST_F(StoredLinesTest, AStoredDocumentsLinesAreLoadedAndCanBeTakenBack) {
  show();
  // The values are code, name, quantity, price, discount and total: 12,345 x 10 = 123,450. The
  // quantity is above 9999, so taking the line back also shows that the raised limit holds for
  // loaded lines.
  window_->entry->load({{QStringLiteral("P1"), QStringLiteral("FILTRE"), 12'345, 10, 0, 123'450}});
  EXPECT_EQ(rows(), 1);
  doubleClickRow(w(), QStringLiteral("grille"), 0);
  EXPECT_TRUE(prompts_.shown().empty());  // lines there: not "Facture finie"
  EXPECT_EQ(control<QLineEdit>(w(), QStringLiteral("qte"))->text(), QStringLiteral("12345"));
}

}  // namespace
