#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QComboBox>

#include "treasury/parties.h"

namespace treasury {

// A pick list of rows shown by their names (clients, suppliers, employees, representatives):
// each entry stands for its own row, so two rows of one name are told apart.
template <class Row>
class PickList {
 public:
  explicit PickList(QComboBox* list) : list_(list) {}

  // Shows the rows' names in their order, nothing chosen (a fill by the program).
  void fill(std::vector<Row> rows) {
    rows_ = std::move(rows);
    list_->clear();
    for (const Row& row : rows_) list_->addItem(row.name.trimmed());
    list_->setCurrentIndex(-1);
  }
  void clear() {
    rows_.clear();
    list_->clear();
  }
  // The row of the entry chosen, nothing when none is.
  std::optional<Row> chosen() const {
    const int index = list_->currentIndex();
    if (index < 0 || index >= static_cast<int>(rows_.size())) return std::nullopt;
    return rows_[static_cast<std::size_t>(index)];
  }

 private:
  QComboBox* list_;
  std::vector<Row> rows_;
};

using PartyList = PickList<PartyRow>;

inline bool isClient(Party party) { return party == Party::Client; }

}  // namespace treasury
