/*
 * Carries a document from its start button through its lines to storing, calling the derived
 * window's hooks at each stage. Starting, cancelling and a successful storing all clear through
 * annuler(), which uses the lines and "Valider" without a null test, so makeLines() and
 * makeButtons() must both have run before it.
 */
#include "documents/lines_window.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/field_chain.h"

namespace documents {

LinesWindow::LinesWindow(const QString& name, const QString& caption, QWidget* parent)
    : ui::Window(name, caption, parent), chain_(new ui::FieldChain(this)) {
  setEntryChain(chain_);
}

LinesFrame* LinesWindow::makeLines(LinePolicies policies, std::optional<TotalBox> total) {
  lines_ = new LinesFrame(std::move(policies), std::move(total), *chain_, this);
  lines_->onLinesChanged = [this] { linesChanged(); };
  // `valider_` is read when the entry finishes, not here, so makeButtons() may run after
  // makeLines().
  lines_->entry()->onFinished = [this] {
    linesFinished();
    valider_->setEnabled(true);
    valider_->setFocus();
  };
  return lines_;
}

QHBoxLayout* LinesWindow::makeButtons(const QString& startCaption) {
  auto* row = new QHBoxLayout;
  start_ = ui::namedButton(this, "c1", startCaption);
  valider_ = ui::namedButton(this, "c2", QStringLiteral("Valider"));
  annuler_ = ui::namedButton(this, "c4", QStringLiteral("Annuler"));
  for (QPushButton* b : {start_, valider_, annuler_}) row->addWidget(b);
  setClearing(start_);
  setClearing(annuler_);
  onClick(start_, [this] { startDocument(); });
  onClick(valider_, [this] { valider(); });
  onClick(annuler_, [this] { annuler(); });
  return row;
}

void LinesWindow::openLines() {
  lines_->open();
  lines_->showTotal();
}

void LinesWindow::annuler() {
  setEntryInProgress(false);
  chain_->quietly([this] {
    clearHeader();
    lines_->reset();
    valider_->setEnabled(false);
  });
}

void LinesWindow::startDocument() {
  annuler();
  // Set after annuler(), which puts the flag to false; in the other order the header would be
  // entered with no entry in progress.
  setEntryInProgress(true);
  startHeader();
}

void LinesWindow::valider() {
  if (auto refused = storeLines()) {
    showRefusal(*refused);
    return;
  }
  annuler();
  start_->setFocus();
}

}  // namespace documents
