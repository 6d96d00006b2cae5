#pragma once

#include "ui/window.h"

namespace shell {

// The seller's search chooser `rech` ("Option de recherche"): "Par Réf./Code" opens the look-up
// by reference `rechpce`, "Par Nom_Pièce" the look-up by name `rechpcenom`; it stays open for
// the other look-up until its close box.
class RechWindow : public ui::Window {
 public:
  explicit RechWindow(QWidget* parent = nullptr);
};

}  // namespace shell
