/*
 * Limits what text boxes accept and shows amounts in French form. When validate refuses an input
 * it leaves the reason in refusal_; the box's inputRejected signal then leads to BoxMask::tell,
 * which shows that reason beside the box. Both the notice and the amount form need the validator's
 * parent to be the line edit itself: with another parent, input is still refused, but silently.
 */
#include "ui/validators.h"

#include <QEvent>
#include <QLineEdit>

#include "store/text.h"
#include "ui/prompts.h"

namespace ui {

namespace {

QString plainNumber(const store::Decimal& number, int decimals) {
  return number.toString(decimals).replace(u'.', u',');
}

// An amount box shows its value in the French form ("3 000,00") whenever the user is not
// typing in it, whether typed or put there by the program; in the box it is typed plainly
// ("3000,00"), as the mask takes it.
class AmountForm : public QObject {
 public:
  AmountForm(QLineEdit* box, int decimals) : QObject(box), box_(box), decimals_(decimals) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this] {
      if (!box_->hasFocus()) show(true);
    });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) show(false);
    if (event->type() == QEvent::FocusOut) show(true);
    // The event is only watched: returning false lets the box handle its focus change as usual.
    return false;
  }

 private:
  void show(bool french) {
    if (busy_) return;
    const auto value = numberOf(box_->text());
    // numberOf reads an empty text as a default Decimal, so without the first test a box left
    // empty would be filled with a number.
    if (box_->text().trimmed().isEmpty() || !value) return;
    const QString text =
        french ? store::numberText(*value, decimals_) : plainNumber(*value, decimals_);
    if (text == box_->text()) return;
    // setText emits textChanged, which calls show again on an unfocused box; busy_ stops that
    // nested call.
    busy_ = true;
    box_->setText(text);
    busy_ = false;
  }

  QLineEdit* box_;
  int decimals_;
  bool busy_ = false;
};

}  // namespace

BoxMask::BoxMask(QObject* parent) : QValidator(parent) {
  if (auto* box = qobject_cast<QLineEdit*>(parent)) {
    connect(box, &QLineEdit::inputRejected, this, [this, box] { tell(box); });
  }
}

QValidator::State BoxMask::refuse(const QString& why) const {
  refusal_ = why;
  return Invalid;
}

void BoxMask::tell(QLineEdit* box) {
  // Only what the user types or pastes is told: a box fills by the program too, unfocused.
  if (refusal_.isEmpty() || !box->hasFocus()) return;
  // The same reason is not told again while its notice may still be up, so holding down a refused
  // key does not renew it at every repeat. A different reason is shown at once.
  if (refusal_ == lastTold_ && toldAt_.isValid() && toldAt_.elapsed() < kBoxNoticeMilliseconds) {
    return;
  }
  lastTold_ = refusal_;
  toldAt_.start();
  prompts().boxNotice(box, refusal_);
}

NumberValidator::NumberValidator(int digits, int decimals, QObject* parent)
    : BoxMask(parent), digits_(digits), decimals_(decimals) {
  // The AmountForm belongs to the box and goes with it. Boxes for whole numbers get none.
  if (auto* box = qobject_cast<QLineEdit*>(parent); box && decimals > 0) {
    new AmountForm(box, decimals);
  }
}

QString NumberValidator::accepted() const {
  if (decimals_ == 0)
    return QStringLiteral("%1 chiffres au plus, sans signe ni décimale").arg(digits_);
  return QStringLiteral("%1 chiffres et %2 décimales au plus").arg(digits_).arg(decimals_);
}

// Counts digits on each side of a single comma or point. With 9 digits and 2 decimals, "12,34"
// passes, "12,345" is refused when fraction reaches 3, and "3 000,00" is refused at the space. An
// empty input passes.
QValidator::State NumberValidator::validate(QString& input, int&) const {
  int whole = 0;
  int fraction = 0;
  bool seenPoint = false;
  for (const QChar c : input) {
    // isDigit also accepts the digits of other scripts; the second test leaves only 0 to 9.
    if (c.isDigit() && c.unicode() < 128) {
      if (seenPoint) {
        if (++fraction > decimals_) return refuse(accepted());
      } else if (++whole > digits_) {
        return refuse(accepted());
      }
    } else if ((c == u',' || c == u'.') && decimals_ > 0 && !seenPoint) {
      seenPoint = true;
    } else {
      return refuse(accepted());
    }
  }
  return Acceptable;
}

TextValidator::TextValidator(int width, QObject* parent) : BoxMask(parent), width_(width) {}

QValidator::State TextValidator::validate(QString& input, int&) const {
  for (qsizetype i = 0; i < input.size(); ++i) {
    if (store::fitsCp1252(QStringView(input).sliced(i, 1))) continue;
    // A character beyond the first 65536 (a pictogram, a rare ideogram) takes two.
    const qsizetype length = input.at(i).isHighSurrogate() && i + 1 < input.size() ? 2 : 1;
    return refuse(refusedCharacterMessage(input.mid(i, length)));
  }
  // Reached only when no character was refused, so an input that is both too long and holds a bad
  // character is told about the character.
  if (input.size() > width_) return refuse(tooLongMessage(width_));
  return Acceptable;
}

QString tooLongMessage(int width) { return QStringLiteral("%1 caractères au plus").arg(width); }

QString refusedCharacterMessage(const QString& character) {
  return QStringLiteral("caractère non accepté : %1").arg(character);
}

NumberValidator* moneyValidator(QObject* parent) { return new NumberValidator(11, 2, parent); }

NumberValidator* priceValidator(QObject* parent) { return new NumberValidator(9, 2, parent); }

NumberValidator* quantityValidator(QObject* parent, int digits) {
  return new NumberValidator(digits, 0, parent);
}

// Reads both the typed and the French form: "3 000,00" loses its space, plain, no-break or narrow
// no-break, and its comma becomes a point, so "3000.00" is parsed.
std::optional<store::Decimal> numberOf(const QString& text) {
  QString plain = text.trimmed();
  if (plain.isEmpty()) return store::Decimal();
  plain.remove(u' ');
  plain.remove(QChar(0x00a0));
  plain.remove(QChar(0x202f));
  plain.replace(u',', u'.');
  return store::Decimal::parse(plain);
}

}  // namespace ui
