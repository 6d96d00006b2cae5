#pragma once

#include <QString>

#include "store/decimal.h"

class QGridLayout;
class QLineEdit;
class QWidget;

// What the windows turning vouchers into sales share besides their grids: texts, money boxes.
namespace invoicing {

inline const QString kInformation = QStringLiteral("Information");
inline const QString kTakeVoucherQuestion = QStringLiteral("Voulez-Vous vraiment exploiter ce bon...?");
inline const QString kTotalLabel = QStringLiteral("Total Facture..................................");
inline const QString kClientLabel = QStringLiteral("Client..................................");

// A money box (11 digits and 2 decimals).
QLineEdit* amountBox(QWidget* parent, const char* name);
// The amount a box holds, 0 when it holds none.
store::Decimal amountIn(const QLineEdit* box);
// Label, box and "DHS" on a row of the grid, in columns 0 to 2.
void addAmountRow(QGridLayout* grid, int row, const QString& label, QLineEdit* box);

}  // namespace invoicing
