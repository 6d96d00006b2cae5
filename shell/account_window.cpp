#include "shell/account_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/accounts.h"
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

}  // namespace shell
