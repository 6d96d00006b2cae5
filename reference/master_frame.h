#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QMap>
#include <QString>
#include <QStringList>

#include "reference/outcome.h"
#include "ui/field_chain.h"
#include "ui/grid_model.h"
#include "ui/window.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QWidget;

// The frame the eight master-data windows share: a list of the table's rows, a block of entry
// boxes, and the buttons "Nouveau", "Modifier", "Supprimer", "Annuler". A member window
// describes its boxes, its chain of entry, its tests and its stores; the frame runs them.
namespace reference {

// The texts of the boxes, by box name (the field's name). Numbers are in their stored form
// ("1234.50"); the frame shows them with a decimal comma.
using Entry = QMap<QString, QString>;

// One row of the list: the key and name columns and where the row stood in its table.
struct ListRow {
  QString key;
  QString name;
  qint64 index = -1;
};

// The row that a double-click loaded.
struct Loaded {
  ListRow row;
  Entry values;
};

struct Box {
  enum class Kind { Text, Number, List };
  QString name{};  // the field's name: the box's objectName
  QString label{};
  Kind kind = Kind::Text;
  int width = 60;         // characters a text box takes
  int digits = 0;         // a number box's mask: whole digits ...
  int decimals = 0;       // ... and decimals
  QStringList choices{};  // a list's values; nothing else can be chosen
  bool completes = true;  // a text box offers the values typed in it before
  QString suffix{};       // shown after the box ("DHS")
};

// What leaving a box (or choosing in a list) does along the chain of a new entry.
struct Step {
  QString box{};
  // Runs in a new entry and in a modification; a member's test ignores the mode it has no
  // test for. A refusal is shown; a clearing refusal then runs the "Annuler" step.
  std::function<Verdict(Mode mode, const Entry& entry, const Loaded& loaded)> test{};
  bool needsValue = false;  // left empty, nothing follows
  QStringList enables{};    // box names; kValider stands for the storing button
  QString focus{};          // given the focus when the step passes by a choice in a list
};

inline const QString kValider = QStringLiteral("#valider");

enum class After { Clear, StayLoaded };

struct Deletion {
  QString question{};
  // A read-only test run before the question: its refusal is shown and no question asked.
  // Without one the question comes first and the member's test runs (inside the deletion)
  // only on Yes.
  std::function<Verdict(const Loaded& loaded)> test{};
  After afterNo = After::Clear;
  After afterRefusal = After::Clear;
};

struct Description {
  QString name;
  QString caption;
  QString listLabel;
  QString keyHeading;
  QString nameHeading;
  Qt::Alignment nameAlignment = Qt::AlignLeft | Qt::AlignVCenter;  // right for an amount
  std::vector<Box> boxes;
  std::vector<Step> chain;    // chain[0].box gets the focus at "Nouveau"
  QStringList editable;       // boxes "Modifier" enables
  QString givenKey;           // the read-only box of an identifier the window gives itself
  bool storeAnyTime = false;  // the storing button is enabled throughout a new entry
  QString notFound;           // notice when a double-clicked row is no longer there

  std::function<std::vector<ListRow>()> list;
  // The very row that was clicked, or nothing when it is no longer in the table.
  std::function<std::optional<Entry>(const ListRow& row)> load;
  std::function<qint64()> nextKey;  // the identifier shown at "Nouveau"
  std::function<Verdict(const Entry& entry)> storeNew;
  std::function<Verdict(const Entry& entry, const Loaded& loaded)> storeChange;
  // Deletes the loaded row; the member's test, checked again inside the deletion, refuses.
  std::function<Verdict(const Loaded& loaded)> remove;
  Deletion deletion;
};

class MasterFrame : public ui::Window {
  Q_OBJECT

 public:
  MasterFrame(Description description, QWidget* parent = nullptr);

  Mode mode() const { return mode_; }
  bool entryInProgress() const override { return mode_ != Mode::None; }

 protected:
  void start() override;

  // Hooks of members with controls of their own.
  virtual void opened() {}
  virtual void cleared() {}
  virtual void loadedRow(const Loaded&) {}
  virtual void modifying() {}
  virtual void stepPassed(const QString& /*box*/) {}

  // The "Annuler" step.
  void clear();
  // Shows other rows in the list until the next "Annuler" step.
  void showList(std::vector<ListRow> rows, const QString& keyHeading, const QString& nameHeading);
  QWidget* box(const QString& name) const;
  QString value(const QString& name) const;
  void setValue(const QString& name, const QString& text);
  Entry entry() const;
  const Loaded& loaded() const { return loaded_; }
  bool isLoaded() const { return isLoaded_; }
  // Room under the boxes for a member's own controls.
  QGridLayout* extras() const { return extras_; }

 private:
  void build();
  void pressNouveau();
  void pressModifier();
  void pressSupprimer();
  void doubleClicked(int row);
  void left(const QString& box, bool byChoice);
  void enable(const QString& name, bool on);
  void setListHeadings(const QString& key, const QString& name);
  bool refused(const Verdict& verdict);
  // The storing button's work: a refusal or a store failure is shown, a stored entry cleared.
  void commit(const std::function<Verdict()>& store);

  Description d_;
  Mode mode_ = Mode::None;
  Loaded loaded_;
  bool isLoaded_ = false;
  ui::FieldChain chain_{this};

  QPushButton* nouveau_ = nullptr;
  QPushButton* modifier_ = nullptr;
  QPushButton* supprimer_ = nullptr;
  QPushButton* annuler_ = nullptr;
  QTableView* grid_ = nullptr;
  QLabel* listLabel_ = nullptr;
  ui::GridModel<ListRow>* rows_ = nullptr;
  QGridLayout* extras_ = nullptr;
  std::map<QString, QWidget*> boxes_;
  QString keyHeading_;
  QString nameHeading_;
};

// After a new row was stored under an identifier the window gives itself ("Nouveau" showed
// `shown`): when another workstation took that identifier meanwhile, the user is told the one
// the row was stored under. `what` names the row ("Le dépôt").
void tellStoredKey(qint64 shown, qint64 stored, const QString& what);

// Number texts between the stored form and a box: a decimal comma, no grouping.
QString shownNumber(const QString& stored);
QString storedNumber(const QString& shown, int decimals);

}  // namespace reference
