#pragma once

#include <optional>

#include <QLocale>
#include <QValidator>

#include "store/decimal.h"

// Entry masks. A refused key leaves the box as it was, so the user can go on typing.
namespace ui {

// Unsigned numbers of at most `digits` whole digits and `decimals` decimals. The decimal
// point is the locale's; '.' is taken too (the keypad's). The empty box is acceptable (zero
// or nothing, as the window decides).
class NumberValidator : public QValidator {
 public:
  NumberValidator(int digits, int decimals, QObject* parent = nullptr);
  State validate(QString& input, int& pos) const override;

  int digits() const { return digits_; }
  int decimals() const { return decimals_; }

 private:
  int digits_;
  int decimals_;
};

// Money: 11 digits and 2 decimals.
NumberValidator* moneyValidator(QObject* parent);
// Quantities: 4 digits, no decimals (another width where a window needs it).
NumberValidator* quantityValidator(QObject* parent, int digits = 4);

// The value a masked box holds: its text read with the locale's decimal point (or '.');
// zero for an empty box, nothing for a text the masks would refuse.
std::optional<store::Decimal> numberOf(const QString& text, const QLocale& locale = QLocale());

}  // namespace ui
