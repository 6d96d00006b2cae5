#pragma once

#include "shell/window_registry.h"

// Where every window of the application is registered under its window name, one function
// per subsystem. A new window is added to its subsystem's function; a new subsystem gets a
// file of its own here and one line in registerAllWindows().
namespace app {

// The main windows "parent" and "parentc" (shown maximised, left open for the rest of the
// run), the search chooser "rech", the user accounts, the audit journal and the data reset.
void registerShellWindows(shell::WindowRegistry& registry);
// The master-data windows, the photo catalogues, the barcode labels and the older parts window.
void registerReferenceWindows(shell::WindowRegistry& registry);
// The purchase window and the windows of purchasing and stock.
void registerPurchasingWindows(shell::WindowRegistry& registry);
// The treasury windows: fund entry, transfer, expenses, bank fees, bank loans and their
// instalments, the cash-book and expense views, credit payments, cheque settlement, the credit
// and cheque lists, the opening credits and cheques, staff presence, absence and pay, the
// monthly VAT and the balance sheet.
void registerTreasuryWindows(shell::WindowRegistry& registry);

// The sale, voucher and cancellation windows.
void registerSalesWindows(shell::WindowRegistry& registry);
// The validations and invoices of vouchers (invoicing/).
void registerInvoicingWindows(shell::WindowRegistry& registry);

// Every subsystem's windows.
void registerAllWindows(shell::WindowRegistry& registry);

}  // namespace app
