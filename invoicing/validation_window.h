#pragma once

#include <optional>
#include <vector>

#include "invoicing/voucher_sale.h"
#include "ui/window.h"

class QGridLayout;
class QPushButton;

namespace documents {
class DocumentFrame;
}  // namespace documents

namespace ui {
class FieldChain;
}  // namespace ui

namespace invoicing {

class LineGrid;

// The validations: the document frame on the lines taken from pending vouchers (the line
// list, "Total Facture" with "FIN", no fees, the whole total in cash on a cash account), and
// "Valider" storing one cash sale with storeVoucherSale(). The vouchers loaded last are
// exactly those the sale takes and marks. A validation adds what it chooses the vouchers by
// above the line list (`top()`), may add a row between "FIN" and "Montant" (`middleRow()`),
// and says its question, its cash-book label and its commission.
class ValidationWindow : public ui::Window {
 protected:
  // `autre`: whether the window offers "Autre Facture", which starts a new choice.
  ValidationWindow(const QString& name, const QString& caption, bool autre, QWidget* parent);

  // Where the choice of the vouchers goes, above the line list.
  QGridLayout* top() const { return top_; }
  // The row of the grid below the line list between "FIN" and "Montant".
  QGridLayout* bottom() const { return bottom_; }
  static constexpr int middleRow() { return 1; }

  // Loads the lines of these vouchers (in their order) and shows them with their total; "FIN"
  // is enabled when there is at least one voucher, and the account and "Valider" withdrawn.
  // True when there is one.
  bool load(std::vector<store::bon> vouchers);
  // Offers the cash accounts and sets "Montant" to the total; nothing when there is none.
  void offerAccounts();
  // Clears the window and its choice; writes nothing. Ends the entry.
  void annuler();

  // "Autre Facture" after the window is cleared: opens the choice.
  virtual void startChoice() {}
  // The window's own clearing, run by annuler().
  virtual void clearChoice() {}
  // "FIN", after it has disabled itself: offers the accounts unless a validation asks more.
  virtual void afterFin() { offerAccounts(); }
  // The confirmation asked by "Valider".
  virtual QString question() const = 0;
  // The label of the cash-book row of sale n.
  virtual QString cashLabel(qint64 n) const = 0;
  // The commission the sale credits, if any; nothing refuses the store.
  virtual std::optional<Commission> commission() const { return std::nullopt; }
  // The representative chosen, whom the store finds again by name; none when not asked.
  virtual std::optional<QString> representativeName() const { return std::nullopt; }

  const std::vector<store::bon>& vouchers() const { return vouchers_; }
  store::Decimal total() const;

  ui::FieldChain* chain_;
  documents::DocumentFrame* frame_;
  QPushButton* autre_ = nullptr;
  QPushButton* fin_;
  QPushButton* valider_ = nullptr;  // made after the payment block, which tells it first
  QPushButton* annuler_;

 private:
  void build(bool autre);
  void fin();
  void valider();

  QGridLayout* top_ = nullptr;
  QGridLayout* bottom_ = nullptr;  // the frame's totals
  LineGrid* grid_ = nullptr;
  std::vector<store::bon> vouchers_;  // as the last load found them
  std::vector<InvoiceLine> lines_;
};

}  // namespace invoicing
