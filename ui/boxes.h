#pragma once

#include <QString>

#include "store/decimal.h"
#include "store/field.h"

class QLineEdit;

// The kinds of entry box every window uses, each made once here.
namespace ui {

// A text box of a field `width` characters wide: a longer text typed or pasted is refused
// with a message and the box keeps what it held (see TextValidator).
void makeTextBox(QLineEdit* box, int width);

// A number box of `digits` whole digits and `decimals` decimals (the field's own), right-
// aligned, typed with a decimal comma or point. Money: 11 and 2; unit prices: 9 and 2. A box
// with decimals shows its value in the French form once left (see NumberValidator).
void makeNumberBox(QLineEdit* box, int digits, int decimals);
void makeMoneyBox(QLineEdit* box);
void makePriceBox(QLineEdit* box);

// A box that edits a field of a table: a text box of the field's width, or a number box of
// the field's own digits (N(14,2) money: 11 and 2; N(12,2) prices: 9 and 2; N(4) lines: 4).
void makeFieldBox(QLineEdit* box, const store::FieldDef& field);
template <class Row>
void makeFieldBox(QLineEdit* box, const char* field) {
  const auto& schema = Row::schema();
  makeFieldBox(box,
               schema.columns()
                   .at(static_cast<std::size_t>(schema.indexOfName(QString::fromLatin1(field))))
                   .def);
}

// A read-only box showing an amount the window computes (a total, a rest), right-aligned and
// out of the way of the keyboard.
void makeShownMoneyBox(QLineEdit* box);

// A password box of `width` characters: each character shows as "*"; it never offers the
// texts typed before.
void makePasswordBox(QLineEdit* box, int width);

// A number as a box holds it for editing: decimal comma, no blanks ("1234,50").
QString entryText(const store::Decimal& number, int decimals);
// Puts a number in a number box in that form while the user is in it; otherwise (and in a
// read-only box) as the windows show numbers ("1 234,50").
void setNumber(QLineEdit* box, const store::Decimal& number, int decimals);

}  // namespace ui
