#pragma once

#include "store/refusal.h"

// What a master-data rule answers: the system's one refusal. These rules know no widgets; the
// windows show the refusal through ui::Window::showRefusal().
namespace reference {

using store::Refusal;
using store::Verdict;

// A refused key starts the entry afresh; a refused name leaves it for correction.
inline Refusal keyRefusal(const QString& title, const QString& text) { return {title, text, true}; }
inline Refusal nameRefusal(const QString& title, const QString& text) {
  return {title, text, false};
}

// Whether an entry is a new row or the change of a loaded one.
enum class Mode { None, New, Change };

}  // namespace reference
