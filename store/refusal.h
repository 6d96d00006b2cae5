#pragma once

#include <optional>

#include <QString>

// What every rule of the system answers when it does not accept an entry: the message to
// show, nothing being written. Rules know no widgets; a window shows the refusal with
// ui::Window::showRefusal().
namespace store {

struct Refusal {
  QString title;
  QString text;
  // Whether the window starts its entry afresh after showing it (a master-data key already in
  // use) rather than leaving the entry for correction.
  bool clearsEntry = false;
};

// Nothing when the rule accepts, otherwise its refusal.
using Verdict = std::optional<Refusal>;

inline const QString kWarningTitle = QStringLiteral("Avertissement");

inline Refusal warning(const QString& text) { return {kWarningTitle, text}; }

}  // namespace store
