#pragma once

#include "ui/window.h"

class QTabWidget;

namespace reference {

class PartsPage;

// The older "Pièces" window: parts reached by their reference as typed, through cascaded
// category, brand and type lists, and pages of their own for those three lists. No menu
// opens it.
class Art1Window : public ui::Window {
 public:
  explicit Art1Window(QWidget* parent = nullptr);

 protected:
  void start() override;
  // An entry is open on the page shown: the keyboard then passes by the buttons that would
  // throw it away ("Annuler", and the first buttons of the other kinds of entry).
  bool entryInProgress() const override;

 private:
  PartsPage* parts_;
  QTabWidget* pages_;
};

}  // namespace reference
