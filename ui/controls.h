#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls a window builds, named as their fields: tests and the field chain find them by
// their objectName.
namespace ui {

// A text box; `width` characters at the most (0: no limit), a longer text refused with a
// message (see makeTextBox).
QLineEdit* textBox(QWidget* parent, const char* name, int width = 0);
// A text box the user cannot type into nor tab to (a description, a total).
QLineEdit* shownBox(QWidget* parent, const char* name);
// A drop-down list (a ui::ListBox: browsing it never acts).
QComboBox* listBox(QWidget* parent, const char* name);
QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption);

}  // namespace ui
