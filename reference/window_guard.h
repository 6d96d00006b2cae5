#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "store/error.h"
#include "ui/prompts.h"

namespace reference {

// Runs one step of a window: a store error is shown as a message and the entry stays.
inline bool guarded(QWidget* window, const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const store::StoreError& e) {
    ui::prompts().tell(window, QStringLiteral("Avertissement"), e.message());
    return false;
  }
}

}  // namespace reference
