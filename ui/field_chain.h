#pragma once

#include <functional>
#include <map>

#include <QObject>

class QWidget;

// The field-by-field chain of an entry window: a box's step runs each time the box is left.
// Left with Tab or Enter, the step runs before the focus moves, so the box it enables is the
// one the focus goes to; left otherwise (a click elsewhere), it runs as the focus leaves.
// Work done quietly (clearing, disabling, moving the focus) runs no step. Every step runs
// under the guard of its ui::Window: a store error is shown and the entry stays.
namespace ui {

class FieldChain : public QObject {
 public:
  explicit FieldChain(QWidget* window);

  // Runs `step` each time `box` is left.
  void onLeave(QWidget* box, std::function<void()> step);
  void quietly(const std::function<void()>& work);
  bool quiet() const { return quiet_; }
  // While a step runs: whether its box was left with Tab or Enter (not Shift+Tab, not a click).
  bool onward() const { return onward_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::map<QObject*, std::function<void()>> steps_;
  bool quiet_ = false;
  bool onward_ = false;
};

}  // namespace ui
