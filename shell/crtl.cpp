#include "shell/crtl.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "shell/audit.h"
#include "ui/environment.h"

namespace shell {

Crtl::Crtl(QWidget* parent)
    : ui::Window(QStringLiteral("crtl"), QStringLiteral("CONTROL"), parent),
      apercu_(new QPushButton(QStringLiteral("Aperçu"), this)) {
  apercu_->setObjectName(QStringLiteral("apercu"));
  apercu_->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(apercu_, 0, Qt::AlignCenter);
  resize(280, 120);
  connect(apercu_, &QPushButton::clicked, this, [this] { preview(); });
}

void Crtl::start() { esp_ = ui::data().open<store::esp>(QStringLiteral("esp")); }

void Crtl::preview() { printAuditJournal(ui::data(), this); }

}  // namespace shell
