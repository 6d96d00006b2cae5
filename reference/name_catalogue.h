#pragma once

#include <vector>

#include "reference/catalogue_list.h"
#include "reference/photo_pages.h"
#include "ui/window.h"

class QComboBox;
class QPushButton;

namespace reference {

// A catalogue of every part of one name, chosen in the "Pièce" list of the part names `cat`,
// printed with the photo-page run. The windows differ by their button, price rule, layout,
// message, picture for a part without photo and what follows a print.
class NameCatalogue : public ui::Window {
 public:
  struct Policy {
    QString name, caption;
    QString buttonName, buttonCaption;
    QString layout, emptyMessage;
    SlotPrice price;
    bool withFallbackPicture = false;  // plan.bmp for a slot without photo
    bool disableAfterPrint = false;    // until a name is chosen again
    bool emptyListAfterPrint = false;
  };

  NameCatalogue(Policy policy, QWidget* parent);

 protected:
  void start() override;

 private:
  void nameChosen();
  void print();

  Policy policy_;
  QComboBox* names_;
  CatalogueList list_;
  QPushButton* print_;
  std::vector<CatalogueEntry> entries_;
};

}  // namespace reference
