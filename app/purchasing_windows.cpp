/*
 * Registers the purchasing and stock windows, each under a short name with its class, title and
 * description. By their descriptions they fall into three kinds: supplier documents (ach, ann_ach,
 * ret_ach, listbl, bcmd), stock changes made without a supplier (interdpt, indis, rep), and
 * look-ups or prints (rechpce, rechpcenom, stock, stocktot, reserve, stockf, facture, pcefact).
 * The function only fills the registry it is given and keeps no state of its own.
 */
#include "app/windows.h"

#include "purchasing/ach.h"
#include "purchasing/ann_ach.h"
#include "purchasing/bcmd.h"
#include "purchasing/depot_stock.h"
#include "purchasing/facture.h"
#include "purchasing/indis.h"
#include "purchasing/interdpt.h"
#include "purchasing/listbl.h"
#include "purchasing/pcefact.h"
#include "purchasing/rechpce.h"
#include "purchasing/rechpcenom.h"
#include "purchasing/rep.h"
#include "purchasing/reserve.h"
#include "purchasing/ret_ach.h"
#include "purchasing/stockf.h"
#include "purchasing/stocktot.h"

namespace app {

// The window name is what tells entries apart, since titles may repeat: rechpce and rechpcenom are
// both titled Rechercher_pièces. Code that needs one particular window has to go by the name.
void registerPurchasingWindows(shell::WindowRegistry& registry) {
  using shell::modalWindow;
  // A purchase stored here is what ann_ach cancels, ret_ach corrects and facture lists, so a
  // change to the stored form of a purchase has to be followed through those windows too.
  registry.add(QStringLiteral("ach"),
               modalWindow<purchasing::AchWindow>(
                   QStringLiteral("Achat"),
                   QStringLiteral("Purchase: a supplier's invoice or delivery note, its lines, "
                                  "fees and payment")));
  registry.add(
      QStringLiteral("rechpce"),
      modalWindow<purchasing::RechpceWindow>(
          QStringLiteral("Rechercher_pièces"),
          QStringLiteral("Look-up of a part by reference or barcode: stock, price, photo")));
  registry.add(QStringLiteral("rechpcenom"),
               modalWindow<purchasing::RechpcenomWindow>(
                   QStringLiteral("Rechercher_pièces"),
                   QStringLiteral("Look-up of the parts of one name: stock, price, photo")));
  // The class is declared in depot_stock.h and not in a stock.h, hence the third argument. Entries
  // without one have a header named after the window name, such as stocktot and stocktot.h.
  registry.add(QStringLiteral("stock"),
               modalWindow<purchasing::StockWindow>(
                   QStringLiteral("Stock_Par_Dépôt"),
                   QStringLiteral("Print of the lots of one depot holding stock"),
                   QStringLiteral("purchasing/depot_stock.h")));
  registry.add(QStringLiteral("stocktot"),
               modalWindow<purchasing::StocktotWindow>(
                   QStringLiteral("Stock_Total"),
                   QStringLiteral("Print of the lots of every depot holding stock")));
  // Compares a part's stock summed over the depots with its minimum, so a part that has run out in
  // one depot is not listed while the others hold enough.
  registry.add(QStringLiteral("reserve"),
               modalWindow<purchasing::ReserveWindow>(
                   QStringLiteral("Réserve"),
                   QStringLiteral("Print of the parts whose total stock is below their minimum")));
  registry.add(
      QStringLiteral("stockf"),
      modalWindow<purchasing::StockfWindow>(
          QStringLiteral("Stock_Par_Photo"),
          QStringLiteral("Photo pages of the parts of one name, at their purchase price")));
  // Stock only changes place here: what leaves the lots of one depot enters another. Contrast
  // indis, which takes quantities out of the lots and counts them apart.
  registry.add(QStringLiteral("interdpt"),
               modalWindow<purchasing::InterdptWindow>(
                   QStringLiteral("Alimentation_Dépôt"),
                   QStringLiteral("Depot transfer: stock moved lot by lot from one depot to "
                                  "another under a responsible employee")));
  registry.add(QStringLiteral("indis"),
               modalWindow<purchasing::IndisWindow>(
                   QStringLiteral("Indisponibles"),
                   QStringLiteral("Unavailable stock: quantities taken out of a depot's lots and "
                                  "counted as unavailable")));
  // Sets a quantity and prices for one part in one depot, with no purchase document behind the
  // figures.
  registry.add(QStringLiteral("rep"),
               modalWindow<purchasing::RepWindow>(
                   QStringLiteral("Report_stock"),
                   QStringLiteral("Stock carry-forward: sets a part's quantity and prices in one "
                                  "depot")));
  // Undoes a whole purchase including its payment side, while ret_ach changes some of its parts
  // and settles only the difference.
  registry.add(QStringLiteral("ann_ach"),
               modalWindow<purchasing::AnnAchWindow>(
                   QStringLiteral("Annulation_Achat"),
                   QStringLiteral("Purchase cancellation: a stored purchase undone, its stock, "
                                  "advance, cheque and credit with it")));
  registry.add(QStringLiteral("ret_ach"),
               modalWindow<purchasing::RetAchWindow>(
                   QStringLiteral("Retour_Pièces_Achat"),
                   QStringLiteral("Purchase return: parts of a stored purchase given back or "
                                  "added, the difference settled in cash or on credit")));
  // Second half of a purchase that came in on a delivery note: ach accepts such a note in place of
  // an invoice, and the invoice is recorded here when it arrives.
  registry.add(QStringLiteral("listbl"),
               modalWindow<purchasing::ListblWindow>(
                   QStringLiteral("Facture non parvenus"),
                   QStringLiteral("Delivery notes awaiting their supplier's invoice, and the "
                                  "recording of that invoice")));
  registry.add(QStringLiteral("facture"),
               modalWindow<purchasing::FactureWindow>(
                   QStringLiteral("Factures d'achat"),
                   QStringLiteral("Purchase list: purchases found by number, supplier, date or "
                                  "part, reprinted with the picture of their document")));
  registry.add(QStringLiteral("pcefact"),
               modalWindow<purchasing::PcefactWindow>(
                   QStringLiteral("Recherche_pièce"),
                   QStringLiteral("Part statistics: bought, sold and in stock, the part's "
                                  "purchases and their reprint")));
  registry.add(QStringLiteral("bcmd"),
               modalWindow<purchasing::BcmdWindow>(
                   QStringLiteral("Bon de commande"),
                   QStringLiteral("Purchase orders to a supplier, stored line by line and "
                                  "printed")));
}

}  // namespace app
