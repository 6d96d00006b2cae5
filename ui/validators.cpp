#include "ui/validators.h"

namespace ui {

NumberValidator::NumberValidator(int digits, int decimals, QObject* parent)
    : QValidator(parent), digits_(digits), decimals_(decimals) {}

QValidator::State NumberValidator::validate(QString& input, int&) const {
  const QChar point = locale().decimalPoint().front();
  int whole = 0;
  int fraction = 0;
  bool seenPoint = false;
  for (const QChar c : input) {
    if (c.isDigit() && c.unicode() < 128) {
      if (seenPoint) {
        if (++fraction > decimals_) return Invalid;
      } else if (++whole > digits_) {
        return Invalid;
      }
    } else if ((c == point || c == u'.') && decimals_ > 0 && !seenPoint) {
      seenPoint = true;
    } else {
      return Invalid;
    }
  }
  return Acceptable;
}

NumberValidator* moneyValidator(QObject* parent) { return new NumberValidator(11, 2, parent); }

NumberValidator* quantityValidator(QObject* parent, int digits) {
  return new NumberValidator(digits, 0, parent);
}

std::optional<store::Decimal> numberOf(const QString& text, const QLocale& locale) {
  QString plain = text.trimmed();
  if (plain.isEmpty()) return store::Decimal();
  plain.replace(locale.decimalPoint(), QStringLiteral("."));
  return store::Decimal::parse(plain);
}

}  // namespace ui
