#pragma once

class QApplication;

namespace shell {

// Makes Qt's own dialogs and buttons speak French (Oui/Non, print preview, printer and file
// dialogs) with Qt's translations. False when they are not installed.
bool installFrenchTranslations(QApplication& app);

}  // namespace shell
