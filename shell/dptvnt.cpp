#include "shell/dptvnt.h"

#include <algorithm>

#include <QComboBox>
#include <QPushButton>

#include "store/error.h"
#include "store/text.h"
#include "ui/environment.h"

namespace shell {

DptvntWindow::DptvntWindow(QWidget* parent)
    : AccountWindow(QStringLiteral("dptvnt"), QStringLiteral("Changement Dépôt Vendeur"), parent) {
  addRoleList(QStringLiteral("Utilisateur ........................."));
  login_ = addList(QStringLiteral("login"),
                   QStringLiteral("Nom ......................................."));
  addDepotList();
  addButtons(QStringLiteral("nouveau"), QStringLiteral("Nouveau"));

  // The login list shows the last seller preselected, and leaving it counts as choosing that
  // login: Tab past it goes on to the depot as a choice would.
  onChoice(
      login_, [this] { quietly([this] { loginChosen(); }); }, true);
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
    logins = sellerLogins(ui::data().open<store::usr>());
  } catch (const store::StoreError& e) {
    tellStoreError(e);
    return;
  }
  login_->clear();
  login_->addItems(logins);
  // Selects the last login. With no seller the size is 0 and the index -1, which selects nothing
  // and makes loginChosen() return at once.
  login_->setCurrentIndex(static_cast<int>(logins.size()) - 1);
  login_->setEnabled(true);
  login_->setFocus();
}

void DptvntWindow::loginChosen() {
  if (login_->currentIndex() < 0) return;
  QStringList names;
  int shown = -1;
  try {
    const auto id =
        accountDepot(ui::data().open<store::usr>(), role_->currentText(), login_->currentText());
    ui::data().open<store::dpt>().forEach({}, [&](qint64, const store::dpt& d) {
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
