/*
 * Builds the account-creation form and unlocks it one box at a time: a role opens the login, a
 * login the password, a long enough password the confirmation, and a matching confirmation either
 * the validate button or, for a seller, the depot list. annuler() empties the boxes and locks them
 * again. valider() gathers the entries into a NewAccount and leaves the writing to createAccount,
 * run inside commit().
 */
#include "shell/cusr.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "store/error.h"
#include "store/password.h"
#include "store/text.h"
#include "ui/environment.h"

namespace shell {

CusrWindow::CusrWindow(QWidget* parent)
    : AccountWindow(QStringLiteral("cusr"), QStringLiteral("Création_utilisateur"), parent) {
  addRoleList(QStringLiteral("Utilisateur ......................"));
  login_ = addBox(QStringLiteral("login"),
                  QStringLiteral("Nom ......................................."), false);
  pwd_ = addBox(QStringLiteral("pwd"),
                QStringLiteral("Mot de passe ..............................."), true);
  pwd1_ = addBox(QStringLiteral("pwd1"),
                 QStringLiteral("Conffirmation ..............................."), true);
  addDepotList();
  depotLabel_ = lastLabel();
  depotLabel_->setObjectName(QStringLiteral("label_dpt"));
  addButtons(QStringLiteral("nouveau"), QStringLiteral("Nouveau"));

  chain(login_, [this] { loginLeft(); });
  chain(pwd_, [this] { passwordLeft(); });
  chain(pwd1_, [this] { confirmationLeft(); });
  // Has to come after the boxes are built, since annuler() dereferences them, depotLabel_
  // included.
  annuler();
}

void CusrWindow::annuler() {
  quietly([this] {
    role_->setCurrentIndex(-1);
    login_->clear();
    pwd_->clear();
    pwd1_->clear();
    for (QWidget* input : {static_cast<QWidget*>(role_), static_cast<QWidget*>(login_),
                           static_cast<QWidget*>(pwd_), static_cast<QWidget*>(pwd1_),
                           static_cast<QWidget*>(depot_), static_cast<QWidget*>(valider_)}) {
      input->setEnabled(false);
    }
    depot_->clear();
    depotLabel_->hide();
    // A hidden depot list is also the sign by which confirmationLeft() knows that it must load the
    // depots.
    depot_->hide();
  });
}

bool CusrWindow::seller() const { return store::same(role_->currentText(), kSellerRole); }

void CusrWindow::roleChosen() {
  if (role_->currentIndex() < 0) return;
  login_->setEnabled(true);
  login_->setFocus();
}

void CusrWindow::loginLeft() {
  if (!login_->text().trimmed().isEmpty()) pwd_->setEnabled(true);
}

void CusrWindow::passwordLeft() {
  if (!passwordLongEnough(pwd_->text())) {
    refuse(kTooShort);
    return;
  }
  pwd1_->setEnabled(true);
}

void CusrWindow::confirmationLeft() {
  if (!confirmationMatches(pwd_->text(), pwd1_->text())) {
    refuse(kConfirmationDiffers);
    return;
  }
  if (!seller()) {
    valider_->setEnabled(true);
    return;
  }
  // Filled once per entry: passing here again keeps the depot already picked. isHidden() looks at
  // the list's own flag, so it does not depend on the window being on screen.
  if (depot_->isHidden()) {
    // The depots as they are now: one may have been added since the window opened.
    try {
      depot_->addItems(depotNames(ui::data().open<store::dpt>()));
    } catch (const store::StoreError& e) {
      tellStoreError(e);
    }
    // Filling an empty combo box selects its first entry; clearing that makes the depot a
    // deliberate choice.
    depot_->setCurrentIndex(-1);
    depotLabel_->show();
    depot_->show();
  }
  depot_->setEnabled(true);
}

void CusrWindow::valider() {
  // The role is tested again here: a depot picked for a seller is dropped if the role was changed
  // afterwards.
  const NewAccount entry{role_->currentText(), login_->text(), pwd_->text(), pwd1_->text(),
                         seller() && !depot_->isHidden() ? depot_->currentText() : QString()};
  commit([&] { return createAccount(ui::data(), entry); });
}

}  // namespace shell
