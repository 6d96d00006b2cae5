/*
 * Builds the seller's main window as a two-column grid of large buttons laid over the backdrop
 * picture. One local helper creates and places a button; the other ties it to a window name in the
 * registry, so this code needs none of the opened windows' classes. The last button leads to the
 * quit confirmation instead.
 */
#include "shell/parentc.h"

#include <QGridLayout>
#include <QPushButton>

#include "resources/resources.h"
#include "shell/current_user.h"
#include "shell/quit.h"
#include "shell/window_registry.h"

namespace shell {

ParentcWindow::ParentcWindow()
    : MainWindow(QStringLiteral("parentc"), resources::picture(QStringLiteral("fond.bmp"))) {
  setWindowTitle(captionFor(currentUser().rlogin));

  auto* grid = new QGridLayout(backdrop());
  grid->setSpacing(24);
  grid->setContentsMargins(60, 60, 60, 60);
  auto button = [&](const char* name, const char* caption, int row, int column) {
    auto* b = new QPushButton(QString::fromUtf8(caption), backdrop());
    b->setObjectName(QString::fromUtf8(name));
    b->setMinimumSize(220, 90);
    // Outside a dialog a button takes Enter only when told to.
    b->setAutoDefault(true);
    b->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    grid->addWidget(b, row, column);
    return b;
  };
  auto opening = [&](QPushButton* b, const QString& window) {
    // Asked once, while the window is built: the registry must be filled before, as a name added
    // later leaves its button disabled.
    b->setEnabled(windows().has(window));
    // The name is captured by value, since the slot runs long after this call's reference is gone.
    connect(b, &QPushButton::clicked, this, [this, window] { windows().open(window, this); });
  };
  opening(button("vente", "VENTE", 0, 0), QStringLiteral("compt"));
  opening(button("retour", "RETOUR", 0, 1), QStringLiteral("ret_bon"));
  opening(button("vente_client", "VENTE_CLIENT", 1, 0), QStringLiteral("bon"));
  opening(button("recherche", "RECHERCHE", 1, 1), QStringLiteral("rech"));
  QPushButton* quit = button("quitter", "QUITTER", 2, 0);
  // Placed again, now across both columns; the layout drops the single cell the helper gave it.
  grid->addWidget(quit, 2, 0, 1, 2);
  connect(quit, &QPushButton::clicked, this, [this] { offerQuit(this); });
}

QString ParentcWindow::captionFor(const QString& rlogin) {
  return QStringLiteral("VESTRAN ORBILAN") + QString(51, u' ') +
         QStringLiteral("<<< Utilisateur Courant: ") + rlogin.trimmed() + QStringLiteral(" >>>");
}

}  // namespace shell
