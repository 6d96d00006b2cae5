/*
 * Turns a line edit into a masked date box and reads it back as blank, a date or a bad text.
 */
#include "ui/date_box.h"

#include <QLineEdit>

#include "store/text.h"

namespace ui {

void makeDateBox(QLineEdit* box) {
  box->setInputMask(QStringLiteral("99/99/9999;_"));
  box->setPlaceholderText(QString());
}

DateEntry dateIn(const QLineEdit* box) {
  const QString text = box->text();
  DateEntry entry;
  // The mask's slashes remain in the text of an empty box, so they are removed before testing for
  // blank.
  entry.blank = QString(text).remove(u'/').trimmed().isEmpty();
  if (!entry.blank) entry.date = store::parseDateText(text);
  return entry;
}

void setDate(QLineEdit* box, const QDate& date) { box->setText(store::dateText(date)); }

QString badDateMessage(const QLineEdit* box) {
  return QStringLiteral(
             "« %1 » n'est pas une date : tapez le jour, le mois et l'année "
             "(jj/mm/aaaa).")
      .arg(box->displayText());
}

}  // namespace ui
