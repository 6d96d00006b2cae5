#include "shell/dptvnt.h"

#include <algorithm>

#include <QComboBox>
#include <QPushButton>

#include "store/error.h"
#include "store/text.h"
#include "ui/environment.h"

namespace shell {

QStringList sellerLogins(const store::Table<store::usr>& accounts) {
  QStringList logins;
  accounts.forEach({}, [&](qint64, const store::usr& row) {
    if (store::same(row.user.trimmed(), kSellerRole)) logins << row.login;
    return true;
  });
  std::sort(logins.begin(), logins.end());
  return logins;
}

std::optional<qint64> accountDepot(const store::Table<store::usr>& accounts, QStringView role,
                                   QStringView login) {
  const auto row = accounts.locate(store::matching<store::usr>(
      [&](const store::usr& r) { return isAccountOf(r, role, login); }));
  if (!row) return std::nullopt;
  return row->id_dpt;
}

Refusal changeSellerDepot(store::Database& db, const DepotChange& entry) {
  if (!store::same(entry.role, kSellerRole)) {
    return QStringLiteral("Seul un compte VENDEUR a un dépôt de vente.");
  }
  if (entry.login.trimmed().isEmpty()) return QStringLiteral("Choisissez le vendeur.");
  if (entry.depot.trimmed().isEmpty()) return QStringLiteral("Choisissez le dépôt de vente.");
  return db.write([&]() -> Refusal {
    const auto depot = depotNamed(db.open<store::dpt>(QStringLiteral("dpt")), entry.depot);
    if (!depot) {
      return QStringLiteral("Le dépôt « %1 » n'existe plus : choisissez-en un autre.")
          .arg(entry.depot.trimmed());
    }
    auto accounts = db.open<store::usr>(QStringLiteral("usr"));
    const qint64 changed =
        accounts.replaceWhere(store::matching<store::usr>([&](const store::usr& r) {
                                return isAccountOf(r, entry.role, entry.login);
                              }),
                              [&](store::usr& r) { r.id_dpt = depot->id_dpt; });
    if (changed == 0) {
      return QStringLiteral("Aucun compte VENDEUR « %1 » : rien n'a été changé.")
          .arg(entry.login.trimmed());
    }
    return std::nullopt;
  });
}

DptvntWindow::DptvntWindow(QWidget* parent)
    : AccountWindow(QStringLiteral("dptvnt"), QStringLiteral("Changement Dépôt Vendeur"), parent) {
  addRoleList(QStringLiteral("Utilisateur ........................."));
  login_ = addList(QStringLiteral("login"),
                   QStringLiteral("Nom ......................................."));
  addDepotList();
  addButtons(QStringLiteral("nouveau"), QStringLiteral("Nouveau"));

  chainChoice(login_, [this] { loginChosen(); });
  annuler();
}

void DptvntWindow::annuler() {
  quietly([this] {
    role_->setCurrentIndex(-1);
    login_->clear();
    depot_->clear();
    for (QWidget* input : {static_cast<QWidget*>(role_), static_cast<QWidget*>(login_),
                           static_cast<QWidget*>(depot_), static_cast<QWidget*>(valider_)}) {
      input->setEnabled(false);
    }
  });
}

void DptvntWindow::roleChosen() {
  if (!store::same(role_->currentText(), kSellerRole)) return;
  QStringList logins;
  try {
    logins = sellerLogins(ui::data().open<store::usr>(QStringLiteral("usr")));
  } catch (const store::StoreError& e) {
    tellStoreError(e);
    return;
  }
  login_->clear();
  login_->addItems(logins);
  login_->setCurrentIndex(static_cast<int>(logins.size()) - 1);
  login_->setEnabled(true);
  login_->setFocus();
}

void DptvntWindow::loginChosen() {
  if (login_->currentIndex() < 0) return;
  QStringList names;
  int shown = -1;
  try {
    const auto id = accountDepot(ui::data().open<store::usr>(QStringLiteral("usr")),
                                 role_->currentText(), login_->currentText());
    ui::data()
        .open<store::dpt>(QStringLiteral("dpt"))
        .forEach({}, [&](qint64, const store::dpt& d) {
          if (id && shown < 0 && d.id_dpt == *id) shown = static_cast<int>(names.size());
          names << d.lib_dpt;
          return true;
        });
  } catch (const store::StoreError& e) {
    tellStoreError(e);
    return;
  }
  depot_->clear();
  depot_->addItems(names);
  depot_->setCurrentIndex(shown);
  depot_->setEnabled(true);
  depot_->setFocus();
}

void DptvntWindow::valider() {
  const DepotChange entry{role_->currentText(), login_->currentText(), depot_->currentText()};
  commit([&] { return changeSellerDepot(ui::data(), entry); });
}

}  // namespace shell
