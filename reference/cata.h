#pragma once

#include <vector>

#include "reference/catalogue_list.h"
#include "reference/photo_pages.h"
#include "ui/window.h"

class QLineEdit;
class QPushButton;

namespace reference {

// "Catalogue": parts chosen one by one by reference, printed five to a page with photo,
// proposed sale price and total stock (layout "Cata"). Writes no data table.
class CataWindow : public ui::Window {
 public:
  explicit CataWindow(QWidget* parent = nullptr);

 protected:
  // A catalogue is under way from "Nouveau Catalogue" to its print: the keyboard then never
  // reaches "Nouveau Catalogue", which would drop the references entered.
  bool entryInProgress() const override;

 private:
  void referenceLeft();
  void otherReference();
  void newCatalogue();
  void print();
  void closeEntry();

  CatalogueList list_;
  QLineEdit* reference_;
  QPushButton* other_;
  QPushButton* new_;
  QPushButton* print_;
  std::vector<CatalogueEntry> entries_;
};

}  // namespace reference
