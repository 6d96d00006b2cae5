#pragma once

#include <QDate>
#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/ledgers.h"

// Small helpers the master-data rules share.
namespace reference {

// The ledger rules live with the store; the master-data rules name them here.
using store::chequePending;
using store::creditLeft;

}  // namespace reference
