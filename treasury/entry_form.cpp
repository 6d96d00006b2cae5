#include "treasury/entry_form.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/clock.h"
#include "store/text.h"
#include "ui/controls.h"
#include "ui/date_box.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/prompts.h"
#include "ui/validators.h"

namespace treasury {

// Text that is not a number also gives 0, so callers can test for an amount above 0 without a
// separate check.
store::Decimal amountOf(const QLineEdit* box) { return ui::numberOf(box->text()).value_or(0); }

QDate dateOf(const QLineEdit* box) { return ui::dateIn(box).date.value_or(QDate()); }

EntryForm::EntryForm(const QString& name, const QString& caption, Buttons buttons, QWidget* parent)
    : ui::Window(name, caption, parent), chain_(new ui::FieldChain(this)) {
  setEntryChain(chain_);
  auto* layout = new QVBoxLayout(this);
  grid_ = new QGridLayout;
  layout->addLayout(grid_);
  auto button = [this](const QString& objectName, const QString& text) {
    return ui::namedButton(this, objectName.toLatin1().constData(), text);
  };
  start_ = button(buttons.startName, buttons.startCaption);
  finish_ = button(buttons.finishName, buttons.finishCaption);
  annuler_ = button(QStringLiteral("annuler"), QStringLiteral("Annuler"));
  auto* row = new QHBoxLayout;
  row->addWidget(start_);
  row->addWidget(finish_);
  row->addWidget(annuler_);
  layout->addLayout(row);
  setClearing(start_);
  setClearing(annuler_);
  onClick(start_, [this] { begin(); });
  onClick(finish_, [this] { valider(); });
  onClick(annuler_, [this] { annuler(); });
}

bool EntryForm::entryInProgress() const {
  return std::any_of(boxes_.begin(), boxes_.end(), [](const QWidget* b) { return b->isEnabled(); });
}

QLineEdit* EntryForm::moneyBox(const char* name) {
  auto* box = textBox(name, 0);
  box->setAlignment(Qt::AlignRight);
  box->setValidator(ui::moneyValidator(box));
  return box;
}

// Registering here fixes the box's place in the chain: closeAfter() disables what was registered
// later.
QLineEdit* EntryForm::textBox(const char* name, int width) {
  QLineEdit* box = ui::textBox(this, name, width);
  boxes_.push_back(box);
  return box;
}

namespace {

// What a box holds, the same whether its amount shows plainly while typed or in the French
// form once left.
QString heldValue(const QLineEdit* edit) {
  if (const auto* number = dynamic_cast<const ui::NumberValidator*>(edit->validator())) {
    if (const auto value = ui::numberOf(edit->text()); value && !edit->text().trimmed().isEmpty()) {
      return value->toString(number->decimals());
    }
  }
  return edit->text();
}

}  // namespace

QLineEdit* EntryForm::dateBox(const char* name) {
  auto* box = textBox(name, 10);
  ui::makeDateBox(box);
  return box;
}

// Not added to boxes_, so closeAfter() and annuler() leave its enabled state alone; clearEntry()
// has to empty it.
QLineEdit* EntryForm::shownBox(const char* name) {
  QLineEdit* box = ui::shownBox(this, name);
  box->setAlignment(Qt::AlignRight);
  return box;
}

QComboBox* EntryForm::list(const char* name) {
  QComboBox* l = ui::listBox(this, name);
  boxes_.push_back(l);
  return l;
}

// Only addRow() and addHeading() advance rows_. A widget placed directly through grid() does not,
// so its row must be chosen to avoid theirs.
void EntryForm::addRow(const QString& label, QWidget* control, const QString& unit) {
  grid_->addWidget(new QLabel(label, this), rows_, 0);
  grid_->addWidget(control, rows_, 1);
  if (!unit.isEmpty()) grid_->addWidget(new QLabel(unit, this), rows_, 2);
  ++rows_;
}

void EntryForm::addHeading(const QString& text) {
  grid_->addWidget(new QLabel(text, this), rows_++, 0, 1, 3);
}

void EntryForm::onLeft(QWidget* box, std::function<void()> step) {
  // The text the step last ran for. Left by a click or backwards with that same text, the box
  // is not checked again: a refusal is not shown twice on the way to the box that needs the
  // correction, and what the step opened stays open.
  auto ranFor = std::make_shared<std::optional<QString>>();
  chain_->onLeave(box, [this, box, ranFor, step = std::move(step)] {
    if (!box->isEnabled()) return;
    const auto* edit = qobject_cast<const QLineEdit*>(box);
    const QString now = edit ? heldValue(edit) : QString();
    if (edit && !chain_->onward() && *ranFor == now) return;
    *ranFor = now;
    leaving([&] {
      closeAfter(box);
      step();
    });
  });
}

void EntryForm::onChosen(QComboBox* l, std::function<void()> step) {
  // The entry the last step ran for; the program's fills forget it (this only records, it runs
  // no step).
  auto handled = std::make_shared<int>(-1);
  connect(l, &QComboBox::currentIndexChanged, this, [this, handled](int) {
    if (chain_->quiet()) *handled = -1;
  });
  // Through the chain's list rule: the arrows and letters only browse (they run nothing and
  // keep the focus); Enter, a pick or leaving the list chooses its entry.
  chain_->onChoice(
      l,
      [this, l, handled, step] {
        const bool leaving = !chain_->picked();
        if (!l->isEnabled() || l->currentIndex() < 0) return;
        if (leaving && *handled == l->currentIndex()) return;
        *handled = l->currentIndex();
        auto work = [&] {
          closeAfter(l);
          step();
        };
        if (leaving) {
          this->leaving(work);
        } else {
          runStep(work);
        }
      },
      ui::FieldChain::Leaving::Chooses);
}

void EntryForm::open(QWidget* box) {
  box->setEnabled(true);
  // Left by a click on another control, the focus stays where the user put it.
  if (!leaving_ || chain_->onward()) box->setFocus();
}

void EntryForm::leaving(const std::function<void()>& work) {
  const bool was = leaving_;
  leaving_ = true;
  runStep(work);
  leaving_ = was;
}

// In FondsWindow, whose order is amount, account, remark, leaving the amount disables the other
// two. For a box that is not registered, just the last button is disabled.
void EntryForm::closeAfter(QWidget* box) {
  const auto at = std::find(boxes_.begin(), boxes_.end(), box);
  if (at != boxes_.end()) {
    for (auto it = at + 1; it != boxes_.end(); ++it) (*it)->setEnabled(false);
  }
  finish_->setEnabled(false);
}

void EntryForm::ready() const {
  finish_->setEnabled(true);
  if (!leaving_ || chain_->onward()) finish_->setFocus();
}

void EntryForm::refuse(const store::Refusal& refusal) {
  showRefusal(refusal);
  chain_->holdFocusOnward();  // left by a click, the focus stays where the user put it
}

void EntryForm::warn(const QString& text) { refuse(store::warning(text)); }

void EntryForm::annuler() {
  chain_->quietly([this] {
    clearEntry();
    for (QWidget* box : boxes_) box->setEnabled(false);
    finish_->setEnabled(false);
    start_->setFocus();
  });
}

// annuler() puts the focus on the first button, so the box has to be opened after it.
void EntryForm::begin() {
  annuler();
  open(firstBox());
}

// A refusal normally leaves the entry as typed for correction; one marked clearsEntry empties it.
// Without a refusal, finished() decides what follows.
void EntryForm::valider() {
  if (auto refused = finish()) {
    showRefusal(*refused);
    if (refused->clearsEntry) annuler();
    return;
  }
  finished();
}

bool EntryForm::fundsPass(const QComboBox* account, const store::Decimal& amount,
                          store::FundsMessage message) {
  auto& db = ui::data();
  const qint64 id = accountId(db.open<store::cpt>(), account->currentText());
  if (auto refused = store::checkFunds(db.open<store::reg>(), id, amount, message)) {
    refuse(*refused);
    return false;
  }
  return true;
}

bool EntryForm::laterThanToday(const QLineEdit* date) {
  const QDate day = dateOf(date);
  // Today itself is refused: on the 10th, the 10th fails and the 11th passes.
  if (day.isValid() && day > store::today()) return true;
  warn(kBadDate);
  return false;
}

void EntryForm::fillAllAccounts(QComboBox* l) {
  chain_->quietly([&] {
    l->clear();
    l->addItems(allAccountNames(ui::data()));
    // A combo box selects its first item when filled from empty. Setting -1 forces a real choice,
    // since onChosen() ignores a list with no current entry.
    l->setCurrentIndex(-1);
  });
}

bool EntryForm::fillKindList(QComboBox* l, const QString& kind) {
  const QStringList names = accountNamesOfKind(ui::data(), kind);
  if (names.isEmpty()) return false;
  chain_->quietly([&] {
    l->clear();
    l->addItems(names);
    // With three names the index is 2. The quiet fill also makes onChosen() forget the entry
    // handled before, so leaving the list accepts the preselected one.
    l->setCurrentIndex(static_cast<int>(names.size()) - 1);
  });
  open(l);
  return true;
}

}  // namespace treasury
