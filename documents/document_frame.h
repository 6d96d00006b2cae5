#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "documents/line_entry.h"
#include "documents/payment.h"
#include "documents/payment_block.h"
#include "store/decimal.h"
#include "store/payment_posting.h"

class QLineEdit;
class QVBoxLayout;

namespace ui {
class FieldChain;
}

// The body every document window with lines and a payment shares: the line entry, the total
// and fees boxes, and the payment block, chained one after the other. A window places it
// under its own header, gives its policies and names, opens it once its header is complete
// (open()), and stores with its own storing function when `ready` enables its "Valider".
//
// The chain: a line added or removed shows the new total and withdraws the payment (and so
// "Valider"); "FIN" enables the fees box; leaving the fees box shows lines + fees as the total
// (however often it is left) and opens the payment on it; the payment's last step tells
// `ready`.
namespace documents {

struct DocumentSetup {
  LinePolicies lines;
  store::MoneyDirection direction = store::MoneyDirection::In;
  QString totalBox;  // "mont_acht", "mont_vnt"
  QString feesBox;   // "frs_acht", "frs_vnt"
  PaymentNames payment;
  PaymentRules paymentRules;
  // How the payment may split the total, asked each time the fees box is left.
  std::function<PaymentBlock::Split()> split;
};

class DocumentFrame : public QWidget {
 public:
  // `ready` is told whether the window's storing button may be enabled.
  DocumentFrame(DocumentSetup setup, ui::FieldChain& chain, std::function<void(bool)> ready,
                QWidget* parent = nullptr);

  // The header is complete: an empty line table, the entry mode enabled.
  void open();
  // "Annuler": every box emptied and disabled, the grid idle.
  void reset();

  LineEntry* lineEntry() const { return lines_; }
  // The column under the payment, for the window's own controls (its buttons, a picture).
  QVBoxLayout* side() const { return side_; }
  // The column under the lines, for a panel that takes the place of the lines' grid.
  QVBoxLayout* underLines() const { return underLines_; }
  const DocumentLines& lines() const { return lines_->lines(); }
  store::Decimal fees() const;
  Payment payment() const { return payment_->payment(); }

 private:
  void showTotal(const store::Decimal& total);
  void feesLeft();

  DocumentSetup setup_;
  LineEntry* lines_;
  QLineEdit* total_;
  QLineEdit* fees_;
  PaymentBlock* payment_;
  QVBoxLayout* side_;
  QVBoxLayout* underLines_;
};

}  // namespace documents
