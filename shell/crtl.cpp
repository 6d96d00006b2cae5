#include "shell/crtl.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "shell/audit.h"
#include "shell/audit_print.h"
#include "store/error.h"
#include "ui/environment.h"
#include "ui/prompts.h"

namespace shell {

Crtl::Crtl(QWidget* parent)
    : ui::Window(QStringLiteral("crtl"), QStringLiteral("CONTROL"), parent),
      apercu_(new QPushButton(QStringLiteral("Aperçu"), this)) {
  apercu_->setObjectName(QStringLiteral("apercu"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(apercu_, 0, Qt::AlignCenter);
  resize(280, 120);
  onClick(apercu_, [this] { preview(); });
}

void Crtl::start() {
  try {
    esp_ = ui::data().open<store::esp>();
  } catch (const store::StoreError& e) {
    unreadable(e);
  }
}

void Crtl::preview() {
  try {
    // Reads through the database, not through esp_, so a press still tries to print after start()
    // has failed.
    printAuditJournal(ui::data(), this);
  } catch (const store::StoreError& e) {
    unreadable(e);
  }
}

void Crtl::unreadable(const store::StoreError& e) {
  ui::prompts().tell(
      this, QStringLiteral("Avertissement"),
      QStringLiteral("Le journal des opérations ne peut pas être lu :\n") + e.message());
}

}  // namespace shell
