/*
 * Fills a combo box with party names and keeps the matching rows in the same order, so the current
 * index leads back to the exact row even when two names are equal.
 */
#include "treasury/party_list.h"

#include <QComboBox>

#include "ui/environment.h"

namespace treasury {

void PartyList::fill() {
  rows_ = partyRows(ui::data(), party_);
  list_->clear();
  for (const PartyRow& row : rows_) list_->addItem(row.name.trimmed());
  list_->setCurrentIndex(-1);
}

void PartyList::clear() {
  rows_.clear();
  list_->clear();
}

std::optional<PartyRow> PartyList::chosen() const {
  const int index = list_->currentIndex();
  if (index < 0 || index >= static_cast<int>(rows_.size())) return std::nullopt;
  return rows_[static_cast<std::size_t>(index)];
}

}  // namespace treasury
