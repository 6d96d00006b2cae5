#include "shell/window_registry.h"

namespace shell {

namespace {
WindowRegistry* gInstalled = nullptr;
}  // namespace

void WindowRegistry::add(const QString& name, Opener opener) { openers_[name] = std::move(opener); }

bool WindowRegistry::has(const QString& name) const { return openers_.count(name) > 0; }

bool WindowRegistry::open(const QString& name, QWidget* parent) const {
  const auto it = openers_.find(name);
  if (it == openers_.end()) return false;
  // A copy: the opener may run for a long time while the registry is refilled.
  const Opener opener = it->second;
  opener(parent);
  return true;
}

QStringList WindowRegistry::names() const {
  QStringList out;
  for (const auto& [name, opener] : openers_) out << name;
  return out;
}

WindowRegistry& windows() {
  static WindowRegistry application;
  return gInstalled ? *gInstalled : application;
}

void setWindows(WindowRegistry* registry) { gInstalled = registry; }

}  // namespace shell
