#pragma once

#include <functional>

#include <QString>

#include "documents/document_frame.h"
#include "store/decimal.h"
#include "store/tables.h"

class QBoxLayout;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// What the windows turning vouchers into sales share besides their grids: texts, rows of boxes,
// the document frame of an invoice of vouchers.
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

// "Total Facture" (`mont_vnt`, read-only) with "FIN" (`fin`) beside it, on a row of the grid.
struct TotalRow {
  QLineEdit* total;
  QPushButton* fin;
};
TotalRow addTotalRow(QWidget* parent, QGridLayout* grid, int row);

// The buttons at the foot of the window, in a row: "Autre Facture" (`autre`, left out when not
// asked), "Valider" (`valider`), "Annuler" (`annuler`). "Autre Facture" and "Annuler" are marked
// as clearing (ui::Window::setClearing): the window says when its entry is under way.
struct InvoiceButtons {
  QPushButton* autre = nullptr;
  QPushButton* valider;
  QPushButton* annuler;
};
InvoiceButtons addInvoiceButtons(QWidget* parent, QBoxLayout* layout, bool withAutre = true);

class LineGrid;
class VoucherGrid;

// The lists of an invoice of vouchers, made by the document frame.
struct VoucherLists {
  VoucherGrid* vouchers = nullptr;  // a double-click on a row hands that voucher to `chosen`
  LineGrid* lines = nullptr;
};

// The document frame of an invoice of vouchers: the voucher list above the line list it gives
// (so the window fits a 1024x768 screen), made into `lists`; "Total Facture" (`mont_vnt`) with
// "FIN"; "Frais" (`frs_vnt`); the payment of a sale (money in) with cash tested against the rest
// shown and "Aucun compte numéraire" when cash is to be received and no cash account exists.
// `lists` must outlive the frame's construction.
documents::DocumentSetup voucherInvoiceSetup(QWidget* window, VoucherLists& lists,
                                             std::function<void(const store::bon&)> chosen);

}  // namespace invoicing
