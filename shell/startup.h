#pragma once

class QApplication;

namespace shell {

// Makes Qt's own dialogs and buttons speak French (Oui/Non, print preview, printer and file
// dialogs) with Qt's translations. False when they are not installed.
bool installFrenchTranslations(QApplication& app);

// Gives the process a private runtime folder (XDG_RUNTIME_DIR) when the session has none, as
// on a plain terminal login, so the toolkit does not warn about it at every start. Runs before
// the application object is made.
void provideRuntimeFolder();

}  // namespace shell
