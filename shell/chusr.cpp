#include "shell/chusr.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "store/error.h"
#include "store/password.h"
#include "ui/environment.h"

namespace shell {

ChusrWindow::ChusrWindow(QWidget* parent)
    : AccountWindow(QStringLiteral("chusr"), QStringLiteral("Changement mot de passe"), parent) {
  addRoleList(QStringLiteral("Utilisateur ........................."));
  login_ = addBox(QStringLiteral("login"),
                  QStringLiteral("Utilisateur ......................................."), false);
  pwd_ = addBox(QStringLiteral("pwd"),
                QStringLiteral("Ancien Mot de passe ..............................."), true);
  pwd2_ = addBox(QStringLiteral("pwd2"),
                 QStringLiteral("Nouveau Mot de passe ..............................."), true);
  pwd1_ = addBox(QStringLiteral("pwd1"),
                 QStringLiteral("Conffirmation ..............................."), true);
  addButtons(QStringLiteral("autre"), QStringLiteral("Autre"));

  chain(login_, [this] { loginLeft(); });
  chain(pwd_, [this] { oldPasswordLeft(); });
  chain(pwd2_, [this] { newPasswordLeft(); });
  chain(pwd1_, [this] { confirmationLeft(); });
  // Must come last, since it touches every box and the "Valider" button made above.
  annuler();
}

void ChusrWindow::annuler() {
  // Disabling the box that has the focus makes it lose it; without quietly() its step could run on
  // emptied text and show a refusal.
  quietly([this] {
    role_->setCurrentIndex(-1);
    for (QLineEdit* box : {login_, pwd_, pwd2_, pwd1_}) {
      box->clear();
      box->setEnabled(false);
    }
    role_->setEnabled(false);
    valider_->setEnabled(false);
  });
}

void ChusrWindow::roleChosen() {
  // The index is -1 when the list is left without a choice.
  if (role_->currentIndex() < 0) return;
  login_->setEnabled(true);
  login_->setFocus();
}

void ChusrWindow::loginLeft() {
  // Whether the login exists is not tested yet; that comes with the old password.
  if (!login_->text().trimmed().isEmpty()) pwd_->setEnabled(true);
}

void ChusrWindow::oldPasswordLeft() {
  std::optional<qint64> found;
  try {
    found = accountToChange(ui::data().open<store::usr>(), role_->currentText(), login_->text(),
                            pwd_->text());
  } catch (const store::StoreError& e) {
    tellStoreError(e);
    return;
  }
  if (!found) {
    refuse(kWrongAccount);
    return;
  }
  pwd2_->setEnabled(true);
}

void ChusrWindow::newPasswordLeft() {
  if (!passwordLongEnough(pwd2_->text())) {
    refuse(kTooShort);
    return;
  }
  pwd1_->setEnabled(true);
}

void ChusrWindow::confirmationLeft() {
  if (!confirmationMatches(pwd2_->text(), pwd1_->text())) {
    refuse(kConfirmationDiffers);
    return;
  }
  valider_->setEnabled(true);
}

void ChusrWindow::valider() {
  // pwd2_ holds the new password and pwd1_ its confirmation: the order follows the fields of
  // PasswordChange, not the digits in the names.
  const PasswordChange entry{role_->currentText(), login_->text(), pwd_->text(), pwd2_->text(),
                             pwd1_->text()};
  commit([&] { return changePassword(ui::data(), entry); });
}

}  // namespace shell
