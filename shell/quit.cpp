/*
 * Asks for confirmation and, on Yes, runs either the installed quit action or the real ending,
 * which closes the tables before leaving the event loops.
 */
#include "shell/quit.h"

#include <QCoreApplication>

#include "ui/environment.h"
#include "ui/prompts.h"

namespace shell {

namespace {

std::function<void()>& quitAction() {
  static std::function<void()> action;
  return action;
}

void endApplication() {
  if (ui::hasData()) ui::data().closeAll();
  // Leaves every running event loop, modal ones included; main() then returns.
  QCoreApplication::exit(0);
}

}  // namespace

bool offerQuit(QWidget* parent) {
  if (!ui::prompts().ask(parent, QStringLiteral("Quitter"),
                         QStringLiteral("Voulez-Vous vraiment quitter l'application...?"))) {
    return false;
  }
  // An empty function, as setQuitAction(nullptr) leaves it, converts to false and selects the real
  // ending.
  if (quitAction()) {
    quitAction()();
  } else {
    endApplication();
  }
  return true;
}

void setQuitAction(std::function<void()> action) { quitAction() = std::move(action); }

}  // namespace shell
