#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QString>
#include <QStringList>

class QWidget;

// Menus and buttons open a window by its name through this registry; windows never call each
// other's code. It is also the catalogue of the windows: each entry carries the window's
// caption and what it is for. Every subsystem's entries are added in app/ (app/windows.h).
namespace shell {

// One window of the catalogue.
struct WindowEntry {
  enum class Shown {
    Modal,  // a working window: run modal in the window that opens it, then destroyed
    Main,   // a main window: shown maximised and left open for the rest of the run
  };
  QString caption;  // its title bar (for a main window, how the title starts)
  QString purpose;  // one line in English: what the window is for
  std::function<QWidget*(QWidget* parent)> make;
  Shown shown = Shown::Modal;
  // Where the window is declared, from the project's root ("treasury/list_windows.h"), when
  // no file bears its name; empty when "<folder>/<name>.h" or ".cpp" holds it.
  QString file;
};

// The catalogue entry of a working window of class W, built as W(parent).
template <class W>
WindowEntry modalWindow(const QString& caption, const QString& purpose, const QString& file = {}) {
  return {caption, purpose, [](QWidget* parent) -> QWidget* { return new W(parent); },
          WindowEntry::Shown::Modal, file};
}
// The catalogue entry of a main window of class W, built without a parent.
template <class W>
WindowEntry mainWindow(const QString& caption, const QString& purpose) {
  return {
      caption, purpose, [](QWidget*) -> QWidget* { return new W; }, WindowEntry::Shown::Main, {}};
}

class WindowRegistry {
 public:
  // Opens the window with `parent` as the window it is shown in. A working window's opener
  // runs it modal and returns once it is closed; a main window's opener shows it and returns.
  using Opener = std::function<void(QWidget* parent)>;

  // A window of the catalogue.
  void add(const QString& name, WindowEntry entry);
  // A bare opener, outside the catalogue (tests standing in for windows).
  void add(const QString& name, Opener opener);
  // The catalogue entry; nothing for a bare opener or an unknown name.
  std::optional<WindowEntry> entry(const QString& name) const;
  bool has(const QString& name) const;
  // Opens the named window; false when no window of that name is registered.
  bool open(const QString& name, QWidget* parent) const;
  QStringList names() const;

 private:
  std::map<QString, Opener> openers_;
  std::map<QString, WindowEntry> entries_;
};

// The application's registry (or the one a test installed).
WindowRegistry& windows();
// Installs a registry, or the application's again with nullptr. It must outlive its use.
void setWindows(WindowRegistry* registry);

}  // namespace shell
