#pragma once

#include <QString>

#include "store/decimal.h"
#include "store/field.h"
#include "store/refusal.h"
#include "store/schema.h"

namespace store {

// The check a storing function makes of an amount it was given (typed in a window, or passed
// by a test or another caller) before writing it into a number field. Without it the field
// would round extra decimals in silence (12.345 stored as 12.35, 0.001 as 0.00) and an amount
// too wide would end the write with a store error instead of a message.
//
// Refused with an "Avertissement", in this order:
// - when `notPositive` is not empty, an amount of 0 or less, with that text (each window has
//   its own words for it); an empty `notPositive` leaves the sign to the caller;
// - more decimals than the field holds ("... 2 chiffres après la virgule au plus.", or
//   "... nombre entier attendu." for a field without decimals);
// - more whole digits than the field's width leaves (N(14,2): 11; "... 11 chiffres avant la
//   virgule au plus.").
Verdict checkAmount(const Decimal& amount, const FieldDef& field, const QString& notPositive = {});

// The same for the field of a row member (`&reg::mont`).
template <class Row>
Verdict checkAmount(const Decimal& amount, Decimal Row::*member, const QString& notPositive = {}) {
  return checkAmount(amount, fieldDef(member), notPositive);
}

}  // namespace store
