#pragma once

#include "shell/account_store.h"
#include "shell/account_window.h"
#include "shell/user_accounts.h"
#include "store/database.h"

namespace shell {

// "Création_utilisateur": role, login, password, confirmation and, for a seller, the depot.
class CusrWindow : public AccountWindow {
  Q_OBJECT

 public:
  explicit CusrWindow(QWidget* parent = nullptr);

 protected:
  void annuler() override;
  void roleChosen() override;
  void valider() override;

 private:
  void loginLeft();
  void passwordLeft();
  void confirmationLeft();
  bool seller() const;

  QLineEdit* login_;
  QLineEdit* pwd_;
  QLineEdit* pwd1_;
  QLabel* depotLabel_;
};

}  // namespace shell
