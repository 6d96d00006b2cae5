#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QWidget>

// Drives real windows as a user would: controls are found by their objectName.
namespace testing_support {

// The named control of a window; a test failure (and nullptr) when there is none.
QWidget* control(QWidget* window, const QString& name);
template <class W>
W* control(QWidget* window, const QString& name) {
  auto* found = qobject_cast<W*>(control(window, name));
  if (!found) ADD_FAILURE() << "control " << name.toStdString() << " is not of the kind asked";
  return found;
}

// Shows the window and makes it the active one, so focus moves as it does on a desktop.
void showActive(QWidget* window);

// Gives the control the focus (as a click into it would) and types the text, replacing what
// a text box held.
void type(QWidget* window, const QString& name, const QString& text);
// Leaves the control with Tab (giving it the focus first when it has not).
void leave(QWidget* window, const QString& name);
// Chooses an entry of a list as the user does; the list gets the focus.
void choose(QWidget* window, const QString& name, const QString& entry);
// Clicks a button (or any control) with the left mouse button.
void click(QWidget* window, const QString& name);
// Double-clicks a row of a grid.
void doubleClickRow(QWidget* window, const QString& name, int row);

// The name of the control holding the keyboard focus; empty when none does.
QString focusedName();
// The names of the controls the focus goes to as Tab (Shift+Tab when `back`) is pressed
// `times` from the focused one.
QStringList focusRound(bool back, int times = 12);

}  // namespace testing_support
