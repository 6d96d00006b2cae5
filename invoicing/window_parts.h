#pragma once

#include <QString>

#include "store/decimal.h"

class QBoxLayout;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// What the windows turning vouchers into sales share besides their grids: texts, money boxes.
namespace invoicing {

inline const QString kInformation = QStringLiteral("Information");
inline const QString kTakeVoucherQuestion =
    QStringLiteral("Voulez-Vous vraiment exploiter ce bon...?");
inline const QString kTotalLabel =
    QStringLiteral("Total Facture..................................");
inline const QString kClientLabel = QStringLiteral("Client..................................");

// The amount a box holds, 0 when it holds none.
store::Decimal amountIn(const QLineEdit* box);
// Label, box and "DHS" on a row of the grid, in columns 0 to 2.
void addAmountRow(QGridLayout* grid, int row, const QString& label, QLineEdit* box);

// The buttons at the foot of the window, in a row: "Autre Facture" (`autre`, left out when not
// asked), "Valider" (`valider`), "Annuler" (`annuler`). "Autre Facture" and "Annuler" are marked
// as clearing (ui::Window::setClearing): the window says when its entry is under way.
struct InvoiceButtons {
  QPushButton* autre = nullptr;
  QPushButton* valider;
  QPushButton* annuler;
};
InvoiceButtons addInvoiceButtons(QWidget* parent, QBoxLayout* layout, bool withAutre = true);

}  // namespace invoicing
