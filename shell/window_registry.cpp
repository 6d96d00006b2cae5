/*
 * Maps window names to openers and runs them on request. A catalogue entry is stored twice, as
 * data for entry() and as an opener built from it, so has(), open() and names() treat it just like
 * a bare opener.
 */
#include "shell/window_registry.h"

#include <memory>

#include <QDialog>
#include <QWidget>

namespace shell {

namespace {
WindowRegistry* gInstalled = nullptr;
}  // namespace

void WindowRegistry::add(const QString& name, Opener opener) { openers_[name] = std::move(opener); }

void WindowRegistry::add(const QString& name, WindowEntry entry) {
  // Copies what it needs from the entry, which is moved away below.
  add(name, [make = entry.make, shown = entry.shown](QWidget* parent) {
    if (shown == WindowEntry::Shown::Main) {
      QWidget* window = make(nullptr);
      window->setAttribute(Qt::WA_DeleteOnClose);
      window->showMaximized();
      return;
    }
    // Owns the window, so it is destroyed when exec() returns. A modal entry must make a QDialog:
    // another widget would be deleted without being shown.
    const std::unique_ptr<QWidget> window(make(parent));
    if (auto* dialog = qobject_cast<QDialog*>(window.get())) dialog->exec();
  });
  entries_[name] = std::move(entry);
}

std::optional<WindowEntry> WindowRegistry::entry(const QString& name) const {
  const auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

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
  // The map keeps its keys sorted, so the names come out in QString order, not in order of
  // registration.
  for (const auto& [name, opener] : openers_) out << name;
  return out;
}

WindowRegistry& windows() {
  static WindowRegistry application;
  return gInstalled ? *gInstalled : application;
}

void setWindows(WindowRegistry* registry) { gInstalled = registry; }

}  // namespace shell
