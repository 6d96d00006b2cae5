#pragma once

#include <functional>

#include <QDialog>
#include <QPixmap>
#include <QString>

#include "store/refusal.h"

class QAbstractButton;
class QComboBox;

// The base of every working window: a modal dialog, centred in the window that opens it,
// with its caption, the shop's icon and an optional background picture. Esc never closes or
// interrupts it; Enter in a box moves on like Tab; the close box closes it.
//
// When it is first shown it runs the opening step (empties its grids, closes every open table,
// applies the environment settings), then start(), the window's own start work.
namespace ui {

class Window : public QDialog {
  Q_OBJECT

 public:
  // `name` is the window's name (its objectName), `caption` its title bar.
  Window(const QString& name, const QString& caption, QWidget* parent = nullptr);

  // A picture of the resources (":/fond.bmp"), stretched over the whole window.
  void setBackground(const QString& picture);

  // Shows a rule's refusal, its title and text, through ui::Prompts.
  void showRefusal(const store::Refusal& refusal);

  // Runs one step of the window (a box left, a list chosen, a button pressed, the start work).
  // A store error is shown as a warning with its own message; a program fault is logged and
  // shown as an internal error. Either way the step stops, the entry stays as it is and
  // nothing escapes the event loop, so the step can be tried again. False when it failed.
  bool guard(const std::function<void()>& step);

  // Runs `step` under the guard each time the button is pressed or a value is chosen in the
  // list (the user's choice only, never a fill by the program).
  void onClick(QAbstractButton* button, std::function<void()> step);
  void onChoice(QComboBox* list, std::function<void()> step);

 protected:
  // The window's own start work, after the opening step: open its tables, fill its lists.
  virtual void start() {}

  void showEvent(QShowEvent* event) override;
  // Runs the opening step, then start() under the guard.
  void runOpening();
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool opened_ = false;
  QPixmap background_;
};

// Runs `step` under the guard of the window holding `widget` (directly when it is in no
// ui::Window). What the field chain and the drivers of other controls call.
bool guarded(QWidget* widget, const std::function<void()>& step);
// Shows a refusal through the window holding `widget` (ui::Window::showRefusal).
void showRefusal(QWidget* widget, const store::Refusal& refusal);

// The title and text of the internal-error message.
inline const QString kInternalErrorTitle = QStringLiteral("Erreur interne");
QString internalErrorText(const QString& detail);

}  // namespace ui
