#pragma once

#include "shell/main_window.h"

class QLabel;

namespace shell {

// The main window `parent` of every role but the seller: the menu bar of the role, the title
// "GESTION ORBILAN" and the exit label "SORTIE". Caption "Utilisateur Courant: " and the
// login, trimmed.
class ParentWindow : public MainWindow {
 public:
  ParentWindow();

  static inline const QColor kExitHover{255, 0, 0};
  static inline const QColor kExitRest{128, 64, 64};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void paintExit(const QColor& colour);

  QLabel* exit_;
};

}  // namespace shell
