/*
 * Gathers parts one reference at a time and prints them as photo pages. "Nouveau Catalogue"
 * empties the list and opens the reference box; leaving that box looks the part up, adds it and
 * locks the box, and "Autre Réf." opens it again. The enabled state of "Autre Réf." doubles as the
 * mark that a catalogue is under way. The entries_ vector is what gets printed, while list_ only
 * displays it.
 */
#include "reference/cata.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "reference/photo_page_run.h"
#include "resources/resources.h"
#include "ui/environment.h"
#include "ui/label.h"
#include "ui/leave.h"
#include "ui/window.h"

namespace reference {

CataWindow::CataWindow(QWidget* parent)
    : ui::Window(QStringLiteral("cata"), QStringLiteral("Catalogue"), parent),
      list_(this),
      reference_(new QLineEdit(this)),
      other_(new QPushButton(QStringLiteral("Autre Réf."), this)),
      new_(new QPushButton(QStringLiteral("Nouveau Catalogue"), this)),
      print_(new QPushButton(QStringLiteral("IMPRIMER"), this)) {
  setBackground(resources::picture(QStringLiteral("fond.bmp")));
  reference_->setObjectName(QStringLiteral("cd_pce"));
  reference_->setMaxLength(20);
  other_->setObjectName(QStringLiteral("autre"));
  new_->setObjectName(QStringLiteral("nouveau"));
  print_->setObjectName(QStringLiteral("imprimer"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_.view());
  auto* line = new QHBoxLayout;
  line->addWidget(ui::boldLabel(QStringLiteral("Réf"), this));
  line->addWidget(reference_, 1);
  line->addWidget(other_);
  layout->addLayout(line);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new_);
  buttons->addWidget(print_);
  layout->addLayout(buttons);
  setTabOrder(reference_, other_);
  setTabOrder(other_, new_);
  setTabOrder(new_, print_);

  ui::onLeave(reference_, [this] { referenceLeft(); });
  onClick(other_, [this] { otherReference(); });
  onClick(new_, [this] { newCatalogue(); });
  onClick(print_, [this] { print(); });
  setClearing(new_);
  // The window opens with no catalogue under way, so the reference box stays locked until "Nouveau
  // Catalogue".
  closeEntry();
}

bool CataWindow::entryInProgress() const { return other_->isEnabled(); }

void CataWindow::referenceLeft() {
  // A locked box has nothing left to look up, so leaving it adds no entry.
  if (!reference_->isEnabled()) return;
  const QString typed = reference_->text();
  std::optional<store::pce> part;
  // A blank reference skips the lookup and still locks the box. A failed lookup returns at once,
  // leaving the typed text in place to be tried again.
  if (!typed.trimmed().isEmpty() &&
      !ui::guarded(this, [&] { part = partWithReference(ui::data(), typed); })) {
    return;
  }
  // A reference entered twice gives two entries; one found in no part gives none.
  if (part) {
    entries_.push_back({typed.trimmed(), part->lib_pce});
    list_.show(entries_);
  }
  reference_->clear();
  reference_->setEnabled(false);
  other_->setFocus();
}

void CataWindow::otherReference() {
  reference_->clear();
  reference_->setEnabled(true);
  reference_->setFocus();
}

void CataWindow::newCatalogue() {
  entries_.clear();
  list_.clear();
  other_->setEnabled(true);
  otherReference();
}

void CataWindow::print() {
  // On failure the catalogue stays open with its list, so the print can be asked for again.
  if (!ui::guarded(this, [&] {
        runPhotoPages(this, entries_, proposedPriceRule, QStringLiteral("Cata"),
                      QStringLiteral("Catalogue vide"));
      })) {
    return;
  }
  list_.clear();
  closeEntry();
  // closeEntry has just disabled the other entry controls, so the focus goes to the button that
  // starts the next catalogue.
  new_->setFocus();
}

void CataWindow::closeEntry() {
  reference_->clear();
  reference_->setEnabled(false);
  other_->setEnabled(false);
}

}  // namespace reference
