#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "documents/stored_head.h"

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class Window;
}  // namespace ui

namespace documents {

// The object names of the display's boxes and the label of its party.
struct StoredHeadNames {
  QString number;  // the number list
  QString date;
  QString partyLabel;
  QString party;
  QString total;
  QString advance;
  QString cheque;
  QString chequeNumber;
  QString debitDate;
  QString rest = QStringLiteral("reste");
  // Idle, the amounts show 0,00 instead of nothing.
  bool zeroWhenIdle = false;

  static StoredHeadNames purchase();  // num_acht, date_acht, nom_frn, mont_acht, av_acht, ...
  static StoredHeadNames sale();      // num_vnt, date_vnt, nom_cln, mont_vnt, av_vnt, ...
};

// The head of the windows that cancel or change a stored document: the number list "Numéro
// Facture" and the read-only boxes of the document's date, party, total, advance, cheque and
// rest. The boxes are disabled: only the list is ever entered.
class StoredDocumentDisplay : public QWidget {
 public:
  StoredDocumentDisplay(StoredHeadNames names, QWidget* parent);

  QComboBox* numbers() const { return numbers_; }
  // The list offers these numbers, in this order, none chosen; it is enabled and takes the
  // focus.
  void offer(const std::vector<qint64>& numbers);
  // The number chosen in the list; 0 when none.
  qint64 chosenNumber() const;

  // Shows the document chosen; the list is disabled.
  void show(const StoredHead& head);
  // Idle: every box and the list emptied, the list disabled.
  void clear();

 private:
  bool zeroWhenIdle_;
  QComboBox* numbers_;
  QLineEdit* date_;
  QLineEdit* party_;
  QLineEdit* total_;
  QLineEdit* advance_;
  QLineEdit* cheque_;
  QLineEdit* chequeNumber_;
  QLineEdit* debitDate_;
  QLineEdit* rest_;
};

// The steps of a window that cancels or changes a stored document.
struct StoredDocumentSteps {
  std::function<void()> autreFacture;
  std::function<void()> valider;
  std::function<void()> annuler;
  std::function<void()> numberChosen;  // a number chosen in the list
};

// Its buttons "Autre Facture" (c1), "Valider" (c2) and "Annuler" (c4), in that order on a row
// of their own; the first and last clear the window and are pressed by a click only.
struct StoredDocumentButtons {
  QPushButton* autreFacture;
  QPushButton* valider;
  QPushButton* annuler;
};

// Makes the buttons on a row added to `layout` and wires them and the number list `numbers` to
// the steps.
StoredDocumentButtons storedDocumentButtons(ui::Window& window, QBoxLayout* layout,
                                            QComboBox* numbers, StoredDocumentSteps steps);

}  // namespace documents
