#include "ui/window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "resources/resources.h"
#include "ui/environment.h"
#include "ui/grid_model.h"

namespace ui {

Window::Window(const QString& name, const QString& caption, QWidget* parent) : QDialog(parent) {
  setObjectName(name);
  setWindowTitle(caption);
  setWindowIcon(QIcon(resources::picture(QStringLiteral("icone.ico"))));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
}

void Window::setBackground(const QString& picture) {
  background_ = QPixmap(picture);
  update();
}

void Window::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!opened_) {
    opened_ = true;
    open();
  }
}

void Window::open() {
  for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
    if (auto* grid = qobject_cast<GridModelBase*>(view->model())) grid->clear();
  }
  openingStep();
  start();
}

namespace {

const char* const kClearing = "ui_clearing";

// A control the keyboard can bring the focus to, as Tab does.
bool takesKeyFocus(const QWidget* w, const QWidget* window) {
  return w->window() == window && w->isEnabled() && w->isVisibleTo(window) &&
         (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

// Pressed by Enter when focused: push buttons and option buttons (not check boxes).
bool pressedByEnter(QWidget* w) {
  return qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w) ||
         qobject_cast<QRadioButton*>(w);
}

}  // namespace

void Window::setClearing(QWidget* button, bool clears) { button->setProperty(kClearing, clears); }

bool Window::isClearing(const QWidget* control) {
  return control && control->property(kClearing).toBool();
}

bool Window::moveFocusOn(QWidget* from, bool next, const std::function<bool(QWidget*)>& only) {
  if (!from) return false;
  QWidget* window = from->window();
  const auto* base = qobject_cast<const Window*>(window);
  const bool skipClearing = base && base->entryInProgress();
  for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
       w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
    if (!takesKeyFocus(w, window) || (skipClearing && isClearing(w)) || (only && !only(w))) {
      continue;
    }
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

bool Window::focusNextPrevChild(bool next) {
  QWidget* from = focusWidget();
  return moveFocusOn(from ? from : this, next);
}

void Window::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Never handed on to the dialog, which would press its default button whatever has
      // the focus: a focused button is pressed, a box moves on like Tab.
      QWidget* focused = QApplication::focusWidget();
      if (focused && focused->window() == this && pressedByEnter(focused)) {
        if (focused->isEnabled()) static_cast<QAbstractButton*>(focused)->click();
      } else if (!(event->modifiers() & ~Qt::KeypadModifier)) {
        focusNextPrevChild(true);
      }
      event->accept();
      return;
    }
    default:
      break;
  }
  QDialog::keyPressEvent(event);
}

void Window::paintEvent(QPaintEvent* event) {
  if (!background_.isNull()) {
    QPainter painter(this);
    painter.drawPixmap(rect(), background_);
  }
  QDialog::paintEvent(event);
}

}  // namespace ui
