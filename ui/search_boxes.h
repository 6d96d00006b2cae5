#pragma once

#include <utility>
#include <vector>

class QWidget;

namespace ui {

// The search boxes of a list window (text boxes and drop-down lists), one kind of search at a
// time: "Rechercher" opens them all, a search keeps only its own box.
class SearchBoxes {
 public:
  explicit SearchBoxes(std::vector<QWidget*> boxes = {}) : boxes_(std::move(boxes)) {}

  // Every box emptied and enabled.
  void openAll() const;
  // Every box but `kept` emptied and disabled; every box when `kept` is null.
  void keepOnly(const QWidget* kept) const;

 private:
  std::vector<QWidget*> boxes_;
};

}  // namespace ui
