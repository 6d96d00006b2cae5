/*
 * Fills the registry with the voucher and invoicing windows, each entry tying a short window name
 * to a window class, a French title and an English description. Going by those descriptions, a
 * voucher is entered first and settled later: truck and representative vouchers start in boncam
 * and bonrpr, then end either in a validation (valcam, valrpr) or in an invoice (factcam,
 * factrpr). Counter vouchers are entered under compt, among the sales windows, and are only
 * settled here, for example by factjour or factcompt.
 */
#include "app/windows.h"

#include "invoicing/boncam.h"
#include "invoicing/bonrpr.h"
#include "invoicing/customer_invoice.h"
#include "invoicing/factcln.h"
#include "invoicing/factcompt.h"
#include "invoicing/factjour.h"
#include "invoicing/facturev.h"
#include "invoicing/om.h"
#include "invoicing/valcam.h"
#include "invoicing/valrpr.h"

namespace app {

// A new window takes two edits here: the include that declares its class, and the add call. When
// the header is not named after the window name, its path goes in as a third argument, as for
// factcam.
void registerInvoicingWindows(shell::WindowRegistry& registry) {
  using shell::modalWindow;
  // Takes the pending counter vouchers of a day together into one sale, where factcompt invoices a
  // single voucher.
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
  // A voucher entered here stays pending until valcam or factcam settles it, so a change to what a
  // truck voucher holds concerns all three windows.
  registry.add(QStringLiteral("boncam"),
               modalWindow<invoicing::BoncamWindow>(
                   QStringLiteral("Bon_Camion"),
                   QStringLiteral("Truck voucher: parts sold from a truck's stock, settled later "
                                  "by the truck validation or an invoice")));
  // The kind of depot decides between the two voucher windows: stock leaving a truck goes through
  // boncam, stock leaving another depot through this one.
  registry.add(QStringLiteral("bonrpr"),
               modalWindow<invoicing::BonrprWindow>(
                   QStringLiteral("Bon_Représentant"),
                   QStringLiteral("Representative voucher: parts leaving a depot other than a "
                                  "truck with a representative, settled later")));
  registry.add(QStringLiteral("valcam"),
               modalWindow<invoicing::ValcamWindow>(
                   QStringLiteral("Valider vente camion"),
                   QStringLiteral("Truck validation: every pending truck voucher becomes one "
                                  "cash sale on a cash account")));
  // Both ways of settling a representative voucher, this one and factrpr, carry his commission;
  // the truck pair mentions none.
  registry.add(QStringLiteral("valrpr"),
               modalWindow<invoicing::ValrprWindow>(
                   QStringLiteral("Valider vente représentant"),
                   QStringLiteral("Representative validation: his pending vouchers become one "
                                  "cash sale, with his commission")));
  registry.add(QStringLiteral("om"),
               modalWindow<invoicing::OmWindow>(
                   QStringLiteral("Départ_Camion"),
                   QStringLiteral("Truck departure sheet: the lots a truck holds and the "
                                  "employee in charge, printed")));
  // No header is called factcam.h, so the entry names the one that declares the class; factrpr
  // below shares it.
  registry.add(QStringLiteral("factcam"),
               modalWindow<invoicing::FactcamWindow>(
                   QStringLiteral("Facture_Camion"),
                   QStringLiteral("Invoice of one pending truck voucher for a registered client "
                                  "or a typed name; prints the invoice"),
                   QStringLiteral("invoicing/customer_invoice.h")));
  registry.add(QStringLiteral("factrpr"),
               modalWindow<invoicing::FactrprWindow>(
                   QStringLiteral("Facture_Représentant"),
                   QStringLiteral("Invoice of one pending representative voucher, crediting him "
                                  "a commission on its total; prints the invoice"),
                   QStringLiteral("invoicing/customer_invoice.h")));
  registry.add(QStringLiteral("facturev"),
               modalWindow<invoicing::FacturevWindow>(
                   QStringLiteral("Factures de vente"),
                   QStringLiteral("The stored sales, searched by number, client, date or part "
                                  "code; reprints one of them")));
}

}  // namespace app
