#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <Qt>

// A rendered print taken apart into what its pages are made of. The layouts follow a small
// convention (see reports/layouts/README.md): the table of class "lines" is the one whose rows
// run over the pages; what stands before it names the document and is repeated at the top of
// every page (up to a "<!--first page-->" marker, after which it prints on the first page
// only); what follows it (totals, the amount in words) prints once, after the last row.
namespace reports {

// One cell of the line table. Plain text (entities decoded, runs of blanks made one) unless
// the cell holds markup (a picture, bold text), which is kept as HTML.
struct Cell {
  QString content;
  bool rich = false;
  int span = 1;
  // The cell's own alignment ("align" attribute), which a cell over several columns uses.
  std::optional<Qt::Alignment> align;
};

// A column of the line table, from its heading cell.
struct TableColumn {
  QString heading;
  Qt::Alignment align = Qt::AlignLeft;
  // Figures (a right-aligned heading) and cells of class "nowrap" (document numbers, dates)
  // are never wrapped: the column is made as wide as its widest entry.
  bool keepWhole = false;
};

struct LineTable {
  // From the <thead> row; without one, as many plain left-aligned columns as the widest row.
  std::vector<TableColumn> columns;
  bool hasHeading = false;
  std::vector<std::vector<Cell>> rows;
};

struct Composition {
  QString style;      // the contents of <head> (the layout's <style>), given to every part
  QString everyPage;  // the document's identity, printed at the top of every page
  QString firstPage;  // printed once, under the identity of the first page
  std::optional<LineTable> table;
  QString end;  // printed once, after the last row, kept whole on one page
  // A layout without a line table: its whole body, paged as it flows.
  QString flow;
};

// Takes a rendered print apart. Never fails: HTML outside the convention is paged as it flows.
Composition compose(const QString& html);

// The text a plain cell shows: entities decoded, blanks at both ends removed, inner runs of
// blanks made one.
QString plainCellText(QStringView html);

}  // namespace reports
