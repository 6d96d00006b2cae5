/*
 * Registers the sales windows, which by their descriptions follow two routes. An invoice made at
 * once goes through vnt or vntrpr and is later cancelled by ann_vnt or changed by ret_vnt. A
 * seller's voucher goes through compt or bon, is changed by ret_bon, and for a counter sale is
 * settled afterwards by one of the invoicing windows.
 */
#include "app/windows.h"

#include "sales/ann_vnt.h"
#include "sales/bon.h"
#include "sales/compt.h"
#include "sales/ret_bon.h"
#include "sales/ret_vnt.h"
#include "sales/vnt.h"

namespace app {

// Titles do not identify a window here: ret_vnt and ret_bon are both called Retour_Pièces_Vente,
// one working on a stored sale and the other on a voucher.
void registerSalesWindows(shell::WindowRegistry& registry) {
  using shell::modalWindow;
  registry.add(QStringLiteral("vnt"),
               modalWindow<sales::VntDirectWindow>(
                   QStringLiteral("Vente"),
                   QStringLiteral("Direct sale invoice from a chosen depot: client, lines, fees "
                                  "and payment in cash, cheque and credit; prints the invoice")));
  // Declared in the same header as the plain direct sale, so the path is passed explicitly.
  registry.add(QStringLiteral("vntrpr"),
               modalWindow<sales::VntRprWindow>(
                   QStringLiteral("Vente_Représentant"),
                   QStringLiteral("Direct sale invoice made through a representative, who is "
                                  "credited with his commission"),
                   QStringLiteral("sales/vnt.h")));
  registry.add(QStringLiteral("ann_vnt"),
               modalWindow<sales::AnnVntWindow>(
                   QStringLiteral("Annulation_Vente"),
                   QStringLiteral("Cancels a whole sale: stock back to its depot, its cash, "
                                  "cheque and credit answered")));
  // Takes the stock from the seller's own depot, where vnt lets the user choose one; the dptvnt
  // window changes which depot that is.
  registry.add(QStringLiteral("compt"),
               modalWindow<sales::ComptWindow>(
                   QStringLiteral("Comptoire"),
                   QStringLiteral("Seller's counter sale: a voucher from the seller's depot, "
                                  "settled later by a validation or an invoice")));
  registry.add(QStringLiteral("bon"),
               modalWindow<sales::BonWindow>(
                   QStringLiteral("Bon_Crédit"),
                   QStringLiteral("Seller's voucher for a registered client taking parts on "
                                  "account, with the client's order number")));
  // Only the difference between parts returned and parts taken is settled, so an exchange of equal
  // value moves stock and no money.
  registry.add(QStringLiteral("ret_vnt"),
               modalWindow<sales::RetVntWindow>(
                   QStringLiteral("Retour_Pièces_Vente"),
                   QStringLiteral("Sale return: parts given back and parts taken in exchange on "
                                  "a stored sale, the difference settled in cash or on credit")));
  registry.add(QStringLiteral("ret_bon"),
               modalWindow<sales::RetBonWindow>(
                   QStringLiteral("Retour_Pièces_Vente"),
                   QStringLiteral("Seller's voucher return and exchange: the voucher's lines and "
                                  "total change, the stock moves in the seller's depot")));
}

}  // namespace app
