/*
 * start() empties the tables through resetData without asking first; a refusal comes back as a
 * value and is shown, a success passes in silence.
 */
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
  if (const auto refused = resetData(ui::data())) showRefusal(*refused);
}

}  // namespace shell
