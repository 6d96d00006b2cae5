/*
 * Checks a grid model built from column descriptions, each a heading, a getter and an optional
 * alignment, both directly and behind a table view.
 */
#include <gtest/gtest.h>

#include <QTableView>

#include "ui/grid_model.h"

namespace {

struct Line {
  QString code;
  int qte;
};

// Returned as a temporary, since Qt item models cannot be copied or moved.
ui::GridModel<Line> model() {
  return ui::GridModel<Line>({
      {QStringLiteral("Référence"), [](const Line& l) { return l.code; }},
      {QStringLiteral("Qté"), [](const Line& l) { return l.qte; },
       Qt::AlignRight | Qt::AlignVCenter},
  });
}

TEST(GridModel, ShowsHeadingsAndOneRowPerElement) {
  auto m = model();
  // Declared after the model, so the view is destroyed first.
  QTableView view;
  view.setModel(&m);
  m.setRows({{QStringLiteral("F100"), 3}, {QStringLiteral("B20"), 12}});

  ASSERT_EQ(m.rowCount(), 2);
  ASSERT_EQ(m.columnCount(), 2);
  EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Référence"));
  EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Qté"));
  EXPECT_EQ(m.index(1, 0).data().toString(), QStringLiteral("B20"));
  EXPECT_EQ(m.index(1, 1).data().toInt(), 12);
  EXPECT_EQ(m.index(0, 1).data(Qt::TextAlignmentRole).toInt(),
            static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_EQ(m.row(0).code, QStringLiteral("F100"));
  // Row 2 is one past the end and gives an invalid value.
  EXPECT_FALSE(m.index(2, 0).data().isValid());

  m.clear();
  EXPECT_EQ(m.rowCount(), 0);
  EXPECT_EQ(view.model()->rowCount(), 0);
}

}  // namespace
