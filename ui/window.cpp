#include "ui/window.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>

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

void Window::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A button with the focus takes Enter itself; a box hands it on here.
      if (!(event->modifiers() & ~Qt::KeypadModifier)) {
        focusNextPrevChild(true);
        event->accept();
        return;
      }
      break;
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
