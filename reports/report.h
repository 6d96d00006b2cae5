#pragma once

#include <stdexcept>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include "store/decimal.h"

class QWidget;

// The report engine: a named layout, filled with the rows and values of the printing window,
// shown in a preview window and then printed through the printer-choice dialog.
namespace reports {

// One row as the layout shows it: field name -> shown text (already formatted, see below).
using Record = QMap<QString, QString>;
using Rows = QList<Record>;
// The program-wide values of the printing window (`chaine`, `rtotg`, `rnom_cln`, ...), as
// shown texts.
using Values = QMap<QString, QString>;

// A layout that does not exist or does not parse; a fault of the program, not of the user.
class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a finished print goes. The default shows the preview, then the printer-choice dialog;
// tests install one that keeps the HTML (see PdfOutput).
class Output {
 public:
  virtual ~Output() = default;
  virtual void deliver(const QString& layout, const QString& html, QWidget* parent) = 0;
};

// Installs an output; nullptr puts the default back. The output must outlive its use.
void setOutput(Output* output);

// The layout's HTML for these rows and values. The layout is the resource
// ":/reports/layouts/<layout>.html"; throws ReportError when there is none or it does not parse.
QString render(const QString& layout, const Rows& rows, const Values& values = {});

// Renders the layout and hands it to the output: with the default output, a preview window
// (A4, numbered pages), then, once it is closed, the printer-choice dialog. Returns when both
// are closed.
void print(const QString& layout, const Rows& rows, const Values& values = {},
           QWidget* parent = nullptr);

// Shown forms of values, for rows and values: the French form of the windows whatever the
// machine's locale (store::numberText).
// A number with its decimals ("1 234,50").
QString numberText(const store::Decimal& number, int decimals);
// An amount with 2 decimals and the currency label ("1 234,50 DHS").
QString amountText(const store::Decimal& amount);
// dd/mm/yyyy; the empty date gives the empty text.
QString dateText(const QDate& date);
// dd/mm/yyyy hh:mm (24-hour clock); the empty moment gives the empty text.
QString dateTimeText(const QDateTime& moment);

}  // namespace reports
