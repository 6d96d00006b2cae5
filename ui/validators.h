#pragma once

#include <optional>

#include <QElapsedTimer>
#include <QLocale>
#include <QValidator>

#include "store/decimal.h"

class QLineEdit;

// Entry masks. A refused key or paste leaves the box as it was, so the user can go on typing,
// and is said at once in a short notice by the box with what the box accepts (see
// Prompts::boxNotice): never a value turned into another in silence. A refusal repeated while
// its notice still shows (the rest of a scanned or pasted code) is not said again.
namespace ui {

// What every mask of a box shares: the notice of what it refused. Made with the box as its
// parent, it tells each keystroke or paste the box rejects.
class BoxMask : public QValidator {
 public:
  explicit BoxMask(QObject* parent);

 protected:
  // Refuses the input, saying why when the box rejects it.
  State refuse(const QString& why) const;

 private:
  void tell(QLineEdit* box);

  mutable QString refusal_;
  QString lastTold_;
  QElapsedTimer toldAt_;
};

// Unsigned numbers of at most `digits` whole digits and `decimals` decimals, typed with a
// decimal comma or point whatever the machine's locale. The empty box is acceptable (zero or
// nothing, as the window decides). Made with its box as parent and decimals, the box shows its
// value in the French form ("3 000,00") whenever the user is not typing in it, typed or put
// there by the program, and plainly ("3000,00") while the user is in it.
class NumberValidator : public BoxMask {
 public:
  NumberValidator(int digits, int decimals, QObject* parent = nullptr);
  State validate(QString& input, int& pos) const override;

  int digits() const { return digits_; }
  int decimals() const { return decimals_; }
  // What the box accepts, as its notice says it: "11 chiffres et 2 décimales au plus".
  QString accepted() const;

 private:
  int digits_;
  int decimals_;
};

// Texts of at most `width` characters, the width of the field the box edits, and only of
// characters the tables' code page (Windows-1252) holds. A text typed or pasted beyond the
// width is refused whole (the box keeps what it held), never cut to the width.
class TextValidator : public BoxMask {
 public:
  TextValidator(int width, QObject* parent = nullptr);
  State validate(QString& input, int& pos) const override;
  int width() const { return width_; }

 private:
  int width_;
};

// The notices of a refused text: too long for its box, a character outside the code page.
QString tooLongMessage(int width);
QString refusedCharacterMessage(const QString& character);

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
