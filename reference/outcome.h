#pragma once

#include <optional>

#include <QString>

// What a master-data rule answers: nothing when it accepts, otherwise the message to show.
// These rules know no widgets; the windows show the refusal through ui::Prompts.
namespace reference {

struct Refusal {
  QString title;
  QString text;
  // A refused key clears the entry; a refused name leaves it for correction.
  bool clears = true;
};

using Verdict = std::optional<Refusal>;

inline Refusal keyRefusal(const QString& title, const QString& text) { return {title, text, true}; }
inline Refusal nameRefusal(const QString& title, const QString& text) {
  return {title, text, false};
}

}  // namespace reference
