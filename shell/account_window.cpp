#include "shell/account_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/error.h"
#include "store/tables.h"
#include "ui/boxes.h"
#include "ui/environment.h"
#include "ui/list_box.h"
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

void AccountWindow::start() {
  try {
    // Opened only to bring out a read error. The error is told but does not stop the window: the
    // reset and the focus below follow either way.
    ui::data().open<store::usr>();
    if (depot_) ui::data().open<store::dpt>();
  } catch (const store::StoreError& e) {
    tellStoreError(e);
  }
  annuler();
  first_->setFocus();
}

QComboBox* AccountWindow::addList(const QString& name, const QString& label) {
  auto* list = new ui::ListBox(this);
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
  if (password) {
    ui::makePasswordBox(box, kAccountTextWidth);
  } else {
    ui::makeTextBox(box, kAccountTextWidth);
  }
  lastLabel_ = new QLabel(label, this);
  lastLabel_->setStyleSheet(QStringLiteral("font-weight: bold;"));
  grid_->addWidget(lastLabel_, rows_, 0);
  grid_->addWidget(box, rows_++, 1);
  return box;
}

void AccountWindow::addRoleList(const QString& label) {
  role_ = addList(QStringLiteral("user"), label);
  role_->addItems(accountRoles());
  onChoice(role_, [this] { quietly([this] { roleChosen(); }); });
}

void AccountWindow::addDepotList() {
  depot_ = addList(QStringLiteral("lib_dpt"),
                   QStringLiteral("Dépôt de Vente.................................."));
  onChoice(depot_, [this] { depotChosen(); });
}

void AccountWindow::addButtons(const QString& firstName, const QString& firstCaption) {
  first_ = addButton(firstName, firstCaption);
  valider_ = addButton(QStringLiteral("valider"), QStringLiteral("Valider"));
  QPushButton* cancel = addButton(QStringLiteral("annuler"), QStringLiteral("Annuler"));
  onClick(first_, [this] { nouveau(); });
  onClick(valider_, [this] { valider(); });
  onClick(cancel, [this] { annuler(); });
  setClearing(first_);
  setClearing(cancel);
}

QPushButton* AccountWindow::addButton(const QString& name, const QString& caption) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setMinimumWidth(100);
  buttons_->addWidget(button, 0, buttons_->count());
  return button;
}

bool AccountWindow::entryInProgress() const { return role_ && role_->isEnabled(); }

void AccountWindow::nouveau() {
  // The reset comes first because it disables the role list, which is then enabled again to begin
  // the new entry.
  annuler();
  quietly([this] {
    role_->setEnabled(true);
    role_->setFocus();
  });
}

void AccountWindow::depotChosen() {
  // The depot is looked up by its name when the entry is stored, in `dpt` as it is then.
  if (depot_->currentIndex() >= 0) valider_->setEnabled(true);
}

void AccountWindow::refuse(const QString& message) {
  ui::prompts().tell(this, kAccountMessageTitle, message);
  chain_.holdFocus();
}

void AccountWindow::tellStoreError(const store::StoreError& e) {
  ui::prompts().tell(this, QStringLiteral("Avertissement"), e.message());
}

void AccountWindow::commit(const std::function<store::Verdict()>& storing) {
  store::Verdict refusal;
  if (!guard([&] { refusal = storing(); })) return;
  if (refusal) {
    showRefusal(*refusal);
    return;
  }
  annuler();
  // Stored: the next entry starts from the first button.
  first_->setFocus();
}

}  // namespace shell
