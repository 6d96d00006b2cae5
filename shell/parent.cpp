/*
 * Builds the main window with a menu bar chosen by role and, over the backdrop, a title and an
 * exit label. The current user is read once, in the constructor, so setCurrentUser() must have run
 * before. The label works as a button through eventFilter(), which watches it and the backdrop:
 * the pointer over the label gives the hover colour, over the backdrop the resting one, and a
 * release on the label offers to quit.
 */
#include "shell/parent.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "resources/resources.h"
#include "shell/current_user.h"
#include "shell/menu.h"
#include "shell/quit.h"

namespace shell {

namespace {

QCursor handCursor() {
  const QPixmap hand(resources::picture(QStringLiteral("h_point.cur")));
  // The system's pointing hand stands in when the picture cannot be loaded.
  if (hand.isNull()) return QCursor(Qt::PointingHandCursor);
  return QCursor(hand, 10, 1);  // the finger tip
}

}  // namespace

ParentWindow::ParentWindow()
    : MainWindow(QStringLiteral("parent"), resources::picture(QStringLiteral("parente.jpg"))) {
  setMenuBar(buildMenuBar(menuBarFor(currentUser().ruser), this));
  setWindowTitle(QStringLiteral("Utilisateur Courant: ") + currentUser().rlogin.trimmed());

  auto* title = new QLabel(QStringLiteral("GESTION ORBILAN"), backdrop());
  title->setObjectName(QStringLiteral("titre"));
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("color: white; font-size: 40pt; font-weight: bold;"));

  exit_ = new QLabel(QStringLiteral("SORTIE"), backdrop());
  exit_->setObjectName(QStringLiteral("sortie"));
  exit_->setCursor(handCursor());
  // Without tracking, Qt sends mouse moves only while a button is held down, and eventFilter()
  // would miss plain hovering. The backdrop needs it for the same reason.
  exit_->setMouseTracking(true);
  QFont font = exit_->font();
  font.setPointSize(20);
  font.setBold(true);
  exit_->setFont(font);
  paintExit(kExitRest);

  auto* layout = new QVBoxLayout(backdrop());
  // The spare height is shared 1 to 2: of 300 pixels, 100 go above the title and 200 between it
  // and the exit label.
  layout->addStretch(1);
  layout->addWidget(title);
  layout->addStretch(2);
  layout->addWidget(exit_, 0, Qt::AlignRight | Qt::AlignBottom);

  backdrop()->setMouseTracking(true);
  backdrop()->installEventFilter(this);
  exit_->installEventFilter(this);
}

bool ParentWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == exit_) {
    switch (event->type()) {
      case QEvent::Enter:
        paintExit(kExitHover);
        break;
      case QEvent::MouseMove:
        paintExit(kExitHover);
        // A move that a label leaves unhandled is offered to its parent, here the backdrop, whose
        // branch below would put the resting colour back at once.
        return true;  // not the background's
      case QEvent::MouseButtonRelease:
        offerQuit(this);
        return true;
      default:
        break;
    }
  } else if (watched == backdrop() && event->type() == QEvent::MouseMove) {
    paintExit(kExitRest);
  }
  return MainWindow::eventFilter(watched, event);
}

void ParentWindow::paintExit(const QColor& colour) {
  // Starts from the label's own palette, so only the text colour changes.
  QPalette palette = exit_->palette();
  palette.setColor(QPalette::WindowText, colour);
  exit_->setPalette(palette);
}

}  // namespace shell
