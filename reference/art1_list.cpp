/*
 * Builds, in its constructor alone, a modal table of the parts that partsByReference returns. The
 * rows are read once there, so nothing in this code refreshes the list while the dialog is open.
 */
#include "reference/art1_list.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "reference/older_parts.h"
#include "ui/grid_model.h"

namespace reference {

Art1ListWindow::Art1ListWindow(store::Database& db, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("liste_pieces"));
  setWindowTitle(QStringLiteral("Liste du personnel Taper Ctrl+Q pour quitter"));
  setModal(true);
  // Each column pairs a heading with a function that reads one trimmed field of the part. The
  // dialog is the model's parent because setModel does not take ownership.
  auto* model = new ui::GridModel<store::pce>(
      {{QStringLiteral("PIECES"),
        [](const store::pce& p) { return QVariant(p.lib_pce.trimmed()); }},
       {QStringLiteral("MARQUE"),
        [](const store::pce& p) { return QVariant(p.lib_mrq.trimmed()); }},
       {QStringLiteral("TYPE"), [](const store::pce& p) { return QVariant(p.lib_tpe.trimmed()); }}},
      this);
  model->setRows(partsByReference(db));
  auto* view = new QTableView(this);
  view->setObjectName(QStringLiteral("grille"));
  view->setModel(model);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->horizontalHeader()->setStretchLastSection(true);
  view->verticalHeader()->setDefaultSectionSize(22);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view);
  resize(700, 500);
  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  // Ctrl+Q ends the dialog as accepted, while the close box rejects it.
  connect(quit, &QShortcut::activated, this, &QDialog::accept);
}

}  // namespace reference
