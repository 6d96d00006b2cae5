/*
 * Creates the named controls of a window, each owned by the parent widget it is given.
 */
#include "ui/controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/boxes.h"
#include "ui/list_box.h"

namespace ui {

QLineEdit* textBox(QWidget* parent, const char* name, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  if (width > 0) makeTextBox(box, width);
  return box;
}

QLineEdit* shownBox(QWidget* parent, const char* name) {
  // No width is passed, so no text validator or length limit applies to what the program shows.
  QLineEdit* box = textBox(parent, name);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

QComboBox* listBox(QWidget* parent, const char* name) {
  // Must be a ListBox although a QComboBox is returned: FieldChain::onChoice() throws on a plain
  // combo box.
  auto* list = new ListBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  return list;
}

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace ui
