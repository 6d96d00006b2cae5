#include "ui/field_chain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "ui/leave.h"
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

void FieldChain::onChoice(QComboBox* list, std::function<void()> step, Leaving leaving) {
  steps_[list] = std::move(step);
  lists_.insert(list);
  if (leaving == Leaving::Chooses) leavingChooses_.insert(list);
  list->installEventFilter(this);
  // The drop-down exists once view() was asked for.
  list->view()->parentWidget()->installEventFilter(this);
  connect(list, &QComboBox::activated, this, [this, list] {
    if (!quiet_) run(list, 0);
  });
  connect(list, &QComboBox::currentIndexChanged, this, [this, list] {
    if (!browsing_) browsed_.erase(list);
  });
  ui::onLeave(list, [this, list] {
    const bool chooses =
        browsed_.count(list) || (leavingChooses_.count(list) && list->currentIndex() >= 0);
    if (!quiet_ && chooses && !toClearing()) run(list, 0);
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
  browsed_.erase(box);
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
    if (hold_) {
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
  // The drop-down of a list shows: highlight the current entry, the first when none is.
  if (event->type() == QEvent::Show) {
    for (QObject* l : lists_) {
      auto* list = static_cast<QComboBox*>(l);
      if (list->view()->parentWidget() != watched) continue;
      if (!list->view()->currentIndex().isValid() && list->count() > 0) {
        list->view()->setCurrentIndex(list->model()->index(0, list->modelColumn()));
      }
    }
    return false;
  }
  if (!steps_.count(watched) || quiet_) return QObject::eventFilter(watched, event);
  auto* box = static_cast<QWidget*>(watched);
  auto* list = lists_.count(watched) ? static_cast<QComboBox*>(watched) : nullptr;
  if (list && event->type() == QEvent::Wheel) return true;  // the wheel never changes a list
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (list && listKey(list, key)) return true;
  const int move = direction(key);
  if (move == 0) return QObject::eventFilter(watched, event);
  if (list && !browsed_.count(list) && !leavingChooses_.count(list) &&
      (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
    // Passing through a list without moving it, either way, chooses nothing.
    Window::moveFocusOn(list, move > 0);
    return true;
  }
  if (list && list->currentIndex() < 0) {
    Window::moveFocusOn(list, move > 0);
    return true;
  }
  run(box, move);
  return true;
}

bool FieldChain::listKey(QComboBox* list, QKeyEvent* key) {
  if (list->isEditable()) return false;
  if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
  const int last = list->count() - 1;
  const int at = list->currentIndex();
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      browse(list, at < 0 ? 0 : std::max(0, at - 1));
      return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
      browse(list, std::min(last, at + 1));
      return true;
    case Qt::Key_PageUp:
    case Qt::Key_Home:
      browse(list, 0);
      return true;
    case Qt::Key_PageDown:
    case Qt::Key_End:
      browse(list, last);
      return true;
    default:
      break;
  }
  const QString typed = key->text();
  if (typed.isEmpty() || !typed.front().isLetterOrNumber()) return false;
  // A typed letter shows the next entry that starts with it.
  for (int step = 1; step <= list->count(); ++step) {
    const int i = (at + step) % list->count();
    if (list->itemText(i).trimmed().startsWith(typed, Qt::CaseInsensitive)) {
      browse(list, i);
      break;
    }
  }
  return true;
}

void FieldChain::browse(QComboBox* list, int index) {
  if (index < 0 || index >= list->count() || index == list->currentIndex()) return;
  browsing_ = true;
  list->setCurrentIndex(index);
  browsing_ = false;
  browsed_.insert(list);
}

}  // namespace ui
