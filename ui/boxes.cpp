/*
 * Sets up existing line edits as text, number, money or password boxes, and writes numbers into
 * them. The specialised makers go through makeTextBox() and makeNumberBox(), so limits and
 * validators are set in one place.
 */
#include "ui/boxes.h"

#include <algorithm>

#include <QLineEdit>

#include "store/text.h"
#include "ui/remembered.h"
#include "ui/validators.h"

namespace ui {

namespace {
// Caps the width shown, not the text accepted: a field of 10 shows 8 characters (the minimum), one
// of 30 shows 20, one of 100 shows 32.
constexpr int kShownCharacters = 32;
}  // namespace

void makeTextBox(QLineEdit* box, int width) {
  // The built-in limit would silently cut a long paste; kept this high, it lets TextValidator see
  // the whole text and refuse it.
  box->setMaxLength(32767);
  box->setValidator(new TextValidator(width, box));
  // Wide enough to read what it usually holds: two thirds of a code, most of a name.
  const int shown = std::clamp(width * 2 / 3, 8, kShownCharacters);
  box->setMinimumWidth(box->fontMetrics().averageCharWidth() * shown + 16);
}

void makeNumberBox(QLineEdit* box, int digits, int decimals) {
  box->setValidator(new NumberValidator(digits, decimals, box));
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void makeFieldBox(QLineEdit* box, const store::FieldDef& field) {
  if (field.kind == store::FieldKind::Number) {
    // The field's width counts the decimal point as well: N(14,2) leaves 14 - 2 - 1 = 11 whole
    // digits, while N(4) has no point and keeps 4.
    const int point = field.decimals > 0 ? 1 : 0;
    makeNumberBox(box, field.width - field.decimals - point, field.decimals);
  } else {
    makeTextBox(box, field.width);
  }
}

void makeMoneyBox(QLineEdit* box) { makeNumberBox(box, 11, 2); }

void makePriceBox(QLineEdit* box) { makeNumberBox(box, 9, 2); }

void makeShownMoneyBox(QLineEdit* box) {
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void makePasswordBox(QLineEdit* box, int width) {
  makeTextBox(box, width);
  box->setEchoMode(QLineEdit::Password);
  box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  forgetTyped(box);
}

QString entryText(const store::Decimal& number, int decimals) {
  return number.toString(decimals).replace(u'.', u',');
}

void setNumber(QLineEdit* box, const store::Decimal& number, int decimals) {
  box->setText(box->isReadOnly() || !box->hasFocus() ? store::numberText(number, decimals)
                                                     : entryText(number, decimals));
}

}  // namespace ui
