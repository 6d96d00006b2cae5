#pragma once

#include <optional>

#include "shell/account_window.h"
#include "shell/accounts.h"
#include "store/database.h"

namespace shell {

// A seller's new depot as chosen in "Changement Dépôt Vendeur".
struct DepotChange {
  QString role;
  QString login;
  QString depot;  // the depot's name
};

// The `login` of every row whose role, trimmed, is "VENDEUR": one per row, in ascending
// character order.
QStringList sellerLogins(const store::Table<store::usr>& accounts);
// `id_dpt` of the first row of the role and login (shell::isAccountOf); nothing when none.
std::optional<qint64> accountDepot(const store::Table<store::usr>& accounts, QStringView role,
                                   QStringView login);

// Gives every row of the role and login (shell::isAccountOf) the `id_dpt` of the depot named
// (the first of `dpt` as it is now with that name, trimmed). Refused, with nothing written,
// unless the role is "VENDEUR", a login is chosen, the depot exists and at least one row is
// the seller's. Runs in one Database::write; throws StoreError when `usr` cannot be written.
Refusal changeSellerDepot(store::Database& db, const DepotChange& entry);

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
