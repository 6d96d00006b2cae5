#include "ui/field_chain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "ui/leave.h"
#include "ui/window.h"

namespace ui {

FieldChain::FieldChain(QWidget* window) : QObject(window), window_(window) {}

void FieldChain::onLeave(QWidget* box, std::function<void()> step) {
  steps_[box] = step;
  box->installEventFilter(this);
  // A step's own focus moves must not count as leaving the box they leave.
  ui::onLeave(box, [this, step = std::move(step)] {
    if (!quiet_) quietly([&] { guarded(window_, step); });
  });
}

void FieldChain::quietly(const std::function<void()>& work) {
  const bool was = quiet_;
  quiet_ = true;
  work();
  quiet_ = was;
}

bool FieldChain::eventFilter(QObject* watched, QEvent* event) {
  const auto step = steps_.find(watched);
  if (step != steps_.end() && event->type() == QEvent::KeyPress && !quiet_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool back = key->key() == Qt::Key_Backtab ||
                      (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    const bool onward = !back && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return ||
                                  key->key() == Qt::Key_Enter);
    if ((back || onward) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      auto* box = static_cast<QWidget*>(watched);
      quietly([&] {
        onward_ = onward;
        const bool done = guarded(window_, step->second);
        onward_ = false;
        // A step that failed leaves the focus on its box, to be tried again.
        if (!done) return;
        // A step that moved the focus itself (to the box it enabled) has done the move.
        QWidget* now = QApplication::focusWidget();
        if (now == box || box->isAncestorOf(now)) {
          QWidget* next = onward ? box->nextInFocusChain() : box->previousInFocusChain();
          while (next && next != box &&
                 !(next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus) &&
                   next->window() == window_)) {
            next = onward ? next->nextInFocusChain() : next->previousInFocusChain();
          }
          if (next && next != box)
            next->setFocus(onward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        }
      });
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ui
