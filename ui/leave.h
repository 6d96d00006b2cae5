#pragma once

#include <functional>

#include <QWidget>

namespace ui {

// Calls `handler` each time the focus moves from `box` (or a widget inside it) to another
// control of the same window: Tab, Enter, a click on another control. It fires even when
// nothing was changed. It does not fire when the focus goes to another window (a message box,
// a notice, a list's drop-down) nor when it comes back from one, so a message shown by the
// handler never makes it fire again. The connection ends with the box.
void onLeave(QWidget* box, std::function<void()> handler);

}  // namespace ui
