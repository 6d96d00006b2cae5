#include "ui/list_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include "ui/window.h"

namespace ui {

ListBox::ListBox(QWidget* parent) : QComboBox(parent) {
  // Connected first, so the window's own steps see the entry as chosen.
  connect(this, &QComboBox::activated, this, [this] { markChosen(); });
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!browsing_) chosen_ = index;
  });
}

bool ListBox::choosesOnLeaving() const {
  if (currentIndex() < 0) return false;
  return leftAsChosen_ || currentIndex() != chosen_;
}

void ListBox::showPopup() {
  QComboBox::showPopup();
  // The drop-down highlights the entry shown, the first when none is.
  if (!view()->currentIndex().isValid() && count() > 0) {
    view()->setCurrentIndex(model()->index(0, modelColumn()));
  }
}

void ListBox::browse(int index) {
  if (index < 0 || index >= count() || index == currentIndex()) return;
  browsing_ = true;
  setCurrentIndex(index);
  browsing_ = false;
}

bool ListBox::choose() {
  const int index = currentIndex();
  markChosen();
  emit activated(index);
  emit textActivated(itemText(index));
  return !hasFocus();
}

bool ListBox::event(QEvent* event) {
  // Tab and Shift+Tab leave the list: a browsed entry is chosen before the focus moves, so
  // the focus goes on from wherever the choice put it.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        choosesOnLeaving()) {
      if (choose()) return true;
      // The focus leaves with this very key: that is the choice just made, not another.
      leavingChosen_ = true;
      const bool handled = QComboBox::event(event);
      leavingChosen_ = false;
      return handled;
    }
  }
  return QComboBox::event(event);
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  if (isEditable() || (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
    QComboBox::keyPressEvent(event);
    return;
  }
  const int last = count() - 1;
  const int at = currentIndex();
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      browse(at < 0 ? 0 : std::max(0, at - 1));
      return;
    case Qt::Key_Down:
    case Qt::Key_Right:
      browse(std::min(last, at + 1));
      return;
    case Qt::Key_PageUp:
    case Qt::Key_Home:
      browse(0);
      return;
    case Qt::Key_PageDown:
    case Qt::Key_End:
      browse(last);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter chooses the entry shown and moves on like Tab, unless the choice has put the
      // focus somewhere already.
      if (at >= 0 && choose()) return;
      leavingChosen_ = at >= 0;
      Window::moveFocusOn(this, true);
      leavingChosen_ = false;
      return;
    case Qt::Key_Space:
    case Qt::Key_F4:
      QComboBox::keyPressEvent(event);  // opens the drop-down
      return;
    default:
      break;
  }
  const QString typed = event->text();
  if (typed.isEmpty() || !typed.front().isPrint()) {
    QComboBox::keyPressEvent(event);
    return;
  }
  // A typed letter shows the next entry that starts with it.
  for (int step = 1; step <= count() && typed.front().isLetterOrNumber(); ++step) {
    const int i = (at + step) % count();
    if (itemText(i).trimmed().startsWith(typed, Qt::CaseInsensitive)) {
      browse(i);
      break;
    }
  }
}

void ListBox::wheelEvent(QWheelEvent* event) {
  // The wheel never changes a list: a turn meant for the window under the pointer must not
  // change an account or a client. It goes on to what holds the list.
  event->ignore();
}

void ListBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // Left for another control of the window (not for its drop-down, a message or another
  // window): a browsed entry is chosen. A button that throws the entry away chooses nothing.
  QWidget* now = QApplication::focusWidget();
  if (!now || now->window() != window() || now == this || isAncestorOf(now)) return;
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) {
    return;
  }
  if (Window::isClearing(now) || leavingChosen_) return;
  if (choosesOnLeaving()) choose();
}

}  // namespace ui
