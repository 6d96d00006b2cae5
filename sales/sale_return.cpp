/*
 * Stores returns and exchanges on a sale or a voucher, and loads an open voucher for display. Both
 * storing functions find the open document, check the added parts, lower the returned lines, shift
 * the total by the difference, append the new lines, move the stock and write the audit row; a
 * sale also settles the difference before the audit. Helpers refuse by throwing, so a test may
 * come after writes, but only inside refusingWrite.
 */
#include "sales/sale_return.h"

#include <map>

#include "documents/difference_settlement.h"
#include "documents/part_lookup.h"
#include "sales/sale_cancel.h"
#include "sales/sale_rules.h"
#include "sales/sale_store.h"
#include "sales/voucher_store.h"
#include "shell/audit.h"
#include "store/cash_book.h"
#include "store/clock.h"
#include "store/document_links.h"
#include "store/filter.h"
#include "store/ledgers.h"
#include "store/lookups.h"
#include "store/stock.h"
#include "store/tables.h"
#include "store/text.h"
#include "store/words.h"

namespace sales {

namespace {

using store::Decimal;
using store::warning;

// Thrown inside the write block, so that what it wrote is undone, and caught around it.
struct Refused {
  store::Refusal refusal;
};

// Being noreturn, a call to this ends the path, so callers go on to use the pointer or optional
// they have just tested without an else branch.
[[noreturn]] void refuse(store::Refusal refusal) { throw Refused{std::move(refusal)}; }
[[noreturn]] void refuse(const QString& text) { refuse(warning(text)); }

// Codes typed with other case or outer spaces meet on one key: " ab12" and "AB12 " both become
// "AB12".
QString codeKey(const QString& code) { return code.trimmed().toUpper(); }

// Each part given back comes off the document's first line of its code (two rows of one code
// count together). Returns the value given back.
template <class Line>
Decimal lowerReturnedLines(store::Table<Line>& lines, qint64 Line::*number, qint64 document,
                           const std::vector<ReturnedPart>& returned) {
  if (returned.empty()) return Decimal(0);
  std::map<QString, std::pair<qint64, Line>> first;
  lines.forEach(store::where(number, document), [&](qint64 at, const Line& l) {
    // try_emplace leaves an existing entry alone, so a later line with the same code never
    // replaces the first one.
    first.try_emplace(codeKey(l.cd_pce), at, l);
    return true;
  });
  Decimal value;
  // Keyed by row index, so a line named by two returned rows is written once, with its final
  // quantity.
  std::map<qint64, Line> lowered;
  for (const auto& r : returned) {
    const auto found = first.find(codeKey(r.code));
    if (found == first.end()) {
      refuse(QStringLiteral("La pièce %1 n'est pas sur ce document.").arg(r.code.trimmed()));
    }
    // A reference into `first`, not a copy: the next returned row of the same code must see the
    // quantity already lowered. On a line of 5, rows of 2 and 3 bring it to 0, while rows of 3 and
    // 3 are refused at the second, since only 2 remain.
    Line& line = found->second.second;
    if (r.quantity <= 0 || r.quantity > line.qte) refuse(kBadQuantity);
    line.qte -= r.quantity;
    lowered[found->second.first] = line;
    // The value uses the price and discount stored on the line, not today's. Each row is rounded
    // to 2 decimals before adding, as the added rows are, so both sides of the difference are
    // built alike.
    value += store::lineValue(r.quantity, line.pu, line.rem).rounded(2);
  }
  for (const auto& [at, line] : lowered) lines.replace(at, line);
  return value;
}

// The parts of the added rows, found in one pass.
documents::PartsByCode addedParts(store::Database& db, const std::vector<AddedPart>& added) {
  std::vector<QString> codes;
  for (const auto& a : added) codes.push_back(a.code);
  return documents::PartsByCode(db.open<store::pce>(), codes);
}

// The part of an added row, checked as every sale line is.
store::pce addedPart(const documents::PartsByCode& parts, const AddedPart& a) {
  const store::pce* part = parts.find(a.code);
  if (!part) refuse(QStringLiteral("   Code pièce introuvable      "));
  if (auto refused = lineBoundsTest(a.quantity, a.discount)) refuse(*refused);
  // The upper bound is excluded: 999 999 999 passes and 1 000 000 000 is refused.
  if (a.price <= 0 || a.price >= Decimal(1'000'000'000)) {
    refuse(QStringLiteral("Le prix unitaire d'une ligne doit être positif et tenir en %1 "
                          "chiffres.")
               .arg(kMaxPriceDigits));
  }
  return *part;
}

// The stock of both lists, in the depot: what was given back first, then what leaves.
void moveStock(store::Database& db, qint64 depot, const std::vector<ReturnedPart>& returned,
               const std::vector<AddedPart>& added) {
  auto lots = db.open<store::stk>();
  std::vector<store::StockMove> back;
  for (const auto& r : returned) back.push_back({r.code, depot, r.quantity});
  std::vector<store::StockMove> out;
  for (const auto& a : added) out.push_back({a.code, depot, a.quantity});
  const auto refused = store::exchangeDocument(lots, back, out);
  if (!refused) return;
  // `noLot` holds a position in `back`, so it is tested for presence and then dereferenced;
  // position 0 is a real answer. Without it the refusal concerns the parts that leave.
  if (refused->noLot) {
    refuse(QStringLiteral("La pièce %1 n'a aucun lot au dépôt où elle revient.")
               .arg(back[*refused->noLot].code.trimmed()));
  }
  refuse(kNoStock);
}

template <class Work>
ReturnOutcome refusingWrite(store::Database& db, Work&& work) {
  // Only Refused is turned into an outcome, with its amounts left at their defaults. Any other
  // exception passes through to the caller.
  try {
    return db.write(std::forward<Work>(work));
  } catch (const Refused& r) {
    return {r.refusal, {}, {}};
  }
}

void settleInCash(store::Database& db, const SaleReturnEntry& e, const Decimal& difference) {
  if (auto refused = documents::cashAmountRefusal(difference, e.cash)) refuse(*refused);
  // Once the amount has been accepted, zero cash needs neither an account nor a cash-book row.
  if (e.cash == 0) return;
  const qint64 account = store::idByName(db.open<store::cpt>(), &store::cpt::lib_cpt,
                                         &store::cpt::id_cpt, e.cashAccount);
  // The account arrives by name and 0 means none was found. A blank name is refused whatever the
  // lookup returned.
  if (e.cashAccount.trimmed().isEmpty() || account == 0)
    refuse(QStringLiteral("Choisissez le compte du règlement."));
  auto cashBook = db.open<store::reg>();
  if (auto refused = documents::cashFundsRefusal(cashBook, account, store::MoneyDirection::In,
                                                 difference, e.cash))
    refuse(*refused);
  // The sign of the difference picks the direction: -80 pays out, +80 takes in. The regularisation
  // text must stay the one cancelSale searches for, or a later cancellation could not account for
  // this cash.
  store::postToCashBook(cashBook, difference < 0 ? store::kMoneyOut : store::kMoneyIn, e.cash,
                        account, store::regularisationLink(e.number), store::Numbering::Highest);
}

void settleOnCredit(store::Database& db, qint64 number, const QString& clientId,
                    const Decimal& difference) {
  const store::Refusal noCredit{kCreditTitle, kNoClientCredit};
  // The ledger row belongs to a client, so a sale without one cannot be settled this way.
  if (clientId.trimmed().isEmpty()) refuse(noCredit);
  auto credits = db.open<store::crdcln>();
  if (auto refused = documents::creditRefusal(
          difference, store::creditLeft(credits, &store::crdcln::id_cln, clientId), noCredit))
    refuse(*refused);
  store::crdcln row;
  row.num = nextCreditNumber(credits);
  row.date = store::today();
  // A return worth more than what was taken lowers the client's debt and is written "PAYEE";
  // otherwise the row is "CREDIT". saleCredit later finds it by the regularisation text and counts
  // it in the sale's rest.
  row.op = difference < 0 ? store::kPaid : store::kCredit;
  row.mont = documents::owedOf(difference);
  row.id_cln = clientId;
  row.obs = store::regularisationLink(number);
  credits.append(row);
}

}  // namespace

std::optional<SaleToCancel> voucherToReturn(store::Database& db, qint64 number) {
  return db.read([&]() -> std::optional<SaleToCancel> {
    const auto voucher = db.open<store::bon>().locate(
        store::where(&store::bon::num_bon, number) &&
        store::where(&store::bon::ann, store::Compare::NotEqual, store::kYes));
    if (!voucher) return std::nullopt;
    // The sale's structure is reused for a voucher; the advance, cheque and rest are not filled
    // in.
    SaleToCancel v;
    v.number = number;
    v.date = voucher->date_bon;
    v.clientId = voucher->id_cln;
    v.depot = voucher->id_dpt;
    v.total = voucher->mont_bon;
    // An invoiced voucher is still returned, with the flag set, whereas storeVoucherReturn refuses
    // it.
    v.invoiced = voucher->exp == 1;
    // A blank identifier is not looked up, so it cannot match a client stored with a blank one.
    if (!voucher->id_cln.trimmed().isEmpty()) {
      if (const auto client =
              db.open<store::cln>().locate(store::where(&store::cln::id_cln, voucher->id_cln))) {
        v.clientName = client->nom_cln;
      }
    }
    std::vector<store::detbon> lines;
    db.open<store::detbon>().forEach(store::where(&store::detbon::num_bon, number),
                                     [&](qint64, const store::detbon& l) {
                                       lines.push_back(l);
                                       return true;
                                     });
    std::vector<QString> codes;
    for (const auto& l : lines) codes.push_back(l.cd_pce);
    const documents::PartsByCode parts(db.open<store::pce>(), codes);
    for (const auto& l : lines) {
      const store::pce* part = parts.find(l.cd_pce);
      // Voucher lines carry their own name, used when the part is no longer in the parts table.
      v.lines.push_back(
          {l.cd_pce, part ? store::lineName(part->lib_pce) : l.lib_pce, l.qte, l.pu, l.rem});
    }
    return v;
  });
}

bool movedSinceSold(const store::Table<store::stk>& lots, const QString& code, qint64 depot,
                    const store::Decimal& price, qint64 quantity) {
  // One lot is enough: with a quantity of 5, lots of 8 and 3 at that price give true, lots of 8
  // and 5 give false. Having no lot at that price and depot also gives false.
  return lots
      .locate(store::where(&store::stk::cd_pce, store::Compare::EqualIgnoringCase, code) &&
              store::where(&store::stk::id_dpt, depot) && store::where(&store::stk::pu, price) &&
              store::where(&store::stk::qte, store::Compare::Less, quantity))
      .has_value();
}

ReturnOutcome storeSaleReturn(store::Database& db, const SaleReturnEntry& e) {
  return refusingWrite(db, [&]() -> ReturnOutcome {
    auto sales = db.open<store::vnt>();
    const auto sale =
        sales.locate(store::where(&store::vnt::num_vnt, e.number) &&
                     store::where(&store::vnt::ann, store::Compare::NotEqual, store::kYes));
    if (!sale) refuse(store::Refusal{kInformation, kNoSuchDocument});
    if (sale->id_dpt == 0) {
      refuse(QStringLiteral(
          "Cette facture a été établie sur des bons : ses pièces ne se retournent pas ici."));
    }
    const documents::PartsByCode parts = addedParts(db, e.added);
    std::vector<store::detvnt> newLines;
    Decimal addedValue;
    for (const auto& a : e.added) {
      const store::pce part = addedPart(parts, a);
      store::detvnt line;
      line.num_vnt = e.number;
      // The code is taken from the part found, not from the entry, so the line bears the stored
      // spelling.
      line.cd_pce = part.cd_pce;
      line.qte = a.quantity;
      line.pu = a.price;
      line.rem = a.discount;
      newLines.push_back(line);
      addedValue += store::lineValue(a.quantity, a.price, a.discount).rounded(2);
    }
    auto lines = db.open<store::detvnt>();
    const Decimal returnedValue =
        lowerReturnedLines(lines, &store::detvnt::num_vnt, e.number, e.returned);
    // Parts worth 200 taken against 120 given back make +80, so a total of 900 becomes 980. The
    // other way round it is -80 and the total becomes 820.
    const Decimal difference = addedValue - returnedValue;
    const Decimal newTotal = sale->mont_vnt + difference;

    // An even exchange leaves the total alone, but its lines, stock and audit row are still
    // written.
    if (difference != 0) {
      sales.replaceWhere(store::where(&store::vnt::num_vnt, e.number),
                         [&](store::vnt& v) { v.mont_vnt = v.mont_vnt + difference; });
    }
    // Appended only after lowerReturnedLines has scanned the document. Added earlier, a new line
    // could be taken for the sold one when the same part is both returned and taken again.
    for (const auto& line : newLines) lines.append(line);
    moveStock(db, sale->id_dpt, e.returned, e.added);
    // The settlement can still refuse after lines and stock were changed; the throw then undoes
    // them.
    if (e.settlement == Settlement::Cash) {
      settleInCash(db, e, difference);
    } else {
      settleOnCredit(db, e.number, sale->id_cln, difference);
    }
    shell::appendAudit(db, kSaleReturnAudit, Decimal(e.number));
    return {std::nullopt, difference, newTotal};
  });
}

ReturnOutcome storeVoucherReturn(store::Database& db, const VoucherReturnEntry& e) {
  return refusingWrite(db, [&]() -> ReturnOutcome {
    auto vouchers = db.open<store::bon>();
    const auto voucher =
        vouchers.locate(store::where(&store::bon::num_bon, e.number) &&
                        store::where(&store::bon::ann, store::Compare::NotEqual, store::kYes));
    if (!voucher) refuse(store::Refusal{kInformation, kNoSuchDocument});
    if (voucher->exp == 1) refuse(kVoucherInvoiced);
    // Stock moves in the seller's depot, not in the one stored on the voucher.
    const qint64 depot = sellerDepot(db);
    const documents::PartsByCode parts = addedParts(db, e.added);
    std::vector<store::detbon> newLines;
    Decimal addedValue;
    for (const auto& a : e.added) {
      const store::pce part = addedPart(parts, a);
      // The values follow the field order of `detbon`. The name is stored on the line, and `bc` is
      // copied from the voucher to each new line.
      newLines.push_back({e.number, part.cd_pce, store::lineName(part.lib_pce), a.quantity, a.price,
                          a.discount, voucher->bc});
      addedValue += store::lineValue(a.quantity, a.price, a.discount).rounded(2);
    }
    auto lines = db.open<store::detbon>();
    const Decimal returnedValue =
        lowerReturnedLines(lines, &store::detbon::num_bon, e.number, e.returned);
    const Decimal difference = addedValue - returnedValue;
    const Decimal newTotal = voucher->mont_bon + difference;

    if (difference != 0) {
      vouchers.replaceWhere(store::where(&store::bon::num_bon, e.number),
                            [&](store::bon& b) { b.mont_bon = b.mont_bon + difference; });
    }
    for (const auto& line : newLines) lines.append(line);
    moveStock(db, depot, e.returned, e.added);
    shell::appendAudit(db, kVoucherReturnAudit, Decimal(e.number));
    // Nothing is settled for a voucher; the difference is only reported to the caller.
    return {std::nullopt, difference, newTotal};
  });
}

}  // namespace sales
