#pragma once

#include "documents/lines_window.h"
#include "sales/voucher_store.h"

// The seller's and the mobile vouchers' window shape (`compt`, `bon`, `boncam`, `bonrpr`): the
// lines window whose "Valider" stores the line table's lines as one voucher with storeVoucher()
// and, once the write is done, prints it.
namespace sales {

class VoucherWindow : public documents::LinesWindow {
 protected:
  using documents::LinesWindow::LinesWindow;

  // The amount in words is emptied, the start button takes the focus.
  void start() override;

 private:
  // The voucher as the header gives it: its kind and party (the lines are added).
  virtual VoucherEntry voucher() const = 0;

  store::Verdict storeLines() final;
};

}  // namespace sales
