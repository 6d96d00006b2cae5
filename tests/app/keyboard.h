#pragma once

#include <gtest/gtest.h>

#include <QString>

class QWidget;

// A keyboard on a real window: every key goes where a real one would, to the control that has
// the focus (or to the drop-down open over it).
namespace keyboard {

class Keys {
 public:
  // Shows the window and makes it the active one.
  explicit Keys(QWidget* window);

  QWidget* focused() const;
  QWidget* control(const char* name) const;
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Types the text, then Enter. In the text, "↓" is the Down arrow.
  void enter(const QString& text);
  void type(const QString& text);
  // Gives the focus to a control as a click would (to begin a walk at a button).
  void focusOn(const char* name);

  void expectFocus(const char* name) const;
  // Tabs twice round the window each way from where the focus is: never onto a clearing
  // button while an entry is under way. The focus is put back where it was.
  void neverOnAClearingButton();

 private:
  QWidget* window_;
};

}  // namespace keyboard
