#pragma once

#include "shell/account_window.h"
#include "shell/accounts.h"
#include "store/database.h"

namespace shell {

// One account as typed in "Création_utilisateur".
struct NewAccount {
  QString role;
  QString login;  // kept as typed, its case included
  QString password;
  QString confirmation;
  QString depot;  // the seller's depot name; not used for the other roles
};

// Appends the account to `usr` with the hashed form of its password, after checking the
// whole entry again: a role of the list, a login, the password's length and confirmation,
// and, for a "VENDEUR", a depot that `dpt` still holds (looked up by name; its `id_dpt` is
// stored, 0 for the other roles). An account whose role and login exist already is added
// again. Runs in one Database::write; throws StoreError when a table cannot be written.
Refusal createAccount(store::Database& db, const NewAccount& entry);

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
