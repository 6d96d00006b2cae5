/*
 * Finds parts by name: choosing a name fills the grid with the parts bearing it, and a double
 * click on a grid row shows that part's details. The grid's model holds whole `pce` rows, so
 * partChosen can take the code from the row clicked and then read the part again from the table.
 */
#include "purchasing/rechpcenom.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "purchasing/part_details_view.h"
#include "reference/parts.h"
#include "resources/resources.h"
#include "store/lookups.h"
#include "store/text.h"
#include "ui/environment.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/window.h"

namespace purchasing {

namespace {

// Strips blanks for display only; the rows in parts_ keep their codes as stored, and partChosen
// searches with that untrimmed code.
QVariant trimmed(const QString& text) { return text.trimmed(); }

}  // namespace

RechpcenomWindow::RechpcenomWindow(QWidget* parent)
    : ui::Window(QStringLiteral("rechpcenom"), QStringLiteral("Rechercher_pièces"), parent),
      names_(new ui::ListBox(this)),
      parts_(new ui::GridModel<store::pce>(
          {{QStringLiteral("REF"), [](const store::pce& p) { return trimmed(p.cd_pce); }},
           {QStringLiteral("MARQUE"), [](const store::pce& p) { return trimmed(p.lib_mrq); }},
           {QStringLiteral("VEHICULE"), [](const store::pce& p) { return trimmed(p.lib_tpe); }},
           {QStringLiteral("MODEL"), [](const store::pce& p) { return trimmed(p.lib_cat); }},
           {QStringLiteral("Carburant"), [](const store::pce& p) { return trimmed(p.cons_pce); }}},
          this)),
      grid_(new QTableView(this)),
      details_(new PartDetailsView(PartDetailsView::FirstBox::Reference, this)) {
  setBackground(resources::picture(QStringLiteral("plan.bmp")));
  names_->setObjectName(QStringLiteral("lib_pce"));
  names_->setEditable(false);
  grid_->setObjectName(QStringLiteral("grille"));
  grid_->setModel(parts_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // With editing off, a double click on a cell can only serve to pick the part.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setMinimumHeight(160);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(ui::boldLabel(QStringLiteral("PIECE"), this));
  top->addWidget(names_, 1);
  layout->addLayout(top);
  layout->addWidget(grid_);
  layout->addWidget(details_);

  onChoice(names_, [this] { nameChosen(); });
  onDoubleClick(grid_, [this](int row) { partChosen(row); });
}

void RechpcenomWindow::start() {
  QStringList names;
  ui::guarded(this, [&] {
    // Has to run before `cat` is read, so that names it adds are already in the list offered.
    reference::topUpPartNames(ui::data());
    names = store::textsOf(ui::data().open<store::cat>(), &store::cat::lib_cat);
  });
  names_->addItems(names);
  // Undoes Qt's automatic selection of the first item, so the window opens with no name chosen and
  // an empty grid.
  names_->setCurrentIndex(-1);
  names_->setFocus();
}

void RechpcenomWindow::nameChosen() {
  const QString chosen = store::trimmedUpper(names_->currentText());
  ui::guarded(this, [&] {
    // Both sides are trimmed and put in upper case, so choosing "Filtre " also lists parts named
    // "FILTRE". The comparison needs a function over whole rows, hence matching rather than a
    // plain field condition.
    parts_->setRows(ui::data().open<store::pce>().select(store::matching<store::pce>(
        [&](const store::pce& p) { return store::trimmedUpper(p.lib_pce) == chosen; })));
  });
}

void RechpcenomWindow::partChosen(int row) {
  // The row number indexes parts_ directly because the grid shows that model without a proxy; a
  // sorting proxy would need its rows mapped back first.
  if (row < 0 || row >= parts_->rowCount()) return;
  const QString code = parts_->row(row).cd_pce;
  ui::guarded(this, [&] {
    // The grid holds rows from the moment the name was chosen. Reading again shows the part as it
    // is now, and a part removed since then leaves the details unchanged.
    const auto part = ui::data().open<store::pce>().locate(store::where(&store::pce::cd_pce, code));
    if (!part) return;
    details_->show(*part, partDetails(ui::data(), code));
  });
}

}  // namespace purchasing
