#pragma once

#include <optional>

#include "shell/account_window.h"
#include "shell/accounts.h"
#include "store/database.h"

namespace shell {

// A password change as typed in "Changement mot de passe".
struct PasswordChange {
  QString role;
  QString login;
  QString oldPassword;
  QString newPassword;
  QString confirmation;
};

// Index of the first row, in table order, of the role and login (shell::isAccountOf) whose
// stored password the typed old one opens (store::passwordMatches).
std::optional<qint64> accountToChange(const store::Table<store::usr>& accounts, QStringView role,
                                      QStringView login, QStringView oldPassword);

// Gives the first matching account (accountToChange, on `usr` as it is now) the hashed form
// of the new password; no other row changes. Refused, with nothing written, when the new
// password is too short, its confirmation differs or no account matches ("Informations
// érronées"). Runs in one Database::write; throws StoreError when `usr` cannot be written.
Refusal changePassword(store::Database& db, const PasswordChange& entry);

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
