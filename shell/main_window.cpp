/*
 * Builds the shared frame of a main window: a picture as central widget, a title bar without close
 * box, and a position held at the centre of the screen. A move of the visible window in its normal
 * state schedules centre(), which puts it back.
 */
#include "shell/main_window.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "resources/resources.h"
#include "ui/environment.h"

namespace shell {

Backdrop::Backdrop(const QString& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

void Backdrop::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(rect(), picture_);
}

MainWindow::MainWindow(const QString& name, const QString& background)
    : backdrop_(new Backdrop(background, this)) {
  setObjectName(name);
  // CustomizeWindowHint drops the default title-bar buttons, so the wanted ones have to be named;
  // the close button is not among them.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinMaxButtonsHint);
  setWindowIcon(QIcon(resources::picture(QStringLiteral("icone.ico"))));
  setCentralWidget(backdrop_);
  resize(800, 600);
  ui::openingStep();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // No close box: only the quit confirmation ends the run.
  event->ignore();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (isVisible() && windowState() == Qt::WindowNoState) {
    // Deferred to the event loop, so the window is not moved from inside its own move event. With
    // `this` as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { centre(); });
  }
}

void MainWindow::centre() {
  if (windowState() != Qt::WindowNoState || !screen()) return;
  QRect frame = frameGeometry();
  frame.moveCenter(screen()->availableGeometry().center());
  // This test ends the cycle: move() raises another move event, whose centre() finds the frame
  // already in place.
  if (frame.topLeft() != pos()) move(frame.topLeft());
}

}  // namespace shell
