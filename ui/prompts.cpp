#include "ui/prompts.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace ui {

namespace {

Prompts* gPrompts = nullptr;

// Ends a notice on the first key press or mouse click anywhere, and uses that event up.
class NoticeEnder : public QObject {
 public:
  explicit NoticeEnder(QEventLoop& loop) : loop_(loop) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        loop_.quit();
        return true;
      case QEvent::KeyRelease:
      case QEvent::MouseButtonRelease:
        return true;
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

Prompts& prompts() {
  static QtPrompts qtPrompts;
  return gPrompts ? *gPrompts : qtPrompts;
}

void setPrompts(Prompts* prompts) { gPrompts = prompts; }

bool QtPrompts::ask(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Yes | QMessageBox::No,
                  parent);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

void QtPrompts::tell(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box.exec();
}

void QtPrompts::notice(QWidget* parent, const QString& text, int milliseconds) {
  QLabel label(text);
  label.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                       Qt::WindowDoesNotAcceptFocus);
  label.setAttribute(Qt::WA_ShowWithoutActivating);
  label.setFrameStyle(QFrame::Box | QFrame::Plain);
  label.setMargin(10);
  label.setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; }"));
  label.adjustSize();
  // Top right of the window it concerns, as a notice stands out of the way of the entry.
  const QRect area = parent ? parent->window()->frameGeometry()
                            : QApplication::primaryScreen()->availableGeometry();
  label.move(area.right() - label.width() - 8, area.top() + 8);

  QEventLoop loop;
  NoticeEnder ender(loop);
  qApp->installEventFilter(&ender);
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  label.show();
  loop.exec();
  qApp->removeEventFilter(&ender);
}

QString QtPrompts::choosePicture(QWidget* parent, const QString& title) {
  return QFileDialog::getOpenFileName(parent, title, QString(), pictureFilter());
}

QString pictureFilter() { return QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif)"); }

}  // namespace ui
