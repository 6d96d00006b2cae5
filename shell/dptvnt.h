#pragma once

#include <optional>

#include "shell/account_store.h"
#include "shell/account_window.h"
#include "shell/user_accounts.h"
#include "store/database.h"

namespace shell {

// "Changement Dépôt Vendeur": a seller's login, then the depot the seller sells from.
class DptvntWindow : public AccountWindow {
  Q_OBJECT

 public:
  explicit DptvntWindow(QWidget* parent = nullptr);

 protected:
  void annuler() override;
  void roleChosen() override;
  void valider() override;

 private:
  void loginChosen();

  QComboBox* login_;
};

}  // namespace shell
