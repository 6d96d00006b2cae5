/*
 * Checks number and text entry as it is typed, and turns number texts into decimals. The
 * validators answer only Acceptable or Invalid, so an edit is either taken or refused at once.
 * Half-typed numbers therefore pass, and numberOf() reads the result later.
 */
#include "ui/validators.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "ui/prompts.h"

namespace ui {

NumberValidator::NumberValidator(int digits, int decimals, QObject* parent)
    : QValidator(parent), digits_(digits), decimals_(decimals) {}

QValidator::State NumberValidator::validate(QString& input, int&) const {
  int whole = 0;
  int fraction = 0;
  bool seenPoint = false;
  for (const QChar c : input) {
    // isDigit() also accepts the digits of other scripts; the second test keeps ASCII only.
    if (c.isDigit() && c.unicode() < 128) {
      if (seenPoint) {
        // With 2 decimals, "1,234" is refused at the 4, when the count reaches 3.
        if (++fraction > decimals_) return Invalid;
      } else if (++whole > digits_) {
        return Invalid;
      }
    } else if ((c == u',' || c == u'.') && decimals_ > 0 && !seenPoint) {
      seenPoint = true;
    } else {
      return Invalid;
    }
  }
  return Acceptable;
}

TextValidator::TextValidator(int width, QObject* parent) : QValidator(parent), width_(width) {}

QValidator::State TextValidator::validate(QString& input, int&) const {
  // The length counts UTF-16 units, so a character outside the basic plane takes two.
  if (input.size() <= width_) return Acceptable;
  // Told once the box has put its text back, not in the middle of its edit.
  QPointer<QWidget> box = qobject_cast<QWidget*>(parent());
  const QString message = tooLongMessage(static_cast<int>(input.size()), width_);
  // The box may be gone when the queued call runs, hence the QPointer. A validator whose parent is
  // no widget refuses silently.
  QMetaObject::invokeMethod(
      const_cast<TextValidator*>(this),
      [box, message] {
        if (box) prompts().tell(box->window(), QStringLiteral("Avertissement"), message);
      },
      Qt::QueuedConnection);
  return Invalid;
}

QString tooLongMessage(int length, int width) {
  return QStringLiteral("Ce texte a %1 caractères : la case n'en prend que %2. Raccourcissez-le.")
      .arg(length)
      .arg(width);
}

NumberValidator* moneyValidator(QObject* parent) { return new NumberValidator(11, 2, parent); }

NumberValidator* priceValidator(QObject* parent) { return new NumberValidator(9, 2, parent); }

NumberValidator* quantityValidator(QObject* parent, int digits) {
  return new NumberValidator(digits, 0, parent);
}

std::optional<store::Decimal> numberOf(const QString& text) {
  QString plain = text.trimmed();
  if (plain.isEmpty()) return store::Decimal();
  plain.remove(u' ');
  // No-break spaces, as French formatting puts between thousands, go too: "1 234,50" becomes
  // "1234.50".
  plain.remove(QChar(0x00a0));
  plain.remove(QChar(0x202f));
  plain.replace(u',', u'.');
  return store::Decimal::parse(plain);
}

}  // namespace ui
