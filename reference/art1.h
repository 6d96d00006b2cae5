#pragma once

#include "ui/window.h"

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

 private:
  PartsPage* parts_;
};

}  // namespace reference
