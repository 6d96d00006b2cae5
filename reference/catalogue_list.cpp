/*
 * Sets up the two-column table of a catalogue window: a grid model that reads its texts from
 * CatalogueEntry rows, and a view attached to it, both given the window as parent.
 */
#include "reference/catalogue_list.h"

#include <QHeaderView>
#include <QTableView>

namespace reference {

CatalogueList::CatalogueList(QWidget* window)
    : model_(new ui::GridModel<CatalogueEntry>(
          {{QStringLiteral("REF"),
            [](const CatalogueEntry& e) { return QVariant(e.cd_pce.trimmed()); }},
           {QStringLiteral("PIECE"),
            [](const CatalogueEntry& e) { return QVariant(e.lib_pce.trimmed()); }}},
          window)),
      view_(new QTableView(window)) {
  view_->setObjectName(QStringLiteral("grille"));
  view_->setModel(model_);
  // Selection, editing and focus are all off, so Tab passes over the list.
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setFocusPolicy(Qt::NoFocus);
  view_->horizontalHeader()->setStretchLastSection(true);
  view_->setMinimumSize(420, 220);
}

}  // namespace reference
