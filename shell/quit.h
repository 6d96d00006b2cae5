#pragma once

#include <functional>

class QWidget;

namespace shell {

// The quit confirmation, the only way the application ends: "Voulez-Vous vraiment quitter
// l'application...?" (title "Quitter", Yes the default). On Yes the application ends at once:
// every table is closed, every event loop left, nothing written; the caller does nothing more.
// On No nothing happens. Returns whether Yes was answered.
bool offerQuit(QWidget* parent);

// What Yes does; tests record it instead of ending. nullptr restores the real end.
void setQuitAction(std::function<void()> action);

}  // namespace shell
