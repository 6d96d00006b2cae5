/*
 * Builds a small chooser whose two buttons are stacked over a picture, each opening its look-up
 * through the registry by name.
 */
#include "shell/rech.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "resources/resources.h"
#include "shell/window_registry.h"

namespace shell {

RechWindow::RechWindow(QWidget* parent)
    : ui::Window(QStringLiteral("rech"), QStringLiteral("Option de recherche"), parent) {
  setBackground(resources::picture(QStringLiteral("plan.bmp")));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(40, 30, 40, 30);
  layout->setSpacing(16);
  auto button = [&](const char* name, const char* caption, const QString& window) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(name));
    b->setMinimumSize(200, 50);
    // A look-up not registered by the time the chooser is built stays greyed.
    b->setEnabled(windows().has(window));
    // The chooser passes itself as parent and does not close, so the user returns to it
    // afterwards.
    connect(b, &QPushButton::clicked, this, [this, window] { windows().open(window, this); });
    layout->addWidget(b);
  };
  button("par_ref", "Par Réf./Code", QStringLiteral("rechpce"));
  button("par_nom", "Par Nom_Pièce", QStringLiteral("rechpcenom"));
}

}  // namespace shell
