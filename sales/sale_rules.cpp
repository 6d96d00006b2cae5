/*
 * Computes the figures that sales and client money rest on, by naming the columns to read and
 * leaving the search or sum to the shared store helpers. The tables come in as const references,
 * so nothing is written here.
 */
#include "sales/sale_rules.h"

#include "store/ledgers.h"
#include "store/line_history.h"
#include "store/numbering.h"
#include "store/words.h"

namespace sales {

qint64 nextSaleNumber(const store::Table<store::vnt>& sales) {
  return store::nextNumber(sales, &store::vnt::num_vnt);
}

qint64 nextCreditNumber(const store::Table<store::crdcln>& credits) {
  return store::nextNumber(credits, &store::crdcln::num);
}

store::Decimal clientCredit(const store::Table<store::crdcln>& credits, const QString& clientId) {
  return store::creditLeft(credits, &store::crdcln::id_cln, clientId);
}

bool hasPendingCheque(const store::Table<store::chcln>& cheques, const QString& clientId) {
  return store::chequePending(cheques, &store::chcln::id_cln, &store::chcln::dtok_chcln, clientId);
}

store::Decimal pendingChequesTotal(const store::Table<store::chcln>& cheques) {
  // A null `dtok_chcln` is what marks a cheque as pending: once the column holds a value, the
  // cheque drops out of this sum.
  return cheques.sum(
      &store::chcln::mont_chcln,
      store::matching<store::chcln>([](const store::chcln& c) { return c.dtok_chcln.isNull(); }));
}

store::Decimal representativeBalance(const store::Table<store::payrpr>& pay, const QString& cin) {
  return store::ledgerBalance(pay, &store::payrpr::cin_rpr, cin, store::kMoneyIn, store::kMoneyOut);
}

store::Decimal commission(const store::Decimal& total, const store::Decimal& rate) {
  // Multiplying first leaves the division as the one rounding step: 7 % of 150.50 is 1053.50 / 100
  // = 10.535, giving 10.54.
  return (total * rate).divided(store::Decimal(100), 2);
}

store::Decimal earlierSalePrice(const store::Table<store::vnt>& sales,
                                const store::Table<store::detvnt>& lines, const QString& code,
                                const QString& clientId) {
  // Sales without a client are stored with a blank `id_cln`; searching for a blank one could show
  // one walk-in customer's price to another.
  if (clientId.trimmed().isEmpty()) return store::Decimal(0);
  return store::lastLinePrice(sales, store::where(&store::vnt::id_cln, clientId),
                              &store::vnt::num_vnt, lines, &store::detvnt::num_vnt,
                              &store::detvnt::cd_pce, &store::detvnt::pu, code);
}

}  // namespace sales
