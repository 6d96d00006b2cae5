#pragma once

#include <QWidget>

#include "purchasing/part_details.h"
#include "store/tables.h"

class QLineEdit;

namespace ui {
class PictureFrame;
}

namespace purchasing {

// The read-only boxes of the part look-ups: the part's first text (its name "Pièce" or its
// reference "REF"), "MARQUE", "VEHICULE", "MODEL", "CONSOMMATION", the total stock "QUNTITE
// DISPONIBLE", the price "PRIX UNITAIRE" and the "PHOTO" frame, which shows the window
// background until the first part.
class PartDetailsView : public QWidget {
 public:
  enum class FirstBox { Name, Reference };
  PartDetailsView(FirstBox first, QWidget* parent);

  // Shows the part's trimmed texts, its stock, price and photo (an unreadable photo file leaves
  // the frame empty).
  void show(const store::pce& part, const PartDetails& details);
  // Empties the five texts and the photo; stock and price stay.
  void clearTexts();

 private:
  FirstBox firstKind_;
  QLineEdit* first_;
  QLineEdit* brand_;
  QLineEdit* series_;
  QLineEdit* model_;
  QLineEdit* fuel_;
  QLineEdit* stock_;
  QLineEdit* price_;
  ui::PictureFrame* photo_;
};

}  // namespace purchasing
