#pragma once

#include <QString>

#include "store/decimal.h"
#include "store/table.h"
#include "store/tables.h"

// The rules of sales and of the client money they leave: numbering, the client's credit and
// cheques, the representatives' balance and commission, the earlier price of a part.
namespace sales {

inline const QString kOfficialClient = QStringLiteral("OFFICIEL");  // a registered client
inline const QString kWalkInClient = QStringLiteral("NORMAL");      // a typed name, pays cash

// The audit text of a stored sale, followed by its number.
inline const QString kSaleAudit = QStringLiteral("Facture de vente N° :");

// The next sale number: the highest `num_vnt` over every sale (cancelled ones too) + 1; 1 on
// an empty table. One sequence for every kind of sale. Read it inside Database::write(...).
qint64 nextSaleNumber(const store::Table<store::vnt>& sales);
// The next `crdcln.num`: the highest + 1; 1 on an empty table.
qint64 nextCreditNumber(const store::Table<store::crdcln>& credits);

// What the client still owes: his "CREDIT" amounts less his "PAYEE" amounts.
store::Decimal clientCredit(const store::Table<store::crdcln>& credits, const QString& clientId);
// Whether a cheque of the client is pending (no `dtok_chcln`), whatever its planned date.
bool hasPendingCheque(const store::Table<store::chcln>& cheques, const QString& clientId);
// The sum of every pending client cheque.
store::Decimal pendingChequesTotal(const store::Table<store::chcln>& cheques);
// What the shop owes the representative: his "ENTREE" amounts less his "SORTIE" amounts.
store::Decimal representativeBalance(const store::Table<store::payrpr>& pay, const QString& cin);

// A representative's commission on a sale: total × rate / 100, rounded half away from zero to
// 2 decimals (2.5 % of 234.56 is 5.86).
store::Decimal commission(const store::Decimal& total, const store::Decimal& rate);

// The unit price of the part on the client's earlier sales: the highest-numbered sale of that
// client holding the part (cancelled ones too), its last such line. 0 for a blank client (the
// walk-in sales share no identifier) or when the client never bought it.
store::Decimal earlierSalePrice(const store::Table<store::vnt>& sales,
                                const store::Table<store::detvnt>& lines, const QString& code,
                                const QString& clientId);

}  // namespace sales
