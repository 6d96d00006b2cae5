#pragma once

#include <functional>

#include "ui/field_chain.h"
#include "ui/window.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

// What the user-account windows have in common: a column of labelled inputs, each enabling
// the next when it is left with an accepted entry, and a row of buttons below.
//
// A box's step runs each time the box is left. When it is left with Tab or Enter the step runs
// before the focus moves, so the box it enables is the one the focus goes to.
class AccountWindow : public ui::Window {
  Q_OBJECT

 protected:
  AccountWindow(const QString& name, const QString& caption, QWidget* parent);

  // Runs `step` each time `box` is left.
  void chain(QWidget* box, std::function<void()> step) { chain_.onLeave(box, std::move(step)); }
  // Runs `work` (clearing, disabling, moving the focus) without running any step.
  void quietly(const std::function<void()>& work) { chain_.quietly(work); }

  // Inputs made in the layout, in the order they are added.
  QComboBox* addList(const QString& name, const QString& label);
  QLineEdit* addBox(const QString& name, const QString& label, bool password);
  QPushButton* addButton(const QString& name, const QString& caption);
  // The label shown beside the input of the last row added.
  QLabel* lastLabel() const { return lastLabel_; }

  // Shows a refusal with the title "Attention".
  void refuse(const QString& message);


 private:
  ui::FieldChain chain_{this};
  QGridLayout* grid_;
  QGridLayout* buttons_;
  QLabel* lastLabel_ = nullptr;
  int rows_ = 0;
};

}  // namespace shell
