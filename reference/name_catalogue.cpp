/*
 * Fills a list with the part names of `cat`, loads the parts of the chosen name, shows them and
 * prints them as photo pages. start() fills the names, nameChosen() replaces entries_ and opens
 * the print button, and print() hands entries_ to the page run and then empties it. The policy
 * given at construction settles the price, layout, message and what follows a print.
 */
#include "reference/name_catalogue.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "reference/photo_page_run.h"
#include "resources/resources.h"
#include "store/lookups.h"
#include "ui/environment.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/window.h"

namespace reference {

// The base is built before policy_, so it reads the parameter before the move; print_ comes after
// policy_ and must read the member, the parameter being emptied by then.
NameCatalogue::NameCatalogue(Policy policy, QWidget* parent)
    : ui::Window(policy.name, policy.caption, parent),
      policy_(std::move(policy)),
      names_(new ui::ListBox(this)),
      list_(this),
      print_(new QPushButton(policy_.buttonCaption, this)) {
  setBackground(resources::picture(QStringLiteral("fond.bmp")));
  names_->setObjectName(QStringLiteral("lib_pce"));
  names_->setEditable(false);
  names_->setMinimumWidth(240);
  print_->setObjectName(policy_.buttonName);
  auto* layout = new QVBoxLayout(this);
  auto* line = new QHBoxLayout;
  line->addWidget(ui::boldLabel(QStringLiteral("Pièce"), this));
  line->addWidget(names_, 1);
  layout->addLayout(line);
  layout->addWidget(list_.view());
  layout->addWidget(print_, 0, Qt::AlignCenter);
  onChoice(names_, [this] { nameChosen(); });
  onClick(print_, [this] { print(); });
}

void NameCatalogue::start() {
  QStringList names;
  ui::guarded(this,
              [&] { names = store::textsOf(ui::data().open<store::cat>(), &store::cat::lib_cat); });
  names_->addItems(names);
  // A combo box selects its first item when filled; -1 leaves no name chosen until the user picks
  // one.
  names_->setCurrentIndex(-1);
  names_->setFocus();
}

void NameCatalogue::nameChosen() {
  const QString chosen = names_->currentText();
  // A failed load returns early: the list, the entries and the button stay as the previous choice
  // left them.
  if (!ui::guarded(this, [&] { entries_ = partsNamed(ui::data(), chosen); })) return;
  list_.show(entries_);
  print_->setEnabled(true);
  print_->setFocus();
}

void NameCatalogue::print() {
  const QString fallback =
      policy_.withFallbackPicture ? resources::pictureFile(QStringLiteral("plan.bmp")) : QString();
  // When the run fails, the entries are kept and the same name can be printed again without
  // choosing it anew.
  if (!ui::guarded(this, [&] {
        runPhotoPages(this, entries_, policy_.price, policy_.layout, policy_.emptyMessage,
                      fallback);
      })) {
    return;
  }
  // The entries go even when the policy leaves the rows on screen, so another print without a new
  // choice passes an empty vector to the run.
  entries_.clear();
  if (policy_.emptyListAfterPrint) list_.clear();
  if (policy_.disableAfterPrint) {
    print_->setEnabled(false);
    names_->setFocus();
  }
}

}  // namespace reference
