#pragma once

#include <functional>

#include <QDialog>
#include <QPixmap>
#include <QString>

#include "store/refusal.h"

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QTableView;

namespace ui {
class FieldChain;
}
// The base of every working window: a modal dialog, centred in the window that opens it (again
// each time the chain's blocks change its size),
// with its caption, the shop's icon and an optional background picture. Esc never closes or
// interrupts it; Enter in a box moves on like Tab, Enter on a focused button presses it; the
// close box closes it.
//
// When it is first shown it runs the opening step (empties its grids, closes every open table,
// applies the environment settings), then start(), the window's own start work.
//
// Its look, set when it is first shown: sized to its content and not resizable (no minimise
// or maximise button), grids showing six rows at least with columns as wide as their
// contents, lists as wide as their names, disabled boxes still readable, and every text box
// offering what was typed in it before (see remembered.h).
//
// Keyboard flow: the focus moves on (Tab, Enter in a box, the focused control disabled or
// hidden) to the next enabled control, never onto a button that throws the entry in progress
// away (see setClearing); such a button is pressed by a click only.
namespace ui {

class Window : public QDialog {
  Q_OBJECT

 public:
  // `name` is the window's name (its objectName), `caption` its title bar.
  Window(const QString& name, const QString& caption, QWidget* parent = nullptr);

  // A picture of the resources (":/fond.bmp"), stretched over the whole window.
  void setBackground(const QString& picture);

  // Marks a button that empties the entry ("Annuler", "Autre Facture", "Nouveau" during a
  // modification): while entryInProgress(), the keyboard never brings the focus to it.
  static void setClearing(QWidget* button, bool clears = true);
  static bool isClearing(const QWidget* control);
  // Whether an entry the clearing buttons would throw away is under way: as the window last
  // said with setEntryInProgress (from the button that starts an entry to "Annuler" or the
  // store), unless it derives it from its own state.
  virtual bool entryInProgress() const { return entering_; }

  // Moves the focus from `from` to the next (or previous) control of its window that takes
  // the keyboard focus, skipping clearing buttons during an entry; with `only`, to the first
  // such control it accepts. False when there is none.
  static bool moveFocusOn(QWidget* from, bool next, const std::function<bool(QWidget*)>& only = {});

  // The rows every grid shows at least.
  static constexpr int kGridRows = 6;

  // Shows a rule's refusal, its title and text, through ui::Prompts.
  void showRefusal(const store::Refusal& refusal);

  // Runs one step of the window (a box left, a list chosen, a button pressed, the start work).
  // A store error is shown as a warning with its own message; a program fault is logged and
  // shown as an internal error. Either way the step stops, the entry stays as it is and
  // nothing escapes the event loop, so the step can be tried again. False when it failed.
  bool guard(const std::function<void()>& step);

  // Runs a step under the guard with the entry chain quiet (setEntryChain): the boxes the step
  // clears, disables or gives the focus run no step of their own. Without an entry chain, the
  // guard alone. False when the step failed.
  bool runStep(const std::function<void()>& step);

  // Runs `step` each time the button is pressed (through runStep) or a value is chosen in the
  // list (the user's choice only, never a fill by the program: see FieldChain::onChoice).
  void onClick(QAbstractButton* button, std::function<void()> step);
  // Runs `step` with the row double-clicked in the view, through runStep.
  void onDoubleClick(QAbstractItemView* view, std::function<void(int row)> step);
  // With leftAsChosen, leaving the list with an entry shown also counts as choosing it (see
  // ListBox::setLeftAsChosen).
  void onChoice(QComboBox* list, std::function<void()> step, bool leftAsChosen = false);
  // Runs `step` (through runStep) each time the user chooses an entry of the list, as the list
  // itself tells it (a ui::ListBox: Enter, a pick, leaving it after browsing), the focus left
  // where it is; for a list whose leaving runs a step of the window's own chain as well.
  void onPick(QComboBox* list, std::function<void()> step);

 protected:
  // The window's own start work, after the opening step: open its tables, fill its lists.
  virtual void start() {}

  void setEntryInProgress(bool entering) { entering_ = entering; }
  // The chain of the window's boxes, kept quiet while runStep runs a button's or a list's step,
  // for a window whose buttons reshape its entry.
  void setEntryChain(FieldChain* chain) { entryChain_ = chain; }

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Runs the opening step, then start() under the guard.
  void runOpening();
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void finish();
  // Centres the window (its frame) in the window that opened it, else on the screen.
  void centre();
  FieldChain& lists();

  FieldChain* lists_ = nullptr;  // the chain of the lists chosen through onChoice()
  FieldChain* entryChain_ = nullptr;
  bool opened_ = false;
  bool entering_ = false;
  QPixmap background_;
};

// Gives the spare width of a grid to one column (a name) instead of the last; the other columns
// stay as wide as their contents. Again after each setModel().
void stretchColumn(QTableView* grid, int column);

// Runs `step` under the guard of the window holding `widget` (directly when it is in no
// ui::Window). What the field chain and the drivers of other controls call.
bool guarded(QWidget* widget, const std::function<void()>& step);
// Shows a refusal through the window holding `widget` (ui::Window::showRefusal).
void showRefusal(QWidget* widget, const store::Refusal& refusal);

// The title and text of the internal-error message.
inline const QString kInternalErrorTitle = QStringLiteral("Erreur interne");
QString internalErrorText(const QString& detail);

}  // namespace ui
