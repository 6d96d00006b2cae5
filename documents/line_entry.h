#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

#include "documents/document_lines.h"
#include "store/decimal.h"
#include "store/refusal.h"
#include "store/tables.h"
#include "ui/grid_model.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace ui {
class FieldChain;
}

// The line entry of a document window: the entry mode (`choix1` by code with the pick list
// `liste`, `choix2` by barcode), the code box `cd_pce`, the barcode box `bar_pce`, the
// description line `lib_pce`, the price hint `aa`, the price `pu`, the quantity `qte`, the
// discount `rem`, the buttons ">>" `ajout`, "X" `supp` and "FIN" `fin`, and the lines grid
// `grille` over the window's line table. The window gives its policies; the entry owns the
// enabling from one box to the next and the focus moves along it.
namespace documents {

// Where a line's unit price comes from.
enum class PriceSource {
  Typed,     // the user types it (purchases)
  Proposed,  // the window proposes it and the box is read-only (sales, vouchers)
  // The window proposes it and the user may type another above 0 (the counter sale).
  ProposedTyped,
  // The lot double-clicked in the lots grid `lots` (transfers, unavailable stock). Such a line
  // moves stock and sells nothing: a quantity of 0 is taken (a stock move may list a line of
  // 0), and the lines grid shows no value column "Total".
  Lot,
};

// How the part of a line is found.
enum class PartEntry {
  // The entry modes `choix1` (by code, with the pick list) and `choix2` (by barcode).
  Modes,
  // No entry modes (the counter sale): the code and barcode boxes are open together from open()
  // on and there is no pick list; a barcode found fills the code box only, the user going on
  // from there; ">>" and "X" give the focus back to the code box, "X" closing the barcode box
  // until the next open().
  CodeAndBarcode,
  // No barcode (purchase orders): no `choix1`, `choix2` or `bar_pce`; the code box and the pick
  // list are enabled whenever the entry is open, and take the focus after each line.
  Code,
};

// What the per-line check sees when the quantity box is left.
struct LineCheck {
  const store::pce& part;
  qint64 quantity = 0;              // typed
  qint64 onOtherLines = 0;          // of the same part, already on the document's other lines
  qint64 onSameLine = 0;            // already on the line the entry adds to (from the same lot)
  const store::stk* lot = nullptr;  // the chosen lot (PriceSource::Lot)
};

// What the description box shows of a part found by its code.
enum class Description {
  Part,  // partDescription: "NAME  POUR : BRAND  SERIE :SERIES  MODEL : MODEL"
  Line,  // lineDescription: "NAME  POUR  MODEL  BRAND  SERIES" (purchase orders)
};

struct LineTexts {
  // The labels of the code, barcode and price boxes, whole; empty: "Réferance", "Code" and
  // "Prix Unitaire", each followed by the dots.
  QString codeLabel;
  QString barcodeLabel;
  QString priceLabel;
  // The label beside the price hint `aa` (the sale windows' "{"); empty: none.
  QString hintLabel;
  // The label before the pick list `liste` (the purchase order's and stock moves' "{");
  // empty: none.
  QString listLabel;
  QString codeNotFound = QStringLiteral("   Code pièce introuvable      ");
  QString barcodeNotFound = QStringLiteral("   pièce introuvable      ");
  QString finished = QStringLiteral("   Facture finie     ");  // double-click while "FIN" is off
  QString noPrice = QStringLiteral("Tapez un prix unitaire supérieur à 0.");  // ">>" at price 0
  QString removeTitle = QStringLiteral("Supprission");
  QString removeQuestion = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETTE PIECE  ?");
  // The grid's headings: first, before any line, then once the document is open.
  QString idleNameHeading = QStringLiteral("Pièce");
  QString nameHeading = QStringLiteral("PIECE");
  QString quantityHeading = QStringLiteral("QUANTITE");
  QString refHeading = QStringLiteral("REF");
  // Before any line, where they differ from the headings above (empty: the same).
  QString idleQuantityHeading;
  QString idleRefHeading;
  // What follows each label's text ("Réferance", "Code", "Pièce", ...), blank included.
  QString dots = QStringLiteral(" ........");
};

struct LinePolicies {
  QString table = QStringLiteral("factvnt");  // the scratch line table's name
  LineMerge merge = LineMerge::ReplaceSamePrice;
  LineNames names = LineNames::Cut;  // what the lines keep of the part's name
  PriceSource price = PriceSource::Typed;
  // PriceSource::Proposed: the price shown for a part found.
  std::function<store::Decimal(const store::pce& part)> proposedPrice;
  // PriceSource::Lot: the lots offered for a part found (grid columns "PU" and "QUANTITE").
  std::function<std::vector<store::stk>(const store::pce& part)> lots;
  // The hint shown in `aa` for a part found (the last purchase price, the client's earlier
  // price); nothing leaves it empty.
  std::function<std::optional<store::Decimal>(const store::pce& part)> hint;
  // Run when the quantity box is left with a quantity above 0; a refusal is shown and the
  // entry stays on the quantity.
  std::function<store::Verdict(const LineCheck& check)> check;
  // Run when a code is typed that no part bears; without it the entry says `codeNotFound`.
  std::function<void(const QString& code)> unknownCode;
  bool discount = true;  // without a discount box, the quantity enables ">>"
  // ">>" leaves the last part's barcode in its box (otherwise it empties it with the others).
  bool keepBarcodeAfterAdd = false;
  PartEntry partEntry = PartEntry::Modes;
  // ">>" and "X" give the focus back to the code box, open, though the entry mode is cleared
  // (the sale windows); always so with PartEntry::CodeAndBarcode.
  bool codeOpenAfterLine = false;
  // Whether the discount must be a number of 0 or more before ">>" opens.
  bool discountTested = true;
  // The whole digits the quantity box accepts.
  int quantityDigits = 10;
  // The whole digits a typed unit price accepts: a line's price field N(12,2) holds 9; a
  // purchase order's price is money, 11.
  int priceDigits = 9;
  qint64 maxQuantity = 9999;
  // A typed code is found trimmed with case counting, not upper-cased on both sides.
  bool exactCode = false;
  // After ">>" and "X" the search mode stays chosen and its box takes the focus; otherwise
  // each line starts with the choice of a mode.
  bool keepMode = false;
  Description description = Description::Part;
  // A document stored line by line (purchase orders): run when ">>" is pressed, before the line
  // enters the line table; a refusal is shown and nothing is added. `unstorePart` runs once the
  // removal of a part's lines is confirmed, with the code shown. Such a document has no "FIN"
  // (no payment to reach): the button stays hidden, and is still enabled exactly while the
  // document has lines, which is what a double-click on the grid asks.
  std::function<store::Verdict(const DocumentLine& entered)> storeLine;
  std::function<void(const QString& code)> unstorePart;
  LineTexts texts;
};

class LineEntry : public QWidget {
 public:
  LineEntry(LinePolicies policies, ui::FieldChain& chain, QWidget* parent = nullptr);

  // The header is complete: the line table is emptied and shown, the entry mode enabled.
  void open();
  // Empties and disables every box, shows the grid idle; the lines stay until the next open().
  void reset();
  // Shows a stored document's lines (one called back) in place of the line table's.
  void load(const std::vector<DocumentLine>& lines);
  // Takes a part as if found by its code (a part added on the spot); `withHint` shows `aa`.
  void takePart(const store::pce& part, bool withHint);

  // The code box's text, as typed.
  QString code() const;
  // Offers a code added to `pce` since open() in the pick list.
  void addCode(const QString& code);

  const DocumentLines& lines() const { return lines_; }
  QTableView* grid() const { return grid_; }
  QPushButton* finButton() const { return fin_; }

  // Told after a line was added or removed (the payment is withdrawn), and on "FIN".
  std::function<void()> onLinesChanged;
  std::function<void()> onFinished;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void focusChoice();
  void showModel(ui::GridModel<DocumentLine>* model);
  void choiceMade(int option);
  void referencePicked();
  void codeLeft();
  void barcodeLeft();
  void lotChosen(int row);
  void priceLeft();
  void quantityLeft();
  // The window's check of the part at `quantity` and the price in its box; passed, the price
  // it passed at is kept.
  store::Verdict lineRefusal(qint64 quantity);
  bool linePasses(qint64 quantity);  // the same, its refusal shown
  // Refuses the value of the box being left: shown once for a value, the focus held to correct
  // it when left onward.
  void refuse(QLineEdit* box, const store::Refusal& refusal);
  void discountLeft();
  void addLine();
  void lineDoubleClicked(int row);
  void removePart();
  void finish();
  void clearEntry();
  // clearEntry() at the end of a line, taking the search mode up again when it is kept.
  void nextLine();
  void showLines();
  qint64 minQuantity() const { return p_.price == PriceSource::Lot ? 0 : 1; }
  std::optional<qint64> typedQuantity() const;
  void act(const std::function<void()>& step);
  store::Decimal price() const;
  store::Decimal discount() const;

  LinePolicies p_;
  ui::FieldChain& chain_;
  DocumentLines lines_;
  std::optional<store::pce> part_;
  std::optional<std::pair<QLineEdit*, QString>> refused_;  // the box and value last refused
  std::optional<store::stk> lot_;
  std::optional<store::Decimal> checkedPrice_;  // the price the last quantity check passed at
  bool open_ = false;
  std::vector<store::stk> offeredLots_;
  QString selectedCode_;
  QString keptBarcode_;  // the barcode ">>" left in its box (keepBarcodeAfterAdd)
  int lastChoice_ = 1;   // the entry mode of the last line: 1 by code, 2 by barcode

  QButtonGroup* choice_;
  QRadioButton* byReference_;
  QRadioButton* byBarcode_;
  QLineEdit* reference_;
  QComboBox* references_;
  QLineEdit* barcode_;
  QLineEdit* description_;
  QLineEdit* hint_;
  QLineEdit* price_;
  QLineEdit* quantity_;
  QLineEdit* discount_ = nullptr;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* fin_;
  QTableView* lotsGrid_ = nullptr;
  ui::GridModel<store::stk>* lotsModel_ = nullptr;
  QTableView* grid_;
  ui::GridModel<DocumentLine>* idleModel_;
  ui::GridModel<DocumentLine>* linesModel_;
};

}  // namespace documents
