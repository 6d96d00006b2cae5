/*
 * Drives a minimal lines window from its start button to the store and back, checking the total
 * box, the enabled buttons, the focus and the prompts. The sample window supplies the two steps
 * the base class leaves open: its header step opens the lines at once, and its store step copies
 * them or returns a refusal set by the test. A normal run goes c1, lines, fin, c2; c4 abandons the
 * entry. Both c4 and a successful store leave the total empty.
 */
#include "documents/lines_window.h"

#include <memory>
#include <optional>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "store/tables.h"
#include "store/text.h"
#include "tests/support/widget_driver.h"
#include "tests/support/window_test.h"

namespace {

using store::Decimal;
using testing_support::click;
using testing_support::control;
using testing_support::doubleClickRow;
using testing_support::leave;
using testing_support::type;

// A lines window of the tests' own: no header (the start button opens the lines), typed prices,
// the total of the lines or, when `shown` is set, that value; its store takes the lines or
// refuses them.
class SampleLines : public documents::LinesWindow {
 public:
  // Builds the lines first, then the buttons, and ends with the cancel step, which puts these
  // widgets in their starting state and so needs them to exist.
  explicit SampleLines(std::optional<Decimal> shown)
      : documents::LinesWindow(QStringLiteral("sample"), QStringLiteral("Lignes d'essai"),
                               nullptr) {
    auto* layout = new QVBoxLayout(this);
    documents::LinePolicies p;
    p.table = QStringLiteral("factessai");
    documents::TotalBox total;
    // Left unset, the box shows the sum of the lines. The value is captured by copy because the
    // callback outlives the constructor's argument.
    if (shown) total.value = [shown] { return *shown; };
    layout->addWidget(makeLines(std::move(p), total));
    layout->addLayout(makeButtons(QStringLiteral("Nouveau")));
    annuler();
  }

  // Set by a test to make the next store fail; when empty, the store succeeds.
  std::optional<store::Refusal> refusal;
  std::vector<documents::DocumentLine> stored;

 private:
  void startHeader() override { openLines(); }
  store::Verdict storeLines() override {
    if (refusal) return refusal;
    // Reached only when nothing is refused, so `stored` keeps its former content after a refusal.
    stored = lines()->lines().rows();
    return std::nullopt;
  }
};

class LinesWindowTest : public testing_support::WindowTest {
 protected:
  LinesWindowTest() {
    for (const char* code : {"P1", "P2"}) {
      store::pce row;
      row.cd_pce = QString::fromLatin1(code);
      row.lib_pce = QStringLiteral("PIECE ") + QString::fromLatin1(code);
      data_.append(QStringLiteral("pce"), row);
    }
  }

  void show(std::optional<Decimal> shown = std::nullopt) {
    window_ = std::make_unique<SampleLines>(shown);
    testing_support::showActive(window_.get());
    prompts_.forget();
  }
  // Looked up at each call, so the helpers act on the window that show() built last.
  QWidget* w() { return window_.get(); }
  void enter(const char* name, const QString& text) {
    type(w(), QString::fromLatin1(name), text);
    leave(w(), QString::fromLatin1(name));
  }
  QString total() { return control<QLineEdit>(w(), QStringLiteral("mont_bon"))->text(); }
  bool enabled(const char* name) { return control(w(), QString::fromLatin1(name))->isEnabled(); }
  void line(const char* code, const char* quantity, const char* price) {
    click(w(), QStringLiteral("choix1"));
    enter("cd_pce", QString::fromLatin1(code));
    enter("pu", QString::fromLatin1(price));
    enter("qte", QString::fromLatin1(quantity));
    enter("rem", QStringLiteral("0"));
    click(w(), QStringLiteral("ajout"));
  }

  std::unique_ptr<SampleLines> window_;
};

TEST_F(LinesWindowTest, TheTotalShowsEachLineAddedAndRemovedAndAnnulerEmptiesIt) {
  show();
  EXPECT_EQ(total(), QString());
  click(w(), QStringLiteral("c1"));
  // Starting turns the empty box into a total of 0, so an open document without lines differs from
  // no document.
  EXPECT_EQ(total(), store::numberText(Decimal(0), 2));
  line("P1", "2", "50");
  EXPECT_EQ(total(), store::numberText(Decimal(100), 2));
  // Typed with a decimal comma. 2 x 50 + 7.50 gives 107.50, written as 10750 units with 2
  // decimals.
  line("P2", "1", "7,5");
  EXPECT_EQ(total(), store::numberText(Decimal::fromUnits(10750, 2), 2));
  doubleClickRow(w(), "grille", 0);
  // Removal asks for confirmation, so the answer is set before the click that raises the question.
  // What remains is the second line, 7.50.
  prompts_.answer(true);
  click(w(), QStringLiteral("supp"));
  EXPECT_EQ(total(), store::numberText(Decimal::fromUnits(750, 2), 2));
  click(w(), QStringLiteral("c4"));
  EXPECT_EQ(total(), QString());
  EXPECT_FALSE(enabled("c2"));
  EXPECT_FALSE(enabled("choix1"));
}

// The line adds 100, but a window that gives its own value keeps it: the box shows 42 before and
// after.
TEST_F(LinesWindowTest, TheBoxShowsTheWindowsOwnTotalWhenItGivesOne) {
  show(Decimal(42));
  click(w(), QStringLiteral("c1"));
  EXPECT_EQ(total(), store::numberText(Decimal(42), 2));
  line("P1", "2", "50");
  EXPECT_EQ(total(), store::numberText(Decimal(42), 2));
}

TEST_F(LinesWindowTest, FinHandsOverToValiderAndARefusedStoreKeepsTheEntry) {
  show();
  click(w(), QStringLiteral("c1"));
  EXPECT_FALSE(enabled("c2"));
  line("P1", "2", "50");
  click(w(), QStringLiteral("fin"));
  ASSERT_TRUE(enabled("c2"));
  EXPECT_EQ(testing_support::focusedName(), QStringLiteral("c2"));

  // The refusal is shown to the user, and the lines, the total and the button stay, so the same
  // entry can be stored again without typing.
  window_->refusal = store::warning(QStringLiteral("Refusé"));
  click(w(), QStringLiteral("c2"));
  EXPECT_EQ(prompts_.texts(), QStringList{QStringLiteral("Refusé")});
  EXPECT_TRUE(enabled("c2"));
  EXPECT_EQ(total(), store::numberText(Decimal(100), 2));

  window_->refusal.reset();
  // With the refusal gone, the same click stores the one line, clears the window and puts the
  // focus back on the start button.
  click(w(), QStringLiteral("c2"));
  ASSERT_EQ(window_->stored.size(), 1u);
  EXPECT_EQ(window_->stored[0].qte, 2);
  EXPECT_FALSE(enabled("c2"));
  EXPECT_EQ(total(), QString());
  EXPECT_EQ(testing_support::focusedName(), QStringLiteral("c1"));
}

}  // namespace
