/*
 * Registers the windows for the records that other windows build on, such as parts, depots,
 * accounts, clients, suppliers and staff, together with the catalogue and label prints made from
 * the parts. Each add call pairs a window name with a class and its two texts, and the name is the
 * part that must be distinct. The last two entries are reached through the registry alone.
 */
#include "app/windows.h"

#include "reference/art.h"
#include "reference/art1.h"
#include "reference/bar.h"
#include "reference/cata.h"
#include "reference/catatof.h"
#include "reference/cln.h"
#include "reference/cpt.h"
#include "reference/dpt.h"
#include "reference/emp.h"
#include "reference/frn.h"
#include "reference/immo.h"
#include "reference/rpr.h"

namespace app {

// The using directive for the reference namespace is kept inside the function, so the class names
// can be written short here without spilling into the rest of the app namespace. No entry passes a
// header path, because each window name matches its header: art and art.h, dpt and dpt.h.
void registerReferenceWindows(shell::WindowRegistry& registry) {
  using shell::modalWindow;
  using namespace reference;
  registry.add(
      QStringLiteral("art"),
      modalWindow<ArtWindow>(QStringLiteral("Pièces"),
                             QStringLiteral("Parts master: codes, names, vehicles, photos")));
  // Trucks are depots like any other in this list, which is why the truck vouchers and the
  // departure sheet can work on a truck's own stock.
  registry.add(QStringLiteral("dpt"),
               modalWindow<DptWindow>(QStringLiteral("Dépôts"),
                                      QStringLiteral("Depots: the shop's stores and trucks")));
  registry.add(
      QStringLiteral("cpt"),
      modalWindow<CptWindow>(QStringLiteral("Comptes"), QStringLiteral("Cash and bank accounts")));
  registry.add(QStringLiteral("cln"), modalWindow<ClnWindow>(QStringLiteral("Clients"),
                                                             QStringLiteral("Registered clients")));
  registry.add(QStringLiteral("frn"),
               modalWindow<FrnWindow>(QStringLiteral("Fournisseurs"), QStringLiteral("Suppliers")));
  registry.add(QStringLiteral("emp"),
               modalWindow<EmpWindow>(QStringLiteral("Employés"),
                                      QStringLiteral("Employees and their monthly salary")));
  registry.add(
      QStringLiteral("rpr"),
      modalWindow<RprWindow>(QStringLiteral("Représentants"),
                             QStringLiteral("Sales representatives and their monthly pay")));
  registry.add(
      QStringLiteral("immo"),
      modalWindow<ImmoWindow>(QStringLiteral("Immobilisation"),
                              QStringLiteral("Fixed assets and their value, with a print")));
  // Shares its title with catatof below, but parts are chosen by reference and shown at the sale
  // price, while catatof takes one part name and prices at cost plus 20 %.
  registry.add(
      QStringLiteral("cata"),
      modalWindow<CataWindow>(
          QStringLiteral("Catalogue"),
          QStringLiteral("Photo catalogue of parts chosen by reference, at the sale price")));
  registry.add(QStringLiteral("bar"),
               modalWindow<BarWindow>(QStringLiteral("Code Barre"),
                                      QStringLiteral("Sheet of EAN-13 barcode labels of a part")));
  // No menu opens these; the registry can.
  registry.add(QStringLiteral("catatof"),
               modalWindow<CatatofWindow>(
                   QStringLiteral("Catalogue"),
                   QStringLiteral("Photo catalogue of the parts of one name, at cost plus 20 %")));
  // Has the same title as art, so only the window name separates the two parts windows.
  registry.add(QStringLiteral("art1"),
               modalWindow<Art1Window>(
                   QStringLiteral("Pièces"),
                   QStringLiteral("Older parts window: categories, brands and types cascaded")));
}

}  // namespace app
