/*
 * Drives the adding and renaming of names as a small state machine held in mode_ (null when idle,
 * 'n' for a new name, 'm' for a rename) and passed_. A start function opens the entry, nameLeft()
 * tests the typed name and opens the validating button, and a validate function writes the name.
 * Store access goes through guardedStep(), and when that fails the step returns at once with the
 * entry as it stood. clearPage() brings everything back to idle.
 */
#include "reference/name_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/environment.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace reference {

namespace {

// The captions carry state too: the click handlers compare a button's text with kValider to decide
// between starting and validating, so captions must be set from these constants.
const QString kNouveau = QStringLiteral("Nouveau");
const QString kModifier = QStringLiteral("Modifier");
const QString kValider = QStringLiteral("Valider");

}  // namespace

// The text parameter is moved into text_, so the label and the body read text_. The closing
// clearPage() gives a new page the same idle state as a cleared one.
NamePage::NamePage(NameList list, Text text, ui::Window* window)
    : QWidget(window),
      window_(window),
      list_(list),
      text_(std::move(text)),
      chain_(new ui::FieldChain(window)),
      name_(new QLineEdit(this)),
      oldNames_(new ui::ListBox(this)),
      oldNamesLabel_(ui::boldLabel(text_.oldNamesLabel, this)),
      new_(new QPushButton(kNouveau, this)),
      change_(new QPushButton(kModifier, this)),
      cancel_(new QPushButton(QStringLiteral("Annuler"), this)) {
  name_->setObjectName(text_.nameBox);
  name_->setMaxLength(60);
  oldNames_->setObjectName(text_.oldNames);
  oldNames_->setEditable(false);
  new_->setObjectName(QStringLiteral("nouveau"));
  change_->setObjectName(QStringLiteral("modifier"));
  cancel_->setObjectName(QStringLiteral("annuler"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(oldNamesLabel_, 0, 0);
  grid->addWidget(oldNames_, 0, 1);
  grid->addWidget(ui::boldLabel(text_.nameLabel, this), 1, 0);
  grid->addWidget(name_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new_);
  buttons->addWidget(change_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 2, 0, 1, 2);
  grid->setRowStretch(3, 1);

  chain_->onLeave(name_, [this] { nameLeft(); });
  window_->onChoice(oldNames_, [this] { oldNameChosen(); });
  window_->onClick(new_, [this] {
    if (new_->text() == kValider) {
      validateNew();
    } else {
      startNew();
    }
  });
  window_->onClick(change_, [this] {
    if (change_->text() == kValider) {
      validateRename();
    } else {
      startRename();
    }
  });
  window_->onClick(cancel_, [this] { clearPage(); });
  ui::Window::setClearing(cancel_);
  clearPage();
}

bool NamePage::guardedStep(const std::function<void()>& work) { return window_->guard(work); }

// Sets no focus: each caller that needs it places the focus afterwards. It also resets mode_, so
// whatever depends on the mode must be read before the call.
void NamePage::clearPage() {
  chain_->quietly([&] {
    new_->setText(kNouveau);
    change_->setText(kModifier);
    name_->clear();
    name_->setEnabled(false);
    new_->setEnabled(true);
    change_->setEnabled(true);
    oldNames_->clear();
    oldNames_->hide();
    oldNamesLabel_->hide();
    mode_ = QChar();
    passed_ = false;
  });
  // Without an entry neither first button throws anything away.
  ui::Window::setClearing(new_, false);
  ui::Window::setClearing(change_, false);
}

void NamePage::startNew() {
  // Clearing comes first, as it would wipe the mode and the "Valider" caption set below.
  clearPage();
  mode_ = u'n';
  ui::Window::setClearing(change_, true);  // it would start again
  new_->setText(kValider);
  // Stays closed until nameLeft() has passed a name.
  new_->setEnabled(false);
  name_->setEnabled(true);
  name_->setFocus();
}

void NamePage::startRename() {
  QStringList names;
  // The names are read before the page is cleared, so a failed read leaves the page untouched.
  if (!guardedStep([&] { names = oldNames(ui::data(), list_); })) return;
  clearPage();
  mode_ = u'm';
  ui::Window::setClearing(new_, true);  // it would start again
  oldNames_->addItems(names);
  oldNames_->setCurrentIndex(-1);
  oldNames_->show();
  oldNames_->setEnabled(true);
  if (!text_.oldNamesLabel.isEmpty()) oldNamesLabel_->show();
  change_->setText(kValider);
  // On the categories page the button stays enabled; it acts once a new name has passed.
  change_->setEnabled(list_ == NameList::Categories);
  oldNames_->setFocus();
}

void NamePage::oldNameChosen() {
  const QString chosen = oldNames_->currentText().trimmed();
  // Another old name voids the test of the earlier entry; the name box must be left again before
  // the rename can go through.
  passed_ = false;
  // For types and brands a blank choice closes the name box; on the categories page it leaves an
  // empty box open.
  if (chosen.isEmpty() && list_ != NameList::Categories) {
    name_->clear();
    name_->setEnabled(false);
    return;
  }
  // The old name is offered for editing. One stored in capitals and left unchanged is reported as
  // taken, since its own row bears it.
  name_->setText(chosen);
  name_->setEnabled(true);
  name_->setFocus();
}

void NamePage::nameLeft() {
  // A blank name is not tested here and leaves passed_ as it was; addName() and renameName()
  // refuse blanks themselves.
  if (mode_.isNull() || name_->text().trimmed().isEmpty()) return;
  bool taken = false;
  if (!guardedStep([&] { taken = nameTaken(ui::data(), list_, name_->text()); })) return;
  if (taken) {
    const Refusal r = nameTakenRefusal(list_);
    ui::prompts().tell(window_, r.title, r.text);
    if (r.clearsEntry) {
      // Picked before clearPage(), which resets mode_. A refused new name puts the focus back on
      // "Nouveau", a refused rename on "Modifier".
      QPushButton* restart = mode_ == u'n' ? new_ : change_;
      clearPage();
      restart->setFocus();
    } else {
      // The name stays to be corrected.
      passed_ = false;
      chain_->holdFocus();
    }
    return;
  }
  passed_ = true;
  // Only the button that validates the current entry stays open; the other would start a fresh
  // one.
  if (mode_ == u'n') {
    new_->setEnabled(true);
    change_->setEnabled(false);
    new_->setFocus();
  } else {
    change_->setEnabled(true);
    new_->setEnabled(false);
    change_->setFocus();
  }
}

void NamePage::validateNew() {
  if (!passed_) return;
  Verdict verdict;
  // addName() tests the name again, so one taken since nameLeft() ran is still refused. The entry
  // then stays open with the name in place.
  if (!guardedStep([&] { verdict = addName(ui::data(), list_, name_->text()); })) return;
  if (verdict) {
    ui::prompts().tell(window_, verdict->title, verdict->text);
    name_->setFocus();
    return;
  }
  clearPage();
  // Stored: the next name starts from "Nouveau".
  new_->setFocus();
}

void NamePage::validateRename() {
  // A rename needs an old name chosen and a new name that passed the test.
  const QString oldName = oldNames_->currentText();
  if (!passed_ || oldName.trimmed().isEmpty()) return;
  // Unlike validateNew(), a refusal clears the page just as success and a declined question do;
  // only a failed write keeps the entry.
  if (ui::prompts().ask(window_, QStringLiteral("Modification"), text_.question)) {
    Verdict verdict;
    if (!guardedStep([&] { verdict = renameName(ui::data(), list_, oldName, name_->text()); })) {
      return;
    }
    if (verdict) ui::prompts().tell(window_, verdict->title, verdict->text);
  }
  clearPage();
  change_->setFocus();
}

}  // namespace reference
