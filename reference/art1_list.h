#pragma once

#include <QDialog>

#include "store/database.h"

namespace reference {

// "Liste_Pièces" of the older parts window: every part in reference order, read only, with
// the columns "PIECES", "MARQUE" and "TYPE". Ctrl+Q or the close box closes it.
class Art1ListWindow : public QDialog {
 public:
  Art1ListWindow(store::Database& db, QWidget* parent);
};

}  // namespace reference
