#pragma once

#include <functional>

#include "shell/user_accounts.h"
#include "ui/field_chain.h"
#include "ui/window.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace store {
class StoreError;
}

namespace shell {

// What the user-account windows have in common: a column of labelled inputs, each enabling
// the next when it is left with an accepted entry, and a row of buttons below: the first
// ("Nouveau" or "Autre") starts an entry, "Valider" stores it, "Annuler" empties it.
//
// A box's step runs each time the box is left. When it is left with Tab or Enter the step runs
// before the focus moves, so the box it enables is the one the focus goes to.
class AccountWindow : public ui::Window {
  Q_OBJECT

 protected:
  AccountWindow(const QString& name, const QString& caption, QWidget* parent);

  // Opens `usr` (and `dpt` when the window has a depot list) so that an unreadable table is
  // told at once, empties the entry and gives the focus to the first button.
  void start() override;

  // Empties and disables the entry; the first button and "Annuler" stay.
  virtual void annuler() = 0;
  // The role list's step: when a role is chosen or the list is left.
  virtual void roleChosen() = 0;
  // "Valider": the whole entry stored through commit().
  virtual void valider() = 0;

  // An entry is under way from "Nouveau" (or "Autre") until it is stored or emptied.
  bool entryInProgress() const override;

  // Runs `step` each time `box` is left.
  void chain(QWidget* box, std::function<void()> step) { chain_.onLeave(box, std::move(step)); }

  // Runs `work` (clearing, disabling, moving the focus) without running any step.
  void quietly(const std::function<void()>& work) { chain_.quietly(work); }

  // Inputs made in the layout, in the order they are added.
  QComboBox* addList(const QString& name, const QString& label);
  QLineEdit* addBox(const QString& name, const QString& label, bool password);
  // The role list `user` with the roles; sets role_.
  void addRoleList(const QString& label);
  // The depot list `lib_dpt`: a depot chosen enables "Valider"; sets depot_.
  void addDepotList();
  // The three buttons, after the inputs; sets valider_.
  void addButtons(const QString& firstName, const QString& firstCaption);
  // The label shown beside the input of the last row added.
  QLabel* lastLabel() const { return lastLabel_; }

  // Shows a refusal with the title "Attention"; during a step the focus stays in its box.
  void refuse(const QString& message);
  // Shows a table that cannot be read or written, with the title "Avertissement".
  void tellStoreError(const store::StoreError& e);
  // Runs a storing function: shows its refusal or the store's error, or empties the entry
  // once it stored.
  void commit(const std::function<store::Verdict()>& storing);

  QComboBox* role_ = nullptr;
  QComboBox* depot_ = nullptr;
  QPushButton* valider_ = nullptr;

 private:
  QPushButton* addButton(const QString& name, const QString& caption);
  void nouveau();
  void depotChosen();

  ui::FieldChain chain_{this};
  QGridLayout* grid_;
  QGridLayout* buttons_;
  QLabel* lastLabel_ = nullptr;
  QPushButton* first_ = nullptr;
  int rows_ = 0;
};

}  // namespace shell
