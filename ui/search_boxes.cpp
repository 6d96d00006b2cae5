/*
 * Switches a set of boxes between all open and only one in use, emptying those it changes.
 */
#include "ui/search_boxes.h"

#include <QComboBox>
#include <QLineEdit>

namespace ui {

namespace {

void empty(QWidget* box) {
  if (auto* list = qobject_cast<QComboBox*>(box)) {
    list->setCurrentIndex(-1);
  } else if (auto* text = qobject_cast<QLineEdit*>(box)) {
    text->clear();
  }
}

}  // namespace

void SearchBoxes::openAll() const {
  for (QWidget* box : boxes_) {
    empty(box);
    box->setEnabled(true);
  }
}

void SearchBoxes::keepOnly(const QWidget* kept) const {
  for (QWidget* box : boxes_) {
    // The kept box is skipped entirely: its content and its enabled state stay as they were.
    if (box == kept) continue;
    empty(box);
    box->setEnabled(false);
  }
}

}  // namespace ui
