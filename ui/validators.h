#pragma once

#include <optional>

#include <QLocale>
#include <QValidator>

#include "store/decimal.h"

// Entry masks. A refused key leaves the box as it was, so the user can go on typing.
namespace ui {

// Unsigned numbers of at most `digits` whole digits and `decimals` decimals, typed with a
// decimal comma or point whatever the machine's locale. The empty box is acceptable (zero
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

// Texts of at most `width` characters, the width of the field the box edits. A text typed or
// pasted beyond it is refused whole (the box keeps what it held) and the user is told why,
// never cut to the width.
class TextValidator : public QValidator {
 public:
  TextValidator(int width, QObject* parent = nullptr);
  State validate(QString& input, int& pos) const override;
  int width() const { return width_; }

 private:
  int width_;
};

// The message of a text refused by a TextValidator.
QString tooLongMessage(int length, int width);

// Money totals and amounts: 11 digits and 2 decimals.
NumberValidator* moneyValidator(QObject* parent);
// Unit prices: 9 digits and 2 decimals (their fields hold 12 positions).
NumberValidator* priceValidator(QObject* parent);
// Quantities: 4 digits, no decimals (another width where a window needs it).
NumberValidator* quantityValidator(QObject* parent, int digits = 4);

// The value a number box holds: its text read with a decimal comma or point, blanks between
// thousands ignored; zero for an empty box, nothing for a text that is no number.
std::optional<store::Decimal> numberOf(const QString& text);

}  // namespace ui
