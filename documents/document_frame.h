#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "documents/difference_block.h"
#include "documents/line_entry.h"
#include "documents/payment.h"
#include "documents/payment_block.h"
#include "documents/return_lines.h"
#include "store/decimal.h"
#include "store/payment_posting.h"

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace ui {
class FieldChain;
class Window;
}  // namespace ui

// The body every document window with lines and a payment shares: the line entry, the total
// and fees boxes, and the payment block, chained one after the other. A window places it
// under its own header, gives its policies and names, opens it once its header is complete
// (open()), and stores with its own storing function when `ready` enables its "Valider".
//
// The chain: a line added or removed shows the new total and withdraws the payment (and so
// "Valider"); "FIN" enables the fees box; leaving the fees box shows lines + fees as the total
// (however often it is left) and opens the payment on it; the payment's last step tells
// `ready`.
//
// The lines are typed in the line entry, or taken from vouchers (`takenLines`): then the window
// lists the vouchers and their lines itself and tells linesTaken() the total of what it took;
// the frame's "FIN", beside the total, is the window's to wire, and openFees() opens the fees.
// Leaving the fees of taken lines starts the payment afresh, from an empty cash box.
//
// A stored document being changed has neither fees nor payment: its lines are ReturnLines (the
// document's lines beside the window's header, the parts given back and added) and its
// difference is settled by a DifferenceBlock; a document that moves no money (a voucher) has
// no settlement, and `ready` opens once a row was added.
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
  QString totalLabel = QStringLiteral("Total Facture ........");
  // A fees box under the total. Without it openFees() opens the payment on the lines' total
  // straight away.
  bool fees = true;
  // Lines taken from vouchers instead of typed: builds the window's lists of the vouchers and
  // their lines, in the place of the line entry (above the total, first in the order of
  // entry).
  std::function<QWidget*(QWidget* parent)> takenLines;
  // The window's own boxes between the total and the fees, on row 1 of the totals grid
  // (columns 0 to 2), made in the order of entry.
  std::function<void(QGridLayout* totals)> beforeFees;
};

struct StoredDocumentSetup {
  ReturnLinesSetup lines;
  // The window's header (made without a parent): placed beside the document's lines.
  QWidget* header = nullptr;
  store::MoneyDirection direction = store::MoneyDirection::In;
  // The settlement of the difference; none: no money moves.
  std::optional<DifferenceNames> settlement;
  // The party's credit check of the credit route.
  std::function<store::Verdict()> creditCheck;
};

class DocumentFrame : public QWidget {
 public:
  // `ready` is told whether the window's storing button may be enabled.
  DocumentFrame(DocumentSetup setup, ui::FieldChain& chain, std::function<void(bool)> ready,
                QWidget* parent = nullptr);
  // A stored document changed: the window is the one the frame's steps run under.
  DocumentFrame(StoredDocumentSetup setup, ui::Window& window, ui::FieldChain& chain,
                std::function<void(bool)> ready, QWidget* parent = nullptr);
  ~DocumentFrame() override;

  // "Annuler": every box emptied and disabled, the grid idle. With taken lines the total and
  // the fees show 0 and "FIN" is disabled; a stored document's lists are emptied.
  void reset();

  // A stored document only: the document chosen, its total and lines; both lists empty, the
  // settlement open.
  void showDocument(const store::Decimal& total, std::vector<StoredDocumentLine> lines);
  const ReturnLines& storedLines() const { return *stored_; }
  // How the difference is settled (nothing on a document that moves no money).
  DifferenceSettlement settlement() const;

  // What follows, documents with a payment only.
  // The header is complete: an empty line table, the entry mode enabled. Typed lines only.
  void open();

  // Taken lines: the lines are now worth `total`; shows it, withdraws the payment and enables
  // "FIN" when `finish` says so.
  void linesTaken(const store::Decimal& total, bool finish);
  // Enables the fees box and moves to it (the typed lines' "FIN" does it too); without a fees
  // box, opens the payment on the lines' total.
  void openFees();
  // Taken lines: "FIN", beside the total, for the window to wire.
  QPushButton* finButton() const { return fin_; }

  // Typed lines only: the line entry and its lines (taken lines are the window's).
  LineEntry* lineEntry() const { return lines_; }
  const DocumentLines& lines() const { return lines_->lines(); }
  // The column under the payment, for the window's own controls (its buttons, a picture).
  QVBoxLayout* side() const { return side_; }
  // The column under the lines, for a panel that takes the place of the lines' grid.
  QVBoxLayout* underLines() const { return underLines_; }
  // 0 without a fees box.
  store::Decimal fees() const;
  Payment payment() const { return payment_->payment(); }

 private:
  void showTotal(const store::Decimal& total);
  store::Decimal linesTotal() const;
  // The payment opened afresh on lines + fees.
  void settle();

  DocumentSetup setup_;
  ReturnLines* stored_ = nullptr;  // a stored document changed
  std::unique_ptr<DifferenceBlock> difference_;
  std::function<void(bool)> ready_;
  LineEntry* lines_ = nullptr;  // typed lines
  QPushButton* fin_ = nullptr;  // taken lines
  store::Decimal takenTotal_;   // taken lines
  QLineEdit* total_ = nullptr;
  QLineEdit* fees_ = nullptr;  // none when the setup asks no fees
  PaymentBlock* payment_ = nullptr;
  QVBoxLayout* side_ = nullptr;
  QVBoxLayout* underLines_ = nullptr;
};

}  // namespace documents
