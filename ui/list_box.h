#pragma once

#include <QComboBox>

// The one drop-down list every window uses. Browsing never acts: on the closed list the
// arrows, Page Up/Down, Home/End and a typed letter only move the entry shown, and the focus
// stays; the wheel does not change it at all. The user's choice is the list's
// `activated` signal, and it comes only from
//  - Enter on the list (an entry shown), or Enter or a click on an entry of its drop-down;
//  - leaving the list (Tab, Shift+Tab, a click elsewhere in the window) after browsing moved it
//    to another entry than the one last chosen or filled in;
//  - with setLeftAsChosen, leaving it at all with an entry shown.
// A fill by the program (addItems, setCurrentIndex) chooses nothing. Leaving for a button that
// throws the entry away chooses nothing either.
namespace ui {

class ListBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ListBox(QWidget* parent = nullptr);

  // The entry shown counts as chosen whenever the list is left, moved or not. For a list the
  // program preselects an entry in, where that preselected entry is a valid answer the user
  // accepts by going on (an account list showing the usual account, the login list of the
  // depot choice): without it, Tab past the preselected entry would leave the step undone.
  void setLeftAsChosen(bool chosen = true) { leftAsChosen_ = chosen; }
  bool leftAsChosen() const { return leftAsChosen_; }

  // Whether leaving the list now counts as a choice (see above).
  bool choosesOnLeaving() const;
  // Marks the entry shown as chosen: leaving the list no longer chooses it again.
  void markChosen() { chosen_ = currentIndex(); }

  void showPopup() override;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Shows entry `index` as the user's browsing does: no choice yet.
  void browse(int index);
  // Emits the choice of the entry shown; true when the choice moved the focus away.
  bool choose();

  int chosen_ = -1;  // the entry last chosen or filled in
  bool browsing_ = false;
  bool leavingChosen_ = false;  // the focus leaves with the key that just chose
  bool leftAsChosen_ = false;
};

}  // namespace ui
