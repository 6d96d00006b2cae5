#include "app/windows.h"

#include "invoicing/factcln.h"
#include "invoicing/factcompt.h"
#include "invoicing/factjour.h"

namespace app {

void registerInvoicingWindows(shell::WindowRegistry& registry) {
  using shell::modalWindow;
  registry.add(QStringLiteral("factjour"),
               modalWindow<invoicing::FactjourWindow>(
                   QStringLiteral("Facture_Jour"),
                   QStringLiteral("Day validation: the pending counter vouchers of a day become "
                                  "one cash sale on a cash account")));
  registry.add(QStringLiteral("factcln"),
               modalWindow<invoicing::FactclnWindow>(
                   QStringLiteral("Facture_Client"),
                   QStringLiteral("Invoice of a registered client's pending vouchers, with fees "
                                  "and payment in cash, cheque and credit; prints the invoice")));
  registry.add(QStringLiteral("factcompt"),
               modalWindow<invoicing::FactcomptWindow>(
                   QStringLiteral("Facture_Comptoire"),
                   QStringLiteral("Invoice of one counter voucher whose customer asked for one, "
                                  "paid in cash; prints the invoice")));
}

}  // namespace app
