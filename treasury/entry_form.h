#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "store/decimal.h"
#include "treasury/postings.h"
#include "ui/window.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace ui {
class FieldChain;
}

// The shape every treasury window shares: boxes opened one after the other along a chain, a
// first button that starts an entry ("Nouveau", "Autre période"), a last one that stores or
// prints ("Valider", "Aperçu") and "Annuler", which clears and disables everything. "Annuler"
// runs when the window opens and after each store. Leaving (or choosing in) a box disables
// every box after it and the last button, so the step that follows re-opens only what the
// entry now allows: what is stored is always what the chain accepted.
namespace treasury {

class EntryForm : public ui::Window {
 public:
  struct Buttons {
    QString startName, startCaption;
    QString finishName, finishCaption;
  };
  static Buttons storing() {
    return {QStringLiteral("nouveau"), QStringLiteral("Nouveau"), QStringLiteral("valider"),
            QStringLiteral("Valider")};
  }

  EntryForm(const QString& name, const QString& caption, Buttons buttons, QWidget* parent);

 protected:
  // Empties every box of the window (runs quietly: no step fires).
  virtual void clearEntry() = 0;
  // The first box "Nouveau" opens.
  virtual QWidget* firstBox() const = 0;
  // "Valider" / "Aperçu": stores (or prints) the entry; a refusal keeps it.
  virtual store::Verdict finish() = 0;
  // After a successful finish; "Annuler" by default.
  virtual void finished() { annuler(); }
  // "Nouveau": "Annuler", then the first box.
  virtual void begin();

  void annuler();

  // An entry is open while one of its boxes is: the keyboard then never reaches the two
  // buttons that clear it ("Nouveau" starts again, "Annuler").
  bool entryInProgress() const override;

  // The boxes, in chain order, are registered as they are made.
  QLineEdit* moneyBox(const char* name);
  QLineEdit* textBox(const char* name, int width);
  QLineEdit* dateBox(const char* name);
  QLineEdit* shownBox(const char* name);  // read-only, never focused
  QComboBox* list(const char* name);
  // A label, the control and an optional unit beside it, on the next row of the entry grid.
  void addRow(const QString& label, QWidget* control, const QString& unit = {});
  // A heading on a row of its own.
  void addHeading(const QString& text);
  QGridLayout* grid() const { return grid_; }

  // The step run when the box is left (Tab, Enter, a click elsewhere).
  void onLeft(QWidget* box, std::function<void()> step);
  // The step run when the user chooses an entry of the list, or leaves it (the preselected
  // entry then counts as chosen); not run again on leaving for the choice already made.
  void onChosen(QComboBox* list, std::function<void()> step);
  // Enables the box and gives it the focus, unless the step runs because the user clicked
  // away from the box it left.
  void open(QWidget* box);
  // Disables the boxes after `box` in chain order and the last button.
  void closeAfter(QWidget* box);
  void ready() const;  // enables the last button and gives it the focus

  // A refusal of the step's box: shown; left with Tab or Enter, the focus stays in the box to
  // correct it.
  void refuse(const store::Refusal& refusal);
  void warn(const QString& text);

  // The list of all accounts (table order), nothing chosen.
  void fillAllAccounts(QComboBox* list);
  // Kind list fill: the accounts of the kind ascending, the last preselected, the list
  // enabled and focused. False (the list left as it was, disabled) when the kind has none.
  bool fillKindList(QComboBox* list, const QString& kind);

  // The funds check on the account chosen in the list: false, the refusal shown, when the
  // amount is above its balance.
  bool fundsPass(const QComboBox* account, const store::Decimal& amount,
                 store::FundsMessage message = store::FundsMessage::Account);
  // Whether the box holds a date after today; "  Date non valide    " shown when not.
  bool laterThanToday(const QLineEdit* date);

  ui::FieldChain* chain() const { return chain_; }
  QPushButton* finishButton() const { return finish_; }

 private:
  void valider();
  // Runs a step of a box being left (see open()).
  void leaving(const std::function<void()>& work);

  ui::FieldChain* chain_;
  QGridLayout* grid_;
  QPushButton* start_;
  QPushButton* finish_;
  QPushButton* annuler_;
  std::vector<QWidget*> boxes_;
  int rows_ = 0;
  bool leaving_ = false;
};

// An amount box's value; 0 when empty.
store::Decimal amountOf(const QLineEdit* box);
// A date box's value; the null date when empty or not a date.
QDate dateOf(const QLineEdit* box);

}  // namespace treasury
