#include "ui/prompts.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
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
      // The release of a key or button already held when the notice appeared is used up too, but
      // does not end it.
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

// A message box at least as wide as its title needs, which the title bar would cut otherwise.
void fitTitle(QMessageBox& box) {
  // QMessageBox arranges its contents in a grid; with another layout the width is left alone.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  // The title bar also holds the icon and the close box.
  const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 160;
  // The box takes its size from its layout, so a plain resize would not hold. An empty row across
  // all columns sets the minimum instead: a title 300 pixels wide asks for 460.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

Prompts& prompts() {
  // Built on first use and kept while a replacement is installed, so nullptr can bring it back.
  static QtPrompts qtPrompts;
  return gPrompts ? *gPrompts : qtPrompts;
}

void setPrompts(Prompts* prompts) { gPrompts = prompts; }

bool QtPrompts::ask(QWidget* parent, const QString& title, const QString& text, Default byDefault) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Yes | QMessageBox::No,
                  parent);
  box.setDefaultButton(byDefault == Default::No ? QMessageBox::No : QMessageBox::Yes);
  fitTitle(box);
  return box.exec() == QMessageBox::Yes;
}

void QtPrompts::tell(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  fitTitle(box);
  box.exec();
}

void QtPrompts::notice(QWidget* parent, const QString& text, int milliseconds) {
  QLabel label(text);
  label.setObjectName(QStringLiteral("notice"));
  label.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                       Qt::WindowDoesNotAcceptFocus);
  label.setAttribute(Qt::WA_ShowWithoutActivating);
  label.setFrameStyle(QFrame::Box | QFrame::Plain);
  label.setLineWidth(2);
  label.setMargin(24);
  label.setAlignment(Qt::AlignCenter);
  QFont font = label.font();
  font.setPointSizeF(font.pointSizeF() * 1.8);
  font.setBold(true);
  label.setFont(font);
  label.setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; }"));
  label.adjustSize();
  // Centred over the window it concerns, where the user is looking.
  const QRect area = parent ? parent->window()->frameGeometry()
                            : QApplication::primaryScreen()->availableGeometry();
  label.move(area.center() - label.rect().center());

  QEventLoop loop;
  NoticeEnder ender(loop);
  // Installed on the application, the filter sees an event before the widget it was meant for.
  qApp->installEventFilter(&ender);
  // The loop is the timer's context object: if a key ends the notice first, destroying the loop
  // cancels the pending call.
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  label.show();
  loop.exec();
  qApp->removeEventFilter(&ender);
}

void QtPrompts::boxNotice(QWidget* box, const QString& text) {
  // One label for the whole application: a new notice takes the place of the last.
  static QPointer<QLabel> label;
  static QPointer<QTimer> timer;
  if (!label) {
    label = new QLabel;
    label->setObjectName(QStringLiteral("refus"));
    label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setMargin(4);
    label->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: #a00000; }"));
    timer = new QTimer(label);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, label, &QWidget::hide);
  }
  label->setText(text);
  label->adjustSize();
  // Just under the box, where the user is typing.
  label->move(box ? box->mapToGlobal(QPoint(0, box->height() + 2)) : QCursor::pos());
  label->show();
  label->raise();
  timer->start(kBoxNoticeMilliseconds);
}

QString QtPrompts::choosePicture(QWidget* parent, const QString& title) {
  return QFileDialog::getOpenFileName(parent, title, QString(), pictureFilter());
}

QString pictureFilter() { return QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif)"); }

}  // namespace ui
