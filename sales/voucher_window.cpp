/*
 * Links the lines window to the voucher store and its print. The derived window supplies the
 * header through voucher(); storeLines() adds the lines, stores the whole and prints only if it
 * was accepted.
 */
#include "sales/voucher_window.h"

#include <QPushButton>

#include "sales/sale_window_parts.h"
#include "sales/voucher_print.h"
#include "shell/amount_in_words.h"
#include "ui/environment.h"

namespace sales {

void VoucherWindow::start() {
  shell::clearChaine();
  startButton()->setFocus();
}

store::Verdict VoucherWindow::storeLines() {
  VoucherEntry entry = voucher();
  // The explicit this-> is needed because the local variable hides the member function of the same
  // name.
  const documents::DocumentLines& lines = this->lines()->lines();
  for (const auto& l : lines.rows()) entry.lines.push_back({l.cd_pce, l.qte, l.pu, l.rem});
  const VoucherOutcome outcome = storeVoucher(ui::data(), entry);
  if (outcome.refusal) return outcome.refusal;
  VoucherPrint print;
  print.voucher = outcome.header;
  print.lines = printedLines(lines);
  print.clientName = entry.clientName;
  print.depotName = entry.depotName;
  print.representativeName = entry.representativeName;
  // Printed once the write is done: no folder lock is held while the preview is open.
  printVoucher(ui::data(), print, this);
  return std::nullopt;
}

}  // namespace sales
