#pragma once

#include <QString>

#include "purchasing/purchase_store.h"
#include "store/database.h"

// Purchases stored by several copies at once, some killed in the middle: the shop they buy for
// and the check that every purchase is whole or absent.
namespace durability {

// The cash account's opening money; each purchase takes kAdvance from it.
inline const store::Decimal kOpening(100'000);
inline const store::Decimal kAdvance(3);
inline const store::Decimal kCheque(2);
// Every purchase brings these quantities into the two lots all purchases share.
inline constexpr qint64 kSharedA = 2;
inline constexpr qint64 kSharedB = 1;

// Every table, one supplier, one depot, a cash and a bank account, the opening money.
void prepareShop(const QString& folder, const store::Decimal& opening = kOpening);

// The `i`th purchase of writer `writer`: three lines (two into the shared lots, one of its own
// part), an advance, a cheque and a rest.
purchasing::PurchaseEntry purchaseEntry(qint64 writer, qint64 i);

// The clock and the user the purchases are stored with.
void setUpStoring();

// Checks the folder: purchases numbered 1..N once each, each with its header, lines, lot
// receipts, cash-book, cheque, credit and audit rows, nothing else; the balance exact. Returns
// N, or throws std::runtime_error saying what is wrong.
qint64 checkPurchases(store::Database& db, const store::Decimal& opening = kOpening);

}  // namespace durability
