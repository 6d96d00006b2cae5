#pragma once

#include <functional>
#include <map>

#include <QString>
#include <QStringList>

class QWidget;

// Menus and buttons open a window by its name through this registry; windows never call each
// other's code. Each subsystem adds its windows with its own registerWindows(WindowRegistry&).
namespace shell {

class WindowRegistry {
 public:
  // Opens the window with `parent` as the window it is shown in. A working window's opener
  // runs it modal and returns once it is closed; a main window's opener shows it and returns.
  using Opener = std::function<void(QWidget* parent)>;

  void add(const QString& name, Opener opener);
  bool has(const QString& name) const;
  // Opens the named window; false when no window of that name is registered.
  bool open(const QString& name, QWidget* parent) const;
  QStringList names() const;

 private:
  std::map<QString, Opener> openers_;
};

// The application's registry (or the one a test installed).
WindowRegistry& windows();
// Installs a registry, or the application's again with nullptr. It must outlive its use.
void setWindows(WindowRegistry* registry);

// The opener of a working window of class W, built as W(parent) and run modal.
template <class W>
WindowRegistry::Opener modal() {
  return [](QWidget* parent) {
    W window(parent);
    window.exec();
  };
}

}  // namespace shell
