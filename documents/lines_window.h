#pragma once

#include <optional>

#include <QString>

#include "documents/lines_frame.h"
#include "store/refusal.h"
#include "ui/window.h"

class QHBoxLayout;
class QPushButton;

namespace ui {
class FieldChain;
}

// The shape of a window that enters a document's lines and stores them with "Valider", with no
// payment (the vouchers, the stock moves): the start button `c1` ("Autre Bon", "Nouveau",
// "Autre Mouvement"), "Valider" `c2` and "Annuler" `c4`, around the window's header and its
// LinesFrame.
//
// The start button runs "Annuler" and starts the header (startHeader), whose end opens the
// lines (openLines); "FIN" enables "Valider" and gives it the focus; "Valider" stores
// (storeLines): refused, the refusal is shown and the entry stays; stored, the window is
// cleared and the focus goes back to the start button. "Annuler" clears the header
// (clearHeader), the lines and the total, and disables "Valider". The start button and
// "Annuler" are never reached by the keyboard during an entry.
namespace documents {

class LinesWindow : public ui::Window {
 protected:
  LinesWindow(const QString& name, const QString& caption, QWidget* parent);

  // Makes the lines, in the order of entry where it is called, wired to "Valider".
  LinesFrame* makeLines(LinePolicies policies, std::optional<TotalBox> total);
  // Makes the row of the start button, "Valider" and "Annuler", in the order of entry where it
  // is called (after the lines).
  QHBoxLayout* makeButtons(const QString& startCaption);
  // "Annuler": what the window's constructor runs last, once its header is made.
  void annuler();

  // The header is complete: an empty line table, the total shown.
  void openLines();

  ui::FieldChain& chain() const { return *chain_; }
  LinesFrame* lines() const { return lines_; }
  QPushButton* startButton() const { return start_; }
  QPushButton* validerButton() const { return valider_; }

 private:
  // The window's own boxes emptied and disabled, inside "Annuler" (the chain quiet).
  virtual void clearHeader() {}
  // The start button, after "Annuler": the header's first box opened.
  virtual void startHeader() = 0;
  // "Valider": stores the lines; the refusal when nothing was stored.
  virtual store::Verdict storeLines() = 0;
  // After "FIN", before "Valider" takes the focus.
  virtual void linesFinished() {}
  // After a line was added or removed, once the total shows it.
  virtual void linesChanged() {}

  void startDocument();
  void valider();

  ui::FieldChain* chain_;
  LinesFrame* lines_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* valider_ = nullptr;
  QPushButton* annuler_ = nullptr;
};

}  // namespace documents
