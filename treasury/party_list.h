#pragma once

#include <optional>
#include <vector>

#include "treasury/parties.h"

class QComboBox;

namespace treasury {

// A pick list of clients or suppliers: the names in table order (no supplier placeholder),
// each entry standing for its own row, so two parties of one name are told apart.
class PartyList {
 public:
  PartyList(QComboBox* list, Party party) : list_(list), party_(party) {}

  // Fills the list from the party table, nothing chosen (a fill by the program).
  void fill();
  void clear();
  // The row of the entry chosen, nothing when none is.
  std::optional<PartyRow> chosen() const;
  Party party() const { return party_; }

 private:
  QComboBox* list_;
  Party party_;
  std::vector<PartyRow> rows_;
};

// The two parties' words where the twin windows differ.
inline bool isClient(Party party) { return party == Party::Client; }

}  // namespace treasury
