#pragma once

#include <QString>

// The fixed words stored in the tables' coded fields. Other programs and earlier rows read
// them as they stand, so they never change.
namespace store {

// `cpt.vnt_cpt`: the kind of an account.
inline const QString kCashAccount = QStringLiteral("NUMERAIRE");
inline const QString kBankAccount = QStringLiteral("BANQUE");

// `reg.op` (and the pay ledgers' `op`): money in, money out.
inline const QString kMoneyIn = QStringLiteral("ENTREE");
inline const QString kMoneyOut = QStringLiteral("SORTIE");

// `crdfrn.op`, `crdcln.op`: a debt grows, a debt is paid down.
inline const QString kCredit = QStringLiteral("CREDIT");
inline const QString kPaid = QStringLiteral("PAYEE");

// `ann` of a cancelled document, `vnt_dpt` of a depot that sells.
inline const QString kYes = QStringLiteral("OUI");

}  // namespace store
