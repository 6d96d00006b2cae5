#pragma once

#include <QString>

#include "store/decimal.h"

// The amount in words that printed documents show, and the two program-wide values through
// which printing windows hand it to their layouts.
namespace shell {

// The amount in French words, upper case: the words of the thousand millions, millions,
// thousands and units, "DHS", the words of the cents, "CTS", always joined by one blank each,
// also around empty groups (1000 gives "   MILLE  DHS ZERO CTS"). The amount is first rounded
// to 2 decimals, half away from zero; a negative result is led by "MOINS ". Above the
// thousand millions the count of thousand millions is written whole ("MILLE MILLIARD").
// Never fails.
QString amountInWords(const store::Decimal& amount);

// Program-wide amount `rtotg` and its words `chaine`, shared by a printing window and the
// layout it prints. Empty (0 and "") until a window sets them.
store::Decimal rtotg();
void setRtotg(const store::Decimal& amount);
const QString& chaine();
// A printing window empties `chaine` when it opens.
void clearChaine();

// Replaces `chaine` whole with the words of `rtotg`.
void lchif();

}  // namespace shell
