#pragma once

#include <QWidget>

#include "reference/older_parts.h"
#include "ui/field_chain.h"
#include "ui/window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace reference {

// A page of the older parts window that keeps one name list (types, brands or categories):
// "Nouveau" adds a name, "Modifier" renames one chosen in the list of old names, "Annuler"
// clears the page. During an entry the keyboard never reaches "Annuler", nor the other of the
// two first buttons (it would start again).
class NamePage : public QWidget {
 public:
  struct Text {
    QString nameBox;  // objectName and value of the name box
    QString nameLabel;
    QString oldNames;       // objectName of the list of old names
    QString oldNamesLabel;  // empty: the list has no label
    QString question;       // asked before a rename
  };

  NamePage(NameList list, Text text, ui::Window* window);
  void clearPage();
  // From "Nouveau" or "Modifier" until the name is stored or the page cleared.
  bool entering() const { return !mode_.isNull(); }

 private:
  void startNew();
  void startRename();
  void oldNameChosen();
  void nameLeft();
  void validateNew();
  void validateRename();
  bool guardedStep(const std::function<void()>& work);

  ui::Window* window_;
  NameList list_;
  Text text_;
  ui::FieldChain* chain_;
  QLineEdit* name_;
  QComboBox* oldNames_;
  QLabel* oldNamesLabel_;
  QPushButton* new_;
  QPushButton* change_;
  QPushButton* cancel_;
  QChar mode_;
  bool passed_ = false;  // the name typed passed the test
};

}  // namespace reference
