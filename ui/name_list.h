#pragma once

#include <QComboBox>
#include <QString>

#include "ui/environment.h"

namespace ui {

// Fills the list with every row's name of the table, in table order; nothing chosen.
template <class Row>
void fillNames(QComboBox* list, QString Row::*name) {
  list->clear();
  for (const QString& n : data().open<Row>().column(name)) list->addItem(n);
  list->setCurrentIndex(-1);
}

}  // namespace ui
