#pragma once

#include <vector>

#include "reference/photo_pages.h"
#include "ui/grid_model.h"

class QTableView;
class QWidget;

namespace reference {

// The list of entries of a catalogue window: display only, columns "REF" and "PIECE".
class CatalogueList {
 public:
  explicit CatalogueList(QWidget* window);

  QTableView* view() const { return view_; }
  void show(const std::vector<CatalogueEntry>& entries) { model_->setRows(entries); }
  void clear() { model_->clear(); }
  int size() const { return model_->rowCount(); }

 private:
  ui::GridModel<CatalogueEntry>* model_;
  QTableView* view_;
};

}  // namespace reference
