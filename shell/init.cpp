#include "shell/init.h"

#include <vector>

#include "resources/resources.h"
#include "store/error.h"
#include "store/tables.h"
#include "ui/environment.h"
#include "ui/prompts.h"

namespace shell {

InitWindow::InitWindow(QWidget* parent)
    : ui::Window(QStringLiteral("init"), QStringLiteral("Crédits clients"), parent) {
  setBackground(resources::picture(QStringLiteral("fond.bmp")));
  resize(420, 300);
}

void InitWindow::start() {
  try {
    if (const auto refused = resetData(ui::data())) {
      ui::prompts().tell(this, QStringLiteral("Avertissement"), *refused);
    }
  } catch (const store::StoreError& e) {
    ui::prompts().tell(this, QStringLiteral("Avertissement"), e.message());
  }
}

}  // namespace shell
