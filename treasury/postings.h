#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QStringView>

#include "store/amount_check.h"
#include "store/cash_book.h"
#include "store/database.h"
#include "store/decimal.h"
#include "store/refusal.h"
#include "store/table.h"
#include "store/tables.h"
#include "store/words.h"

// What every treasury window shares: the account lookup and lists, the funds check, the
// cash-book posting and the audit row, and the refusals a storing function reports.
namespace treasury {

inline const QString kAttention = QStringLiteral("Attention");
inline const QString kInformation = QStringLiteral("Information");
inline const QString kBadAmount = QStringLiteral("    Montant non valide   ");
inline const QString kBadDate = QStringLiteral("  Date non valide    ");
inline const QString kBadPeriod = QStringLiteral("Période non valide");
inline const QString kSameAccount = QStringLiteral("Même compte opération impossible");

// A storing function answers a store::Verdict: nothing when it stored, else the refusal to
// show (and then nothing was written).
//
// Inside its block a storing function refuses by throwing its refusal in this carrier, so the
// block's writes are undone on the way out; storing() turns it back into the verdict.
struct Refused {
  store::Refusal refusal;
};
[[noreturn]] void refuse(const QString& title, const QString& text);
inline void refuseIf(bool condition, const QString& text) {
  if (condition) refuse(store::kWarningTitle, text);
}

// Inside a storing block: store::checkAmount of an amount given for a field (a non-empty
// `notPositive` refuses 0 or less with that text); its refusal is thrown.
void requireAmount(const store::Decimal& amount, const store::FieldDef& field,
                   const QString& notPositive = {});
template <class Row>
void requireAmount(const store::Decimal& amount, store::Decimal Row::*member,
                   const QString& notPositive = {}) {
  requireAmount(amount, store::fieldDef(member), notPositive);
}

// Runs `work` inside one Database::write(...): a Refused thrown by it undoes everything it
// wrote and is returned; StoreError goes on (nothing written either).
store::Verdict storing(store::Database& db, const std::function<void()>& work);

// Account lookup: the first `cpt` row in table order whose name, trimmed, equals the name
// given, trimmed (case counts).
std::optional<store::cpt> accountByName(const store::Table<store::cpt>& accounts, QStringView name);
// Its identifier, 0 when no account has that name.
qint64 accountId(const store::Table<store::cpt>& accounts, QStringView name);

// The list of all accounts: every `lib_cpt`, cash and bank mixed, in table order.
QStringList allAccountNames(store::Database& db);
// The names of the accounts of one kind ("NUMERAIRE" or "BANQUE"), ascending by character
// code (the kind lists preselect the last one).
QStringList accountNamesOfKind(store::Database& db, const QString& kind);

// Inside a storing block: the chosen account as it stands now, of `kind` unless that is
// empty. Refused when no account was chosen, it no longer exists or is of another kind.
store::cpt requireAccount(const store::Table<store::cpt>& accounts, QStringView name,
                          const QString& kind = {});
// Inside a storing block: the funds check on the cash book as it stands now.
void requireFunds(const store::Table<store::reg>& cashBook, qint64 account,
                  const store::Decimal& amount, store::FundsMessage message);

// Appends one cash-book row dated today by the numbering habit (store::postToCashBook).
store::reg post(store::Database& db, const QString& op, const store::Decimal& amount,
                qint64 account, const QString& label, store::Numbering numbering);

// Appends the audit row of a stored operation (joins the caller's write block).
void audit(store::Database& db, const QString& action);

// The twelve month names, "JANVIER" to "DECEMBRE", in calendar order.
const QStringList& monthNames();
// 1 to 12 for a month name, 0 for anything else.
int monthNumber(QStringView name);

}  // namespace treasury
