#pragma once

#include "reference/name_catalogue.h"

namespace reference {

// The second "Catalogue": photo pages of every part of one name, priced at the net purchase
// price of the newest lot plus 20 %, with the working windows' background picture where a
// part has no photo (layout "Cata"). No menu opens it. Writes no data table.
class CatatofWindow : public NameCatalogue {
 public:
  explicit CatatofWindow(QWidget* parent = nullptr);
};

}  // namespace reference
