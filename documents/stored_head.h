#pragma once

#include <QDate>
#include <QString>

#include "store/decimal.h"

namespace documents {

// The head of a stored document as the windows that cancel or change it show it: its date,
// its party (supplier or client), its total and how it was paid.
struct StoredHead {
  QDate date;
  QString party;
  store::Decimal total;
  store::Decimal advance;
  store::Decimal cheque;
  QString chequeNumber;
  QDate debitDate;  // null without a cheque
  store::Decimal rest;
};

}  // namespace documents
