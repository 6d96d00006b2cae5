#pragma once

#include <QString>

class QMenuBar;
class QWidget;

// The two menu bars of the main window `parent`: `menu` (the administrator's) and `menu1`
// (every other role's). Each item opens its window by name through the window registry, with
// the main window as its parent; an item whose window is not registered is shown disabled.
namespace shell {

enum class MenuBarKind { Menu, Menu1 };

// `menu` for a role stored exactly as "ADMINISTRATEUR" (case counting, trailing blanks
// ignored), `menu1` for any other.
MenuBarKind menuBarFor(const QString& ruser);

// The bar, owned by `owner`, which its items open their windows in. The name of the window an
// item opens is its action's data(); the bar's objectName is "menu" or "menu1".
QMenuBar* buildMenuBar(MenuBarKind kind, QWidget* owner);

// The actions of the items that open no window.
void startCalculator(QWidget* parent);
void showHelp(QWidget* parent);

}  // namespace shell
