#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/tables.h"

// The two parties money is owed by or to: clients (`cln`, ledger `crdcln`, cheques `chcln`)
// and suppliers (`frn`, ledger `crdfrn`, cheques `chfrn`). The credit and cheque windows are
// built twice over them.
namespace treasury {

enum class Party { Client, Supplier };

// One row of the party table, as the pick lists hold it.
struct PartyRow {
  QString id;
  QString name;
};

// The party rows in table order, for a pick list: the supplier placeholder (named "NOUVEAU",
// blank identifier) left out. The row chosen in the list is the row used.
std::vector<PartyRow> partyRows(store::Database& db, Party party);
// The party row of an identifier, compared trimmed; nothing for a blank identifier.
std::optional<PartyRow> partyById(store::Database& db, Party party, const QString& id);

// "CREDIT" sum minus "PAYEE" sum of the party's ledger rows (0 without rows).
store::Decimal outstandingCredit(store::Database& db, Party party, const QString& id);
// Whether the party has any ledger row, of any operation.
bool hasLedgerRows(store::Database& db, Party party, const QString& id);

// One ledger row of a party, as the statement prints it.
struct LedgerLine {
  QDate date;
  qint64 num = 0;
  QString op;
  QString obs;
  store::Decimal mont;
};
// Every ledger row of the party, table order.
std::vector<LedgerLine> ledgerOf(store::Database& db, Party party, const QString& id);

// One line of a credit list: the party's name cut to 20 characters and its outstanding credit.
struct CreditLine {
  QString name;
  store::Decimal amount;
};
// Every row of the party table in table order (placeholders included), with its credit: one
// pass over the ledger into per-party sums.
std::vector<CreditLine> creditList(store::Database& db, Party party);

// One pending cheque of a party.
struct PendingCheque {
  qint64 row = 0;  // its position in the cheque table
  QString number;
  store::Decimal amount;
  QDate planned;    // planned debit date
  qint64 bank = 0;  // supplier cheques: the account it is drawn on
  QString partyId;
  QString partyName;  // filled by pendingChequeList
};
// The party's cheques whose cashing or debit date is empty, table order.
std::vector<PendingCheque> pendingCheques(store::Database& db, Party party, const QString& id);
// Every pending cheque whose party row exists, with the party's name, table order.
std::vector<PendingCheque> pendingChequeList(store::Database& db, Party party);

// Removes every supplier row named "NOUVEAU" with a blank identifier (the purchase window's
// placeholder) and compacts the table; real suppliers stay whatever their name.
void removePlaceholderSuppliers(store::Database& db);

}  // namespace treasury
