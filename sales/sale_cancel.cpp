/*
 * Loads an open sale for display and reverses a whole sale, both through the same lookups by sale
 * number, cheque text and ledger text. The reversal runs in one Database::write. Its refusals are
 * returned, not thrown, so no write may be moved above a test. Once the stock is back, the sale
 * rows, the cash book, the cheque, the client ledger and the audit row follow.
 */
#include "sales/sale_cancel.h"

#include "documents/part_lookup.h"
#include "sales/sale_rules.h"
#include "shell/audit.h"
#include "store/cash_book.h"
#include "store/clock.h"
#include "store/document_links.h"
#include "store/filter.h"
#include "store/kept_rows.h"
#include "store/ledgers.h"
#include "store/numbering.h"
#include "store/stock.h"
#include "store/stored_field.h"
#include "store/tables.h"
#include "store/text.h"

namespace sales {

namespace {

using store::kYes;
using store::warning;

// Every row of the sale's number, in table order, through the kept map of the sales by number.
std::vector<std::pair<qint64, store::vnt>> saleRows(const store::Table<store::vnt>& sales,
                                                    qint64 number) {
  std::vector<std::pair<qint64, store::vnt>> rows;
  store::forEachKept(sales, &store::vnt::num_vnt, store::RowKey::Whole, {store::wholeKey(number)},
                     [&](qint64 index, const char* record) {
                       // The index stays beside the decoded copy because cancelSale writes each
                       // marked row back to that place.
                       rows.emplace_back(index, sales.decoded(record));
                       return true;
                     });
  return rows;
}

// The sale: the first row of its number not cancelled.
std::optional<store::vnt> openSale(const std::vector<std::pair<qint64, store::vnt>>& rows) {
  for (const auto& [index, row] : rows) {
    if (!store::same(row.ann, kYes)) return row;
  }
  // A number with no rows and one whose rows are all cancelled end here alike.
  return std::nullopt;
}

// The sale's cheque: the first of its client bearing its text.
std::optional<std::pair<qint64, store::chcln>> saleCheque(const store::Table<store::chcln>& cheques,
                                                          qint64 number, const QString& client) {
  std::optional<std::pair<qint64, store::chcln>> found;
  // The text ties the cheque to the sale number, and the client must match too. Returning false
  // stops the scan at the first hit, whose index cancelSale needs to replace the record.
  cheques.forEach(store::where(&store::chcln::obs, store::chequeLink(number)) &&
                      store::where(&store::chcln::id_cln, client),
                  [&](qint64 index, const store::chcln& c) {
                    found.emplace(index, c);
                    return false;
                  });
  return found;
}

// What the sale leaves on the client's credit: its rest and its returns' credit settlements,
// "CREDIT" counted up, "PAYEE" down, in one pass over the client ledger.
store::Decimal saleCredit(const store::Table<store::crdcln>& credits, qint64 number,
                          const QString& client) {
  // Fields and texts are prepared once, ahead of the pass, so that each ledger record is tested
  // raw.
  const store::StoredField clientOf(credits, &store::crdcln::id_cln);
  const store::StoredField textOf(credits, &store::crdcln::obs);
  const store::StoredText who(client);
  const store::StoredText rest(store::restLink(number));
  const store::StoredText regularisation(store::regularisationLink(number));
  // A rest of 300 left as "CREDIT" and a return settled by 50 as "PAYEE" give 250. The result is
  // negative when the settlements outweigh the rest.
  return store::signedSum(
      credits, &store::crdcln::op, store::kCredit, store::kPaid, &store::crdcln::mont,
      [&](const char* record) {
        return clientOf.holds(record, who) &&
               (textOf.holds(record, rest) || textOf.holds(record, regularisation));
      });
}

// The sale's lines in table order, through the kept map of the lines by number.
std::vector<store::detvnt> saleLines(const store::Table<store::detvnt>& lines, qint64 number) {
  std::vector<store::detvnt> found;
  store::forEachKept(lines, &store::detvnt::num_vnt, store::RowKey::Whole,
                     {store::wholeKey(number)}, [&](qint64, const char* record) {
                       found.push_back(lines.decoded(record));
                       return true;
                     });
  return found;
}

}  // namespace

std::vector<qint64> saleNumbers(store::Database& db) {
  return db.open<store::vnt>().column(&store::vnt::num_vnt);
}

std::optional<SaleToCancel> saleToCancel(store::Database& db, qint64 number) {
  return db.read([&]() -> std::optional<SaleToCancel> {
    const auto sale = openSale(saleRows(db.open<store::vnt>(), number));
    if (!sale) return std::nullopt;
    SaleToCancel s;
    s.number = number;
    s.date = sale->date_vnt;
    s.clientId = sale->id_cln;
    s.depot = sale->id_dpt;
    s.total = sale->mont_vnt;
    s.advance = sale->av_vnt;
    if (const auto client =
            db.open<store::cln>().locate(store::where(&store::cln::id_cln, sale->id_cln))) {
      s.clientName = client->nom_cln;
    }
    if (const auto cheque = saleCheque(db.open<store::chcln>(), number, sale->id_cln)) {
      s.cheque = cheque->second.mont_chcln;
      s.chequeNumber = cheque->second.num_chcln;
      s.debitDate = cheque->second.dtdb_chcln;
    }
    s.rest = saleCredit(db.open<store::crdcln>(), number, sale->id_cln);
    const auto lines = saleLines(db.open<store::detvnt>(), number);
    // The codes are gathered first so that the parts are looked up together, not once per line.
    std::vector<QString> codes;
    for (const auto& l : lines) codes.push_back(l.cd_pce);
    const documents::PartsByCode parts(db.open<store::pce>(), codes);
    for (const auto& l : lines) {
      const store::pce* part = parts.find(l.cd_pce);
      s.lines.push_back(
          {l.cd_pce, part ? store::lineName(part->lib_pce) : QString(), l.qte, l.pu, l.rem});
    }
    return s;
  });
}

std::optional<store::Refusal> cancelSale(store::Database& db, qint64 number) {
  return db.write([&]() -> std::optional<store::Refusal> {
    // Every row of the sale's number: the first one not cancelled is the sale, and all are
    // marked below.
    auto sales = db.open<store::vnt>();
    auto rows = saleRows(sales, number);
    const auto sale = openSale(rows);
    if (!sale) return store::Refusal{kInformation, kNoOpenSale};
    // Every stock move below goes to `id_dpt`, so a sale without one has nowhere to send its
    // parts.
    if (sale->id_dpt == 0) {
      return warning(
          QStringLiteral("Cette facture a été établie sur des bons : elle ne s'annule pas ici."));
    }

    // The advance: the sale's own cash row, the first "ENTREE" of its text and amount.
    auto cashBook = db.open<store::reg>();
    // The whole row is kept because its `id_cpt` names the account the money must leave again.
    std::optional<store::reg> advance;
    if (sale->av_vnt > 0) {
      advance =
          store::labelledRow(cashBook, store::advanceLink(number), store::kMoneyIn, sale->av_vnt);
      if (!advance) {
        return warning(
            QStringLiteral("L'avance de cette facture est introuvable au registre de caisse."));
      }
    }

    auto cheques = db.open<store::chcln>();
    const auto cheque = saleCheque(cheques, number, sale->id_cln);
    // A set `dtok_chcln` means cashed. The steps below close a cheque but move no cash for it, so
    // they only suit a pending one.
    if (cheque && !cheque->second.dtok_chcln.isNull()) {
      return warning(QStringLiteral(
          "Le chèque de cette facture est déjà encaissé : passez par le retour de pièces."));
    }
    const store::Decimal chequeAmount = cheque ? cheque->second.mont_chcln : store::Decimal(0);

    auto credits = db.open<store::crdcln>();
    const store::Decimal rest = saleCredit(credits, number, sale->id_cln);

    // The cash the returns settled must account for what the advance, cheque and credit do not.
    const store::Decimal settled = sale->mont_vnt - sale->av_vnt - chequeAmount - rest;
    std::vector<store::reg> regularisations;
    // storeSaleReturn shifts the sale's total along with its settlement, so the two must still
    // agree. Take a sale of 900 covered by an advance of 400, a cheque of 300 and 200 of credit,
    // then an exchange adding 100 in cash: the total is 1000, `settled` is 100, and the cash rows
    // must add up to 100. A cash refund makes `settled` negative.
    if (settled != 0) {
      store::Decimal found;
      store::forEachLabelled(cashBook, store::regularisationLink(number), [&](const store::reg& r) {
        regularisations.push_back(r);
        found += store::same(r.op, store::kMoneyIn) ? r.mont : -r.mont;
        return true;
      });
      if (found != settled) {
        return warning(QStringLiteral(
            "Les régularisations de caisse de cette facture ne correspondent pas à son total."));
      }
    }

    // The stock goes back all or nothing: the last check and the first write.
    auto lots = db.open<store::stk>();
    std::vector<store::StockMove> back;
    for (const auto& l : saleLines(db.open<store::detvnt>(), number)) {
      // Returns can have lowered a line to 0, which leaves nothing to give back. A line of 5 with
      // 2 returned since holds 3, so only 3 go back.
      if (l.qte > 0) back.push_back({l.cd_pce, sale->id_dpt, l.qte});
    }
    // `missing` is a position in `back`, which can differ from the position among the sale's lines
    // because empty lines were skipped.
    if (const auto missing = store::giveBackDocument(lots, back)) {
      return warning(QStringLiteral("La pièce %1 n'a aucun lot au dépôt de la facture.")
                         .arg(back[*missing].code.trimmed()));
    }

    const QDate today = store::today();
    // `sale` is a separate copy, so the amounts and client used below are untouched by this
    // marking. Rows of the number that were already cancelled get today's date as well.
    for (auto& [index, row] : rows) {
      row.ann = kYes;
      row.date_ann = today;
      sales.replace(index, row);
    }
    if (advance) {
      store::postToCashBook(cashBook, store::kMoneyOut, sale->av_vnt, advance->id_cpt,
                            store::cancellationLink(number), store::Numbering::Highest);
    }
    // An "ENTREE" of 100 is answered by a "SORTIE" of 100 on the same account, and the reverse.
    for (const auto& r : regularisations) {
      store::postToCashBook(
          cashBook, store::same(r.op, store::kMoneyIn) ? store::kMoneyOut : store::kMoneyIn, r.mont,
          r.id_cpt, store::cancellationLink(number), store::Numbering::Highest);
    }
    if (cheque) {
      store::chcln closed = cheque->second;
      closed.dtok_chcln = today;
      closed.obs = store::cancelledChequeLink(number);
      cheques.replace(cheque->first, closed);
    }
    // The amount is written positive and the word carries the sign: a rest of 200 is answered by
    // "PAYEE" 200, a rest of -50 by "CREDIT" 50. A rest of 0 needs no row.
    if (rest != 0) {
      store::crdcln row;
      row.num = nextCreditNumber(credits);
      row.date = today;
      row.op = rest > 0 ? store::kPaid : store::kCredit;
      row.mont = rest > 0 ? rest : -rest;
      row.id_cln = sale->id_cln;
      row.obs = store::cancellationLink(number);
      credits.append(row);
    }
    shell::appendAudit(db, kCancelAudit, store::Decimal(number));
    return std::nullopt;
  });
}

}  // namespace sales
