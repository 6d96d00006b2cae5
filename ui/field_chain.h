#pragma once

#include <functional>
#include <map>
#include <set>

#include <QObject>

class QComboBox;
class QWidget;

// The field-by-field chain of an entry window: a box's step runs each time the box is left.
// Left with Tab or Enter, the step runs before the focus moves, so the focus goes on to the
// control the step enabled (the first in tab order), else to the next control; left otherwise
// (a click elsewhere), it runs as the focus leaves. A step that refuses the box's value calls
// holdFocus(): the focus stays in (or comes back to) the box to correct; Shift+Tab still goes
// back, to what came before.
//
// A list (a ui::ListBox) runs its step when the user chooses, as the list defines it: Enter,
// an entry of its drop-down, or leaving it after browsing moved it; browsing alone runs
// nothing, nor does a fill by the program. Left with Tab or Enter, the step runs before the
// focus moves, as a box's does.
//
// Work done quietly (clearing, disabling, moving the focus) runs no step. Every step runs
// under the guard of its ui::Window: a store error is shown, the entry stays and so does the
// focus.
namespace ui {

class FieldChain : public QObject {
 public:
  explicit FieldChain(QWidget* window);

  // Runs `step` each time `box` is left.
  void onLeave(QWidget* box, std::function<void()> step);
  enum class Leaving { ChoosesNothing, Chooses };
  // Runs `step` each time the user chooses an entry of `list`, which must be a ui::ListBox;
  // with Leaving::Chooses, also each time the list is left with an entry shown (see
  // ListBox::setLeftAsChosen).
  void onChoice(QComboBox* list, std::function<void()> step,
                Leaving leaving = Leaving::ChoosesNothing);
  void quietly(const std::function<void()>& work);
  bool quiet() const { return quiet_; }
  // While a step runs: whether its box was left with Tab or Enter (not Shift+Tab, not a click).
  bool onward() const { return onward_; }
  // While a list's step runs: whether it runs for an entry picked in the list's drop-down, the
  // focus still in the list (not for Enter, nor for the list being left).
  bool picked() const { return picked_; }
  // While a step runs: keep the focus in its box once the step is done, unless the box was
  // left with Shift+Tab.
  void holdFocus() { hold_ = true; }
  // The same only when the box was left with Tab or Enter: left by a click, the focus goes
  // where the user put it.
  void holdFocusOnward() { hold_ = hold_ || onward_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs the step of `box`; `move` says whether the focus is to move on from it afterwards
  // (left with Tab or Enter: +1 onward, -1 back; 0 when the focus has moved already or stays).
  void run(QWidget* box, int move);
  // Whether the focus has just gone to a clearing button (see Window::setClearing).
  bool toClearing() const;

  QWidget* window_;
  std::map<QObject*, std::function<void()>> steps_;
  std::set<QObject*> lists_;
  bool quiet_ = false;
  bool onward_ = false;
  bool picked_ = false;
  bool hold_ = false;
};

}  // namespace ui
