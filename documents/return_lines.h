#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "documents/document_lines.h"
#include "store/decimal.h"
#include "store/refusal.h"
#include "store/tables.h"
#include "ui/grid_model.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class FieldChain;
class Window;
}  // namespace ui

namespace documents {

// A line of the stored document being changed.
struct StoredDocumentLine {
  QString code;
  QString name;
  qint64 quantity = 0;
  store::Decimal price;  // gross on a purchase, as sold on a sale
  store::Decimal discount;
};

// What a return window gives the lines of its stored document.
struct ReturnLinesSetup {
  LineMerge merge = LineMerge::AddToSamePriceAndDiscount;
  QString newPartButton;   // "Nouvelle pièce"
  QString givenBackTotal;  // the value of the parts given back
  QString addedTotal;      // the value of the parts added
  QString newTotal;        // the document's total with the difference
  // Headings of the two lists while no document is shown; empty: always the lists' own.
  QStringList idleHeadings;
  // A double-click on an empty list still asks whether to remove (and removes nothing).
  bool askOnEmptyList = false;

  // The line a return of the clicked line comes off; none: the clicked line itself.
  std::function<StoredDocumentLine(const StoredDocumentLine& clicked)> lineGivenBack;
  // Whether the line may be given back at all (its stock moved since).
  std::function<store::Verdict(const StoredDocumentLine& line)> pickRefusal;
  // Whether `quantity` of the line may be given back beside the list as it stands.
  std::function<store::Verdict(const StoredDocumentLine& line, qint64 quantity,
                               const DocumentLines& givenBack)>
      givenBackRefusal;
  // The price an added part is proposed at; none: the price box starts empty.
  std::function<std::optional<store::Decimal>(const store::pce& part)> proposedPrice;
  // Whether the quantity of the added part may be taken beside the list of added parts.
  std::function<store::Verdict(const store::pce& part, qint64 quantity, const store::Decimal& price,
                               const store::Decimal& discount, const DocumentLines& added)>
      addedRefusal;
};

// The lines of a changed stored document: its lines beside the window's header (a
// double-click picks one to give back), the entry of a part given back or added ("Nouvelle
// pièce", its code, price, quantity, discount and ">>"), the two lists of parts given back and
// added (a double-click asks to remove a part), their values, the difference (added − given
// back) and the new total. Refusals keep the focus on the box left onward.
class ReturnLines : public QWidget {
 public:
  ReturnLines(ReturnLinesSetup setup, ui::Window& window, ui::FieldChain& chain, QWidget* header,
              QWidget* parent);

  // Told after the lists changed; `added` when a row was just added.
  std::function<void(bool added)> onChanged;

  // A document is shown: its total and lines, both lists empty, the focus on "Nouvelle pièce".
  void show(const store::Decimal& total, std::vector<StoredDocumentLine> lines);
  // No document: everything emptied and disabled.
  void reset();

  const DocumentLines& givenBack() const { return givenBack_; }
  const DocumentLines& added() const { return added_; }
  store::Decimal difference() const { return added_.total() - givenBack_.total(); }

 private:
  enum class Entry { None, GivenBack, Added };

  void clearEntry();
  void showLists();
  void linePicked(int row);
  void newPart();
  void codeLeft();
  void priceLeft();
  void quantityLeft();
  void discountLeft();
  void addEntry();
  void listClicked(DocumentLines& list, int row);
  void refuse(QLineEdit* box, const store::Refusal& refusal);
  bool eventFilter(QObject* watched, QEvent* event) override;

  ReturnLinesSetup setup_;
  ui::Window& window_;
  ui::FieldChain& chain_;
  std::optional<store::Decimal> total_;  // of the document shown
  std::vector<StoredDocumentLine> lines_;
  ui::GridModel<StoredDocumentLine>* linesModel_;
  QTableView* linesGrid_;
  QPushButton* newPart_;
  QLineEdit* code_;
  QLineEdit* description_;
  QLineEdit* price_;
  QLineEdit* quantity_;
  QLineEdit* discount_;
  QPushButton* add_;
  QTableView* givenBackGrid_;
  QTableView* addedGrid_;
  ui::GridModel<DocumentLine>* givenBackModel_;
  ui::GridModel<DocumentLine>* addedModel_;
  ui::GridModel<DocumentLine>* idleModel_ = nullptr;
  QLineEdit* givenBackTotal_;
  QLineEdit* addedTotal_;
  QLineEdit* difference_;
  QLineEdit* newTotal_;

  DocumentLines givenBack_;
  DocumentLines added_;
  Entry entry_ = Entry::None;
  StoredDocumentLine picked_;  // the line given back, or the part added (code and name)
  // The box and value last refused: told once, not again each time it is left unchanged.
  std::optional<std::pair<QLineEdit*, QString>> refused_;
};

}  // namespace documents
