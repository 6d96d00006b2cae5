/*
 * Finds pending vouchers, turns them into invoice lines and stores those lines as one sale. The
 * selection functions share pendingVouchers() and differ only in their test; voucherLines() then
 * reads the details of the vouchers selected and names their parts. storeVoucherSale() does not
 * rely on that earlier reading: inside one write it checks again that the vouchers are pending and
 * that the representative and client still match. It then marks the vouchers taken and writes the
 * sale, in that order and only after the last check has passed.
 */
#include "invoicing/voucher_sale.h"

#include <unordered_map>
#include <unordered_set>

#include <QStringList>

#include "documents/document_lines.h"
#include "documents/part_lookup.h"
#include "sales/voucher_store.h"
#include "store/clock.h"
#include "store/filter.h"
#include "store/kept_rows.h"
#include "store/lookups.h"
#include "store/payment_posting.h"
#include "store/schema.h"
#include "store/stored_field.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"

namespace invoicing {

// Expects keys in the form store::trimmedUpper() gives. A code without a part keeps the value it
// came with, which is an empty name when called from voucherLines().
void namePartsOf(const store::Table<store::pce>& parts,
                 std::unordered_map<QString, QString>& names) {
  if (names.empty()) return;
  std::vector<QString> codes;
  for (const auto& [code, name] : names) codes.push_back(code);
  const documents::PartsByCode found(parts, codes);
  for (auto& [code, name] : names) {
    if (const store::pce* part = found.find(code)) name = part->lib_pce.trimmed();
  }
}

// Filters twice: the raw exp field drops taken vouchers without decoding them, then wanted judges
// the decoded row. Only exp equal to 1 means taken, so a voucher with 0 or 2 is still offered.
std::vector<store::bon> pendingVouchers(const store::Table<store::bon>& vouchers,
                                        const std::function<bool(const store::bon&)>& wanted) {
  std::vector<store::bon> found;
  // Most vouchers are long taken into a sale: the others are kept as a selection of the
  // table, so that only they are read.
  const store::StoredField taken(vouchers, &store::bon::exp);
  store::forEachSelected(
      vouchers, "pending vouchers",
      [taken](const char* record) {
        try {
          return taken.whole(record) != 1;
        } catch (const store::StoreError&) {
          return true;  // left to the decoding, which says what is wrong
        }
      },
      [&](qint64, const char* record) {
        store::bon b = vouchers.decoded(record);
        if (wanted(b)) found.push_back(std::move(b));
        return true;
      });
  return found;
}

std::vector<store::bon> dayCounterVouchers(const store::Table<store::bon>& vouchers,
                                           const QDate& day) {
  return pendingVouchers(vouchers, [&](const store::bon& b) {
    // Matches this exact day only; a pending counter voucher of the day before is not returned.
    return sales::isKind(b, sales::VoucherKind::Counter) && b.date_bon == day;
  });
}

std::vector<store::bon> invoiceAskedVouchers(const store::Table<store::bon>& vouchers) {
  return pendingVouchers(vouchers, [](const store::bon& b) {
    return sales::isKind(b, sales::VoucherKind::Counter) && b.fact == 1;
  });
}

std::vector<store::bon> clientVouchers(const store::Table<store::bon>& vouchers,
                                       const QString& clientId) {
  const QString id = clientId.trimmed();
  return pendingVouchers(vouchers, [&](const store::bon& b) {
    return sales::isKind(b, sales::VoucherKind::Client) && b.id_cln.trimmed() == id;
  });
}

std::vector<store::bon> truckVouchers(const store::Table<store::bon>& vouchers,
                                      std::optional<qint64> truck) {
  return pendingVouchers(vouchers, [&](const store::bon& b) {
    // Without a truck number the second test passes for each truck voucher.
    return sales::isKind(b, sales::VoucherKind::Truck) && (!truck || b.id_dpt == *truck);
  });
}

std::vector<store::bon> representativeVouchers(const store::Table<store::bon>& vouchers,
                                               const QString& cin) {
  const QString id = cin.trimmed();
  return pendingVouchers(vouchers, [&](const store::bon& b) {
    return sales::isKind(b, sales::VoucherKind::Representative) && b.cin_rpr.trimmed() == id;
  });
}

// Gives the lines grouped by voucher in the order of the vouchers passed, whatever order the table
// yields them in. For vouchers 7 then 3, the lines of 7 go to group 0 and those of 3 to group 1,
// and the groups are joined at the end.
std::vector<InvoiceLine> voucherLines(const store::Table<store::detbon>& lines,
                                      const store::Table<store::pce>& parts,
                                      const std::vector<store::bon>& vouchers) {
  std::unordered_map<qint64, std::size_t> place;  // voucher number -> its place in the order
  // emplace() keeps the first place of a repeated number, so its lines appear once and the group
  // of the repeat stays empty.
  for (std::size_t i = 0; i < vouchers.size(); ++i) place.emplace(vouchers[i].num_bon, i);
  std::vector<std::vector<InvoiceLine>> byVoucher(vouchers.size());
  std::unordered_map<QString, QString> names;  // part key -> name, filled from `pce` below
  // Only the lines of these vouchers are read, through the kept map of the lines by voucher.
  std::vector<QByteArray> numbers;
  for (const auto& [number, at] : place) numbers.push_back(store::wholeKey(number));
  store::forEachKept(lines, &store::detbon::num_bon, store::RowKey::Whole, numbers,
                     [&](qint64, const char* record) {
                       const store::detbon d = lines.decoded(record);
                       const auto it = place.find(d.num_bon);
                       if (it == place.end()) return true;
                       InvoiceLine l;
                       l.cd_pce = d.cd_pce;
                       l.qte = d.qte;
                       l.pu = d.pu;
                       l.rem = d.rem;
                       // Computed from quantity, price and discount rather than taken from a total
                       // in the voucher line.
                       l.tot = documents::shownLineValue(d.qte, d.pu, d.rem);
                       l.num_bon = d.num_bon;
                       l.bc = vouchers[it->second].bc;
                       // Only reserves the key; the name is filled in once the codes are all
                       // known, so the parts are looked up in one go.
                       names.emplace(store::trimmedUpper(d.cd_pce), QString());
                       byVoucher[it->second].push_back(std::move(l));
                       return true;
                     });
  namePartsOf(parts, names);
  std::vector<InvoiceLine> all;
  for (auto& group : byVoucher) {
    for (auto& l : group) {
      // Must use the same key form as above: " ab1 " and "AB1" share one entry, while another form
      // would silently add an empty name.
      l.lib_pce = store::lineName(names[store::trimmedUpper(l.cd_pce)]);
      all.push_back(std::move(l));
    }
  }
  return all;
}

store::Decimal linesTotal(const std::vector<InvoiceLine>& lines) {
  store::Decimal total;
  for (const auto& l : lines) total += l.tot;
  // Rounded once, after the sum: totals of 1.004, 1.004 and 1.004 make 3.012 and give 3.01, where
  // rounding each first would give 3.00.
  return total.rounded(2);
}

QString paymentLabel(qint64 sale) {
  return QStringLiteral("Paiement de la facture N°: ") + store::wholeNumberText(sale);
}

QString dayTakingsLabel() {
  // The date is the current day at the time of the call, not a date read from the vouchers.
  return QStringLiteral("Recette journée du : ") +
         store::today().toString(QStringLiteral("dd/MM/yyyy"));
}

// Lists each truck name once, in voucher order, and shortens the list to fit the cash-book label
// field. Trucks without a depot or with a blank name are left out.
QString truckTakingsLabel(const store::Table<store::dpt>& depots,
                          const std::vector<store::bon>& vouchers) {
  std::unordered_map<qint64, QString> names;  // truck -> its name, the first depot of its id
  for (const auto& b : vouchers) names.emplace(b.id_dpt, QString());
  std::unordered_set<qint64> found;
  depots.forEach({}, [&](qint64, const store::dpt& d) {
    const auto it = names.find(d.id_dpt);
    // insert() succeeds only for the first depot with an id, so a later one with the same id
    // cannot replace its name.
    if (it != names.end() && found.insert(d.id_dpt).second) it->second = d.lib_dpt.trimmed();
    // Stops the scan as soon as each truck has met its depot.
    return found.size() < names.size();
  });
  QStringList trucks;
  for (const auto& b : vouchers) {
    const QString& name = names[b.id_dpt];
    if (!name.isEmpty() && !trucks.contains(name)) trucks.push_back(name);
  }
  const QString prefix = QStringLiteral("Recette camion  : ");
  const QString all = prefix + trucks.join(QStringLiteral(", "));
  const int width = store::fieldWidth(&store::reg::lib);
  if (all.size() <= width) return all;
  const QString more = QStringLiteral("...");
  QString label = prefix;
  for (qsizetype i = 0; i < trucks.size(); ++i) {
    const QString next = (i == 0 ? prefix : label + QStringLiteral(", ")) + trucks[i];
    // Room for the dots is counted before a name is accepted. With a width of 30 and the
    // 18-character prefix, "Nord" gives 22 and "Nord, Sud" 27, which with the dots is exactly 30;
    // a further name ends the loop.
    if (next.size() + more.size() > width) break;
    label = next;
  }
  return label + more;
}

QString representativeTakingsLabel(const QString& name) {
  return QStringLiteral("Recette représentant : ") + name.trimmed();
}

store::Refusal alreadyTaken(qint64 voucher) {
  return store::warning(QStringLiteral("Bon N° ") + QString::number(voucher) +
                        QStringLiteral(" déjà exploité : rien n'est enregistré"));
}

store::Refusal clientGone() { return store::warning(QStringLiteral("Ce client n'existe plus.")); }

// Tests that need no table come first; those that depend on stored rows run inside the write. Each
// refusal is returned before the first row is replaced, so a refused sale leaves the vouchers as
// they were.
VoucherSaleOutcome storeVoucherSale(store::Database& db, const VoucherSale& s) {
  auto refuse = [](const QString& text) { return VoucherSaleOutcome{store::warning(text), 0, {}}; };
  if (s.vouchers.empty()) return refuse(QStringLiteral("Aucun bon à exploiter."));
  store::Payment payment = s.payment;
  // The total is worked out again from the lines and fees: 120.00 of lines and 5.00 of fees give
  // 125.00, whatever total the caller's payment held.
  payment.total = linesTotal(s.lines) + s.fees;
  if (s.fees < 0) return refuse(documents::kBadAmount);
  if (auto refused = sales::salePaymentTest(payment)) return {refused, 0, {}};

  return db.write([&]() -> VoucherSaleOutcome {
    // Every voucher on screen, still pending: its rows reached through the kept map of the
    // vouchers by number, kept to mark them taken below.
    auto vouchers = db.open<store::bon>();
    // Each number starts as not pending and turns true only when a pending row is found, so a
    // deleted voucher is refused in the same way as a taken one.
    std::unordered_map<qint64, bool> pending;
    std::vector<QByteArray> numbers;
    for (qint64 n : s.vouchers) {
      // A number given twice is looked up once, so its row is collected and marked only once.
      if (pending.emplace(n, false).second) numbers.push_back(store::wholeKey(n));
    }
    std::vector<std::pair<qint64, store::bon>> onScreen;
    store::forEachKept(vouchers, &store::bon::num_bon, store::RowKey::Whole, numbers,
                       [&](qint64 index, const char* record) {
                         store::bon b = vouchers.decoded(record);
                         const auto it = pending.find(b.num_bon);
                         if (it == pending.end()) return true;
                         // If several rows carry the number, one pending row is enough; all of
                         // them are collected and marked below.
                         if (!it->second) it->second = b.exp != 1;
                         onScreen.emplace_back(index, std::move(b));
                         return true;
                       });
    for (qint64 n : s.vouchers) {
      if (!pending[n]) return {alreadyTaken(n), 0, {}};
    }

    // The representative as the tables hold it now: his vouchers must be those loaded.
    if (s.representativeName) {
      const auto rep = db.open<store::rpr>().locate(
          store::where(&store::rpr::nom_rpr, store::Compare::EqualTrimmed, *s.representativeName));
      // Compares the identifier found under the name now with the one loaded: if the name has
      // passed to somebody else, the commission would go to the wrong person.
      if (!rep || !s.commission || rep->cin_rpr.trimmed() != s.commission->cin_rpr.trimmed())
        return refuse(QStringLiteral("Ce représentant n'existe plus."));
    }

    // The client as the tables hold it now: another copy may have deleted or renamed him.
    sales::SaleRows sale;
    sale.clientId = sales::saleClientId(db.open<store::cln>(), s.clientName);
    const bool registered = !sale.clientId.trimmed().isEmpty();
    // A registered client must still be found by name. When the window also knew his identifier,
    // the two must agree: listed as 15 but now found as 22 is refused. Without a listed
    // identifier, being found is enough.
    if (s.registeredClient && (!registered || (!s.listedClientId.trimmed().isEmpty() &&
                                               !store::same(sale.clientId, s.listedClientId)))) {
      return {clientGone(), 0, {}};
    }
    // Tested with the client identifier just read, so it has to follow the client check.
    const sales::SaleMoney money = sales::saleMoneyTest(db, sale.clientId, payment);
    if (money.refusal) return {money.refusal, 0, {}};

    sale.fees = s.fees;
    sale.payment = payment;
    sale.cashAccount = money.cashAccount;
    for (const auto& l : s.lines) sale.lines.push_back({0, l.cd_pce, l.qte, l.pu, l.rem, l.bc});
    sale.commission = s.commission;
    sale.cashLabel = s.cashLabel;

    // The indexes come from the reading above and stay usable because nothing has changed the
    // voucher table since.
    for (auto& [index, b] : onScreen) {
      b.exp = 1;
      // Withdraws the voucher's invoice request, which invoiceAskedVouchers() selects on.
      if (s.clearInvoiceRequest) b.fact = 0;
      vouchers.replace(index, b);
    }
    // Shares the write with the marking above, and its row supplies the sale number returned to
    // the window.
    const store::vnt header = sales::writeSale(db, sale);
    return {std::nullopt, header.num_vnt, header};
  });
}

}  // namespace invoicing
