#pragma once

#include "store/tables.h"
#include "ui/grid_model.h"
#include "ui/window.h"

class QComboBox;
class QTableView;

namespace purchasing {

class PartDetailsView;

// "Rechercher_pièces" by part name: the parts bearing a chosen name, then one part's texts,
// total stock, proposed sale price and photo. Tops up the part names `cat` when it opens and
// writes nothing else.
class RechpcenomWindow : public ui::Window {
 public:
  explicit RechpcenomWindow(QWidget* parent = nullptr);

 protected:
  void start() override;

 private:
  void nameChosen();
  void partChosen(int row);

  QComboBox* names_;
  ui::GridModel<store::pce>* parts_;
  QTableView* grid_;
  PartDetailsView* details_;
};

}  // namespace purchasing
