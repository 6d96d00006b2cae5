#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "documents/line_entry.h"
#include "store/decimal.h"

class QHBoxLayout;
class QLineEdit;

namespace ui {
class FieldChain;
}

// The body of a document window with lines and no payment (the vouchers, the stock moves, the
// purchase orders): the line entry and, under it when the document has one, its total box,
// shown again after each line written or removed.
namespace documents {

struct TotalBox {
  const char* name = "mont_bon";                             // the box's name
  QString label = QStringLiteral("Total Facture ........");  // before the box; "DHS" after it
  // What the box shows; empty: the sum of the lines (DocumentLines::total).
  std::function<store::Decimal()> value;
};

class LinesFrame : public QWidget {
 public:
  // Without `total`, the line entry alone.
  LinesFrame(LinePolicies policies, std::optional<TotalBox> total, ui::FieldChain& chain,
             QWidget* parent = nullptr);

  LineEntry* entry() const { return entry_; }
  const DocumentLines& lines() const { return entry_->lines(); }
  // The total's row, for the window's own controls after "DHS"; null without a total.
  QHBoxLayout* totalRow() const { return totalRow_; }
  QLineEdit* totalBox() const { return totalBox_; }

  // The header is complete: an empty line table, the entry mode enabled (LineEntry::open).
  void open() { entry_->open(); }
  // Every box of the entry emptied and disabled, the total box emptied.
  void reset();
  // Shows the total as it stands now.
  void showTotal();

  // Told after a line was added or removed, once the total shows it.
  std::function<void()> onLinesChanged;

 private:
  LineEntry* entry_;
  std::optional<TotalBox> total_;
  QHBoxLayout* totalRow_ = nullptr;
  QLineEdit* totalBox_ = nullptr;
};

}  // namespace documents
