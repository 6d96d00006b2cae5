#pragma once

#include <optional>

#include <QDate>
#include <QString>

class QLineEdit;

// Date boxes: dd/mm/yyyy through an input mask, so the eight digits typed (or sent by a
// scanner) fill the day, the month and the year, and nothing but digits can be typed.
namespace ui {

void makeDateBox(QLineEdit* box);

// What a date box holds: blank (nothing typed), a date, or a text that is no date (a part of
// the digits, the 31st of February).
struct DateEntry {
  bool blank = true;
  std::optional<QDate> date;
  bool bad() const { return !blank && !date; }
};
DateEntry dateIn(const QLineEdit* box);
void setDate(QLineEdit* box, const QDate& date);

// The message of a date box holding no date, for the windows whose rules give none.
QString badDateMessage(const QLineEdit* box);

}  // namespace ui
