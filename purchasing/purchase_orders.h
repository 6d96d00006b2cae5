#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/refusal.h"
#include "store/tables.h"

// Purchase orders: a header per order in `nbcmd`, its lines in `bcmd`. Each line is stored the
// moment it is added, with the header's total rewritten in the same write. No stock, no money
// and no audit row are touched.
namespace purchasing {

inline const QString kAttention = QStringLiteral("Attention");
inline const QString kNothingToDelete = QStringLiteral("Rien a supprimer");
inline const QString kOrderNotStored = QStringLiteral("Bon non encors enregistré");

// The number a new order is proposed: the highest `num_bcmd` of `nbcmd` plus 1 (1 when empty).
// Nothing is reserved: the order takes its number with its first line.
qint64 proposedOrderNumber(store::Database& db);

// The numbers of the stored orders, in table order.
std::vector<qint64> orderNumbers(store::Database& db);
// The first header of that number; nothing when the order has none (started, no line yet).
std::optional<store::nbcmd> orderHeader(store::Database& db, qint64 order);
// The order's lines in table order.
std::vector<store::bcmd> orderLines(store::Database& db, qint64 order);
// The sum of `tot` of the lines.
store::Decimal orderTotal(const std::vector<store::bcmd>& lines);

// One line added to the order on screen, as the window holds it.
struct OrderLineEntry {
  qint64 order = 0;      // the number shown
  bool stored = false;   // the order has its header already (a line added, or called back)
  QString supplierName;  // as chosen in the list; kept by the header
  QString code;          // the part's code and name as `pce` holds them
  QString name;
  store::Decimal price;  // unit price, above 0
  qint64 quantity = 0;   // above 0
};

struct OrderLineOutcome {
  store::Verdict refusal;  // set when nothing was written
  qint64 order = 0;        // the number the order is stored under
  store::Decimal total;    // the order's total after the line
};

// In one write: adds the quantity to the order's line of the same code (trimmed, case
// counting) and unit price, or appends a line (`tot` = price × quantity), then creates the
// header (today, the supplier's name, the total) or rewrites its total. An order not yet
// stored takes its number for good here: when another workstation stored a header of that
// number meanwhile, it takes the next free one (the outcome says which). Refused with
// "    Montant non valide   " when a price or quantity is not above 0, or a line total or the
// order total would not fit a money field.
OrderLineOutcome addOrderLine(store::Database& db, const OrderLineEntry& entry);

// Removes every line of the order whose code, trimmed, equals the code trimmed (case counting),
// whatever its price, and rewrites the header's total (the header stays, at 0 when no line is
// left). Returns the new total.
store::Decimal removeOrderPart(store::Database& db, qint64 order, const QString& code);

// Deletes every line of the order, then its header.
void deleteOrder(store::Database& db, qint64 order);

}  // namespace purchasing
