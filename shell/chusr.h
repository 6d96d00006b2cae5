#pragma once

#include <optional>

#include "shell/account_store.h"
#include "shell/account_window.h"
#include "shell/user_accounts.h"
#include "store/database.h"

namespace shell {

// "Changement mot de passe": role, login and old password, then the new one twice.
class ChusrWindow : public AccountWindow {
  Q_OBJECT

 public:
  explicit ChusrWindow(QWidget* parent = nullptr);

 protected:
  void annuler() override;
  void roleChosen() override;
  void valider() override;

 private:
  void loginLeft();
  void oldPasswordLeft();
  void newPasswordLeft();
  void confirmationLeft();

  QLineEdit* login_;
  QLineEdit* pwd_;
  QLineEdit* pwd2_;
  QLineEdit* pwd1_;
};

}  // namespace shell
