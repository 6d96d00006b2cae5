#include "app/windows.h"

#include "shell/chusr.h"
#include "shell/crtl.h"
#include "shell/cusr.h"
#include "shell/dptvnt.h"
#include "shell/init.h"
#include "shell/parent.h"
#include "shell/parentc.h"
#include "shell/rech.h"

namespace app {

namespace {

template <class W>
shell::WindowRegistry::Opener mainWindow() {
  return [](QWidget*) {
    auto* window = new W;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
  };
}

}  // namespace

void registerShellWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("parent"), mainWindow<shell::ParentWindow>());
  registry.add(QStringLiteral("parentc"), mainWindow<shell::ParentcWindow>());
  registry.add(QStringLiteral("rech"), shell::modal<shell::RechWindow>());
  registry.add(QStringLiteral("crtl"), shell::modal<shell::Crtl>());
  registry.add(QStringLiteral("cusr"), shell::modal<shell::CusrWindow>());
  registry.add(QStringLiteral("chusr"), shell::modal<shell::ChusrWindow>());
  registry.add(QStringLiteral("dptvnt"), shell::modal<shell::DptvntWindow>());
  registry.add(QStringLiteral("init"), shell::modal<shell::InitWindow>());
}

}  // namespace app
