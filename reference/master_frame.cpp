#include "reference/master_frame.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "store/error.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/prompts.h"
#include "ui/remembered.h"
#include "ui/validators.h"

namespace reference {

namespace {

const QString kNouveau = QStringLiteral("Nouveau");
const QString kModifier = QStringLiteral("Modifier");
const QString kValiderCaption = QStringLiteral("Valider");

QLabel* boldLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("font-weight: bold;"));
  return l;
}

}  // namespace

QString shownNumber(const QString& stored) {
  QString text = stored;
  text.replace(u'.', u',');
  return text;
}

// Text that ui::numberOf cannot read is stored as zero, written with the given number of decimals.
QString storedNumber(const QString& shown, int decimals) {
  const auto number = ui::numberOf(shown);
  return (number ? *number : store::Decimal()).toString(decimals);
}

void tellStoredKey(qint64 shown, qint64 stored, const QString& what) {
  if (shown == stored) return;
  ui::prompts().tell(QApplication::activeWindow(), QStringLiteral("Information"),
                     QStringLiteral("Le numéro %1 a été pris entre-temps sur un autre poste : %2 "
                                    "est enregistré sous le numéro %3.")
                         .arg(shown)
                         .arg(what.toLower())
                         .arg(stored));
}

// The base class takes name and caption before the description is moved into d_. The widgets are
// built here, so derived constructors can add to them, but the list is not read until start().
MasterFrame::MasterFrame(Description description, QWidget* parent)
    : ui::Window(description.name, description.caption, parent), d_(std::move(description)) {
  build();
}

void MasterFrame::build() {
  auto* outer = new QHBoxLayout(this);

  auto* listSide = new QVBoxLayout;
  listLabel_ = boldLabel(d_.listLabel, this);
  listLabel_->setObjectName(QStringLiteral("liste_label"));
  listSide->addWidget(listLabel_);
  listLabel_->setVisible(!d_.listLabel.isEmpty());
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("grille"));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->verticalHeader()->hide();
  grid_->setMinimumWidth(320);
  listSide->addWidget(grid_);
  outer->addLayout(listSide);
  setListHeadings(d_.keyHeading, d_.nameHeading);
  onDoubleClick(grid_, [this](int row) { doubleClicked(row); });

  auto* entrySide = new QVBoxLayout;
  auto* form = new QGridLayout;
  int line = 0;
  QWidget* previous = nullptr;
  for (const Box& b : d_.boxes) {
    QWidget* w = nullptr;
    if (b.kind == Box::Kind::List) {
      auto* list = new ui::ListBox(this);
      list->addItems(b.choices);
      list->setEditable(false);
      list->setCurrentIndex(-1);
      onChoice(list, [this, name = b.name] { left(name, true); });
      w = list;
    } else {
      auto* edit = new QLineEdit(this);
      if (b.kind == Box::Kind::Number) {
        ui::makeNumberBox(edit, b.digits, b.decimals);
      } else {
        ui::makeTextBox(edit, b.width);
        if (!b.completes) ui::forgetTyped(edit);
      }
      w = edit;
    }
    w->setObjectName(b.name);
    if (b.kind != Box::Kind::List) chain_.onLeave(w, [this, name = b.name] { left(name, false); });
    boxes_[b.name] = w;
    form->addWidget(boldLabel(b.label, this), line, 0);
    form->addWidget(w, line, 1);
    if (!b.suffix.isEmpty()) form->addWidget(boldLabel(b.suffix, this), line, 2);
    if (previous) setTabOrder(previous, w);
    previous = w;
    ++line;
  }
  entrySide->addLayout(form);
  extras_ = new QGridLayout;
  entrySide->addLayout(extras_);
  entrySide->addStretch();

  auto* buttons = new QHBoxLayout;
  auto makeButton = [&](const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    buttons->addWidget(b);
    return b;
  };
  nouveau_ = makeButton(QStringLiteral("nouveau"), kNouveau);
  modifier_ = makeButton(QStringLiteral("modifier"), kModifier);
  supprimer_ = makeButton(QStringLiteral("supprimer"), QStringLiteral("Supprimer"));
  annuler_ = makeButton(QStringLiteral("annuler"), QStringLiteral("Annuler"));
  entrySide->addLayout(buttons);
  outer->addLayout(entrySide, 1);

  onClick(nouveau_, [this] { pressNouveau(); });
  onClick(modifier_, [this] { pressModifier(); });
  onClick(supprimer_, [this] { pressSupprimer(); });
  onClick(annuler_, [this] { clear(); });
  setClearing(annuler_);
  resize(860, 420);
}

void MasterFrame::start() {
  clear();
  opened();
  nouveau_->setFocus();
}

QWidget* MasterFrame::box(const QString& name) const {
  const auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

QString MasterFrame::value(const QString& name) const {
  QWidget* w = box(name);
  if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
  auto* edit = qobject_cast<QLineEdit*>(w);
  if (!edit) return {};
  for (const Box& b : d_.boxes) {
    if (b.name == name && b.kind == Box::Kind::Number)
      return storedNumber(edit->text(), b.decimals);
  }
  return edit->text();
}

void MasterFrame::setValue(const QString& name, const QString& text) {
  QWidget* w = box(name);
  if (auto* list = qobject_cast<QComboBox*>(w)) {
    list->setCurrentIndex(list->findText(text.trimmed()));
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    bool number = false;
    for (const Box& b : d_.boxes)
      number = number || (b.name == name && b.kind == Box::Kind::Number);
    edit->setText(number ? shownNumber(text) : text);
  }
}

Entry MasterFrame::entry() const {
  Entry e;
  for (const Box& b : d_.boxes) e[b.name] = value(b.name);
  return e;
}

void MasterFrame::enable(const QString& name, bool on) {
  // kValider names no box but the button that currently stores: modifier_ in a modification,
  // nouveau_ otherwise.
  if (name == kValider) {
    (mode_ == Mode::Change ? modifier_ : nouveau_)->setEnabled(on);
  } else if (QWidget* w = box(name)) {
    w->setEnabled(on);
  }
}

void MasterFrame::setListHeadings(const QString& key, const QString& name) {
  if (rows_ && key == keyHeading_ && name == nameHeading_) return;
  keyHeading_ = key;
  nameHeading_ = name;
  auto* old = rows_;
  rows_ = new ui::GridModel<ListRow>(
      {{key, [](const ListRow& r) { return QVariant(r.key); }},
       {name, [](const ListRow& r) { return QVariant(r.name); }, d_.nameAlignment}},
      grid_);
  grid_->setModel(rows_);
  delete old;
}

void MasterFrame::showList(std::vector<ListRow> rows, const QString& keyHeading,
                           const QString& nameHeading) {
  setListHeadings(keyHeading, nameHeading);
  rows_->setRows(std::move(rows));
}

void MasterFrame::clear() {
  mode_ = Mode::None;
  setClearing(nouveau_, false);
  isLoaded_ = false;
  loaded_ = {};
  nouveau_->setText(kNouveau);
  modifier_->setText(kModifier);
  nouveau_->setEnabled(true);
  modifier_->setEnabled(false);
  supprimer_->setEnabled(false);
  for (const Box& b : d_.boxes) {
    QWidget* w = box(b.name);
    w->setEnabled(false);
    if (auto* list = qobject_cast<QComboBox*>(w)) {
      list->setCurrentIndex(-1);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      edit->setText(b.kind == Box::Kind::Number ? shownNumber(store::Decimal().toString(b.decimals))
                                                : QString());
    }
  }
  cleared();
  std::vector<ListRow> rows;
  if (guard([&] { rows = d_.list(); })) showList(std::move(rows), d_.keyHeading, d_.nameHeading);
}

bool MasterFrame::refused(const Verdict& verdict) {
  if (!verdict) return false;
  showRefusal(*verdict);
  if (verdict->clearsEntry) clear();
  return true;
}

void MasterFrame::commit(const std::function<Verdict()>& store) {
  Verdict verdict;
  if (guard([&] { verdict = store(); }) && !refused(verdict)) {
    clear();
    // Stored: the next entry starts from "Nouveau".
    nouveau_->setFocus();
  }
}

void MasterFrame::pressNouveau() {
  // The same button begins an entry and, once it reads Valider, stores it.
  if (mode_ == Mode::New) return commit([this] { return d_.storeNew(entry()); });
  clear();
  // Set after clear(), which would put it back to None.
  mode_ = Mode::New;
  if (!d_.givenKey.isEmpty() && d_.nextKey) {
    qint64 next = 0;
    // Without a number the entry does not begin, and the window returns to its cleared state.
    if (!guard([&] { next = d_.nextKey(); })) return clear();
    setValue(d_.givenKey, QString::number(next));
  }
  nouveau_->setText(kValiderCaption);
  // Normally closed until the last step of the chain enables kValider.
  nouveau_->setEnabled(d_.storeAnyTime);
  if (!d_.chain.empty()) {
    QWidget* first = box(d_.chain.front().box);
    first->setEnabled(true);
    first->setFocus();
  }
}

void MasterFrame::pressModifier() {
  if (mode_ == Mode::Change) return commit([this] { return d_.storeChange(entry(), loaded_); });
  if (!isLoaded_) return;
  mode_ = Mode::Change;
  // "Nouveau" now throws the modification away.
  setClearing(nouveau_, true);
  for (const QString& name : d_.editable) enable(name, true);
  modifier_->setText(kValiderCaption);
  modifier_->setEnabled(true);
  modifying();
  if (!d_.editable.isEmpty()) box(d_.editable.front())->setFocus(Qt::TabFocusReason);
}

void MasterFrame::pressSupprimer() {
  if (!isLoaded_) return;
  // A copy, so the test and the removal work on the same record even if loaded_ changes while the
  // question is open.
  const Loaded target = loaded_;
  const Deletion& del = d_.deletion;
  auto after = [this](After what) {
    if (what == After::Clear) clear();
  };
  if (del.test) {
    Verdict verdict;
    if (!guard([&] { verdict = del.test(target); })) return;
    if (verdict) {
      ui::prompts().tell(this, verdict->title, verdict->text);
      return after(del.afterRefusal);
    }
  }
  if (!ui::prompts().ask(this, QStringLiteral("Supprission"), del.question)) {
    return after(del.afterNo);
  }
  // The removal may still refuse after a yes, as deleteDepot does for an occupied depot; this is
  // handled like a refused test.
  Verdict verdict;
  if (!guard([&] { verdict = d_.remove(target); })) return;
  if (verdict) {
    ui::prompts().tell(this, verdict->title, verdict->text);
    return after(del.afterRefusal);
  }
  clear();
}

void MasterFrame::doubleClicked(int row) {
  if (row < 0 || row >= rows_->rowCount()) return;
  // Taken before clear(), which reloads the list and may put another record at this row number.
  const ListRow clicked = rows_->row(row);
  clear();
  std::optional<Entry> found;
  if (!guard([&] { found = d_.load(clicked); })) return;
  if (!found) {
    ui::prompts().tell(this, QStringLiteral("Information"), d_.notFound);
    clear();
    return;
  }
  loaded_ = {clicked, *found};
  isLoaded_ = true;
  // Values whose name has no box are ignored by setValue. The boxes stay disabled until Modifier
  // is pressed.
  for (auto it = found->cbegin(); it != found->cend(); ++it) setValue(it.key(), it.value());
  modifier_->setEnabled(true);
  supprimer_->setEnabled(true);
  loadedRow(loaded_);
}

void MasterFrame::left(const QString& name, bool byChoice) {
  // Left with Tab or Enter, the focus goes on to the first box the step enables, wherever it
  // stands in the tab order.
  const bool byKey = chain_.onward();
  QWidget* w = box(name);
  if (mode_ == Mode::None || !w || !w->isEnabled()) return;
  for (const Step& step : d_.chain) {
    if (step.box != name) continue;
    const Entry e = entry();
    if (step.needsValue && e.value(name).trimmed().isEmpty()) return;
    if (auto* list = qobject_cast<QComboBox*>(w); list && list->currentIndex() < 0) return;
    if (step.test) {
      Verdict verdict;
      if (!guard([&] { verdict = step.test(mode_, e, loaded_); })) return;
      if (refused(verdict)) return chain_.holdFocus();
    }
    // A modification has its boxes enabled already and may store at once.
    if (mode_ != Mode::New) return;
    for (const QString& next : step.enables) enable(next, true);
    stepPassed(name);
    QString target = step.focus;
    if (target.isEmpty() && byKey && !step.enables.isEmpty() && step.enables.front() != kValider) {
      target = step.enables.front();
    }
    if (!target.isEmpty() && (byChoice ? !step.focus.isEmpty() : byKey)) {
      if (QWidget* t = box(target)) t->setFocus(Qt::TabFocusReason);
    }
    return;
  }
}

}  // namespace reference
