#include "shell/account_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/accounts.h"
#include "ui/leave.h"
#include "ui/prompts.h"

namespace shell {

AccountWindow::AccountWindow(const QString& name, const QString& caption, QWidget* parent)
    : ui::Window(name, caption, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(18);
  grid_ = new QGridLayout;
  grid_->setColumnMinimumWidth(1, 200);
  layout->addLayout(grid_);
  buttons_ = new QGridLayout;
  layout->addLayout(buttons_);
}

void AccountWindow::chain(QWidget* box, std::function<void()> step) {
  steps_[box] = step;
  box->installEventFilter(this);
  ui::onLeave(box, [this, step = std::move(step)] {
    if (!quiet_) step();
  });
}

void AccountWindow::quietly(const std::function<void()>& work) {
  const bool was = quiet_;
  quiet_ = true;
  work();
  quiet_ = was;
}

QComboBox* AccountWindow::addList(const QString& name, const QString& label) {
  auto* list = new QComboBox(this);
  list->setObjectName(name);
  lastLabel_ = new QLabel(label, this);
  lastLabel_->setStyleSheet(QStringLiteral("font-weight: bold;"));
  grid_->addWidget(lastLabel_, rows_, 0);
  grid_->addWidget(list, rows_++, 1);
  return list;
}

QLineEdit* AccountWindow::addBox(const QString& name, const QString& label, bool password) {
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  box->setMaxLength(kAccountTextWidth);
  if (password) {
    // Each character shows as "*"; a password box proposes no earlier entry.
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  }
  lastLabel_ = new QLabel(label, this);
  lastLabel_->setStyleSheet(QStringLiteral("font-weight: bold;"));
  grid_->addWidget(lastLabel_, rows_, 0);
  grid_->addWidget(box, rows_++, 1);
  return box;
}

QPushButton* AccountWindow::addButton(const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setMinimumWidth(100);
  buttons_->addWidget(button, 0, buttons_->count());
  return button;
}

void AccountWindow::refuse(const QString& message) {
  ui::prompts().tell(this, kAccountMessageTitle, message);
}

bool AccountWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto step = steps_.find(watched);
  if (step != steps_.end() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool back = key->key() == Qt::Key_Backtab ||
                      (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    const bool onward = !back && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return ||
                                  key->key() == Qt::Key_Enter);
    if ((back || onward) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      auto* box = static_cast<QWidget*>(watched);
      quietly([&] {
        step->second();
        // A step that moved the focus itself (to the box it enabled) has done the move.
        const QWidget* now = QApplication::focusWidget();
        if (now == box || box->isAncestorOf(now)) focusNextPrevChild(onward);
      });
      return true;
    }
  }
  return ui::Window::eventFilter(watched, event);
}

}  // namespace shell
