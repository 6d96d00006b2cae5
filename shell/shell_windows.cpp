/*
 * Fills a registry with openers for the shell's windows, keyed by the names that menus, buttons
 * and the login pass to open().
 */
#include "shell/shell_windows.h"

#include "shell/chusr.h"
#include "shell/crtl.h"
#include "shell/cusr.h"
#include "shell/dptvnt.h"
#include "shell/init.h"
#include "shell/parent.h"
#include "shell/parentc.h"
#include "shell/rech.h"

namespace shell {

namespace {

// The opener ignores the window handed to it: a main window has no parent, so it does not go away
// with its opener.
template <class W>
WindowRegistry::Opener mainWindow() {
  return [](QWidget*) {
    auto* window = new W;
    // The pointer is not kept, so the window has to delete itself on closing.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
  };
}

}  // namespace

void registerWindows(WindowRegistry& registry) {
  registry.add(QStringLiteral("parent"), mainWindow<ParentWindow>());
  registry.add(QStringLiteral("parentc"), mainWindow<ParentcWindow>());
  registry.add(QStringLiteral("rech"), modal<RechWindow>());
  registry.add(QStringLiteral("crtl"), modal<Crtl>());
  registry.add(QStringLiteral("cusr"), modal<CusrWindow>());
  registry.add(QStringLiteral("chusr"), modal<ChusrWindow>());
  registry.add(QStringLiteral("dptvnt"), modal<DptvntWindow>());
  registry.add(QStringLiteral("init"), modal<InitWindow>());
}

}  // namespace shell
