#include "ui/field_chain.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "store/error.h"
#include "ui/leave.h"
#include "ui/list_box.h"
#include "ui/window.h"

namespace ui {

namespace {

bool within(const QWidget* box, const QWidget* widget) {
  return widget && (widget == box || box->isAncestorOf(widget));
}

// -1 for Shift+Tab, +1 for Tab and Enter, 0 for any other key.
int direction(const QKeyEvent* key) {
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
  if (key->key() == Qt::Key_Backtab ||
      (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
    return -1;
  }
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    return 1;
  }
  return 0;
}

}  // namespace

FieldChain::FieldChain(QWidget* window) : QObject(window), window_(window) {}

void FieldChain::onLeave(QWidget* box, std::function<void()> step) {
  steps_[box] = std::move(step);
  box->installEventFilter(this);
  // A step's own focus moves must not count as leaving the box they leave.
  ui::onLeave(box, [this, box] {
    if (!quiet_ && !lists_.count(box) && !toClearing()) run(box, 0);
  });
}

void FieldChain::onChoice(QComboBox* combo, std::function<void()> step, Leaving leaving) {
  auto* list = qobject_cast<ListBox*>(combo);
  if (!list)
    throw store::ProgramFault(QStringLiteral("liste %1 hors ui::ListBox").arg(combo->objectName()));
  steps_[list] = std::move(step);
  lists_.insert(list);
  if (leaving == Leaving::Chooses) list->setLeftAsChosen();
  list->installEventFilter(this);
  // A choice in the drop-down, or leaving the list by a click after browsing it.
  connect(list, &QComboBox::activated, this, [this, list] {
    if (quiet_) return;
    // Still in the list: an entry of its drop-down picked (leaving it, the focus has gone).
    picked_ = list->hasFocus();
    run(list, 0);
    picked_ = false;
  });
}

// A click on a button that throws the entry away: checking the box it leaves would only show a
// refusal, and the message would swallow the click, so the entry could never be dropped.
bool FieldChain::toClearing() const { return Window::isClearing(QApplication::focusWidget()); }

void FieldChain::quietly(const std::function<void()>& work) {
  const bool was = quiet_;
  quiet_ = true;
  work();
  quiet_ = was;
}

void FieldChain::run(QWidget* box, int move) {
  const auto step = steps_.find(box);
  if (step == steps_.end()) return;
  if (auto* list = qobject_cast<ListBox*>(box)) list->markChosen();
  // What the step enables is what the focus goes to.
  std::set<QWidget*> disabled;
  for (QWidget* w : window_->findChildren<QWidget*>()) {
    if (!w->isEnabled()) disabled.insert(w);
  }
  const bool wasIn = within(box, QApplication::focusWidget());
  quietly([&] {
    onward_ = move > 0;
    hold_ = false;
    // A step that failed leaves the focus on its box, to be tried again.
    if (!guarded(window_, step->second)) hold_ = true;
    onward_ = false;
    QWidget* now = QApplication::focusWidget();
    const bool stillIn = within(box, now);
    // Shift+Tab goes back whatever the step said: what came before may be what to correct.
    if (hold_ && move >= 0) {
      // Back in the box with its text selected: what is typed next replaces it.
      if (box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
      if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
      return;
    }
    // Going back, the focus goes back, wherever the step sent it (to the box it opened after
    // this one): else Shift+Tab would bounce between two boxes.
    if (move < 0) {
      Window::moveFocusOn(box, false);
      return;
    }
    // A step that moved the focus itself (to the box it enabled) has done the move.
    if (!stillIn || (!wasIn && move == 0)) return;
    if (move >= 0 &&
        Window::moveFocusOn(box, true, [&](QWidget* w) { return disabled.count(w) > 0; })) {
      return;
    }
    if (move != 0) Window::moveFocusOn(box, move > 0);
  });
}

bool FieldChain::eventFilter(QObject* watched, QEvent* event) {
  if (!steps_.count(watched) || quiet_ || event->type() != QEvent::KeyPress) {
    return QObject::eventFilter(watched, event);
  }
  auto* box = static_cast<QWidget*>(watched);
  auto* key = static_cast<QKeyEvent*>(event);
  const int move = direction(key);
  if (move == 0) return QObject::eventFilter(watched, event);
  if (lists_.count(watched)) {
    auto* list = static_cast<ListBox*>(box);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    // Passing through a list without moving it, either way, chooses nothing; nor does Enter on
    // a list showing no entry.
    if ((tab && !list->choosesOnLeaving()) || list->currentIndex() < 0) {
      Window::moveFocusOn(list, move > 0);
      return true;
    }
  }
  run(box, move);
  return true;
}

}  // namespace ui
