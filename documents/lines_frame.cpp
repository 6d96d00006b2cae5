/*
 * Stacks a line entry over an optional total row and keeps the two in step: a change of lines
 * first refreshes the total box, then reaches the frame's own listener, which therefore reads an
 * up-to-date total.
 */
#include "documents/lines_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "store/text.h"
#include "ui/controls.h"

namespace documents {

LinesFrame::LinesFrame(LinePolicies policies, std::optional<TotalBox> total, ui::FieldChain& chain,
                       QWidget* parent)
    : QWidget(parent), total_(std::move(total)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  entry_ = new LineEntry(std::move(policies), chain, this);
  layout->addWidget(entry_, 1);
  if (total_) {
    totalRow_ = new QHBoxLayout;
    totalBox_ = ui::shownBox(this, total_->name);
    totalBox_->setAlignment(Qt::AlignRight);
    totalRow_->addWidget(new QLabel(total_->label, this));
    totalRow_->addWidget(totalBox_);
    totalRow_->addWidget(new QLabel(QStringLiteral("DHS"), this));
    layout->addLayout(totalRow_);
  }
  entry_->onLinesChanged = [this] {
    showTotal();
    if (onLinesChanged) onLinesChanged();
  };
}

void LinesFrame::reset() {
  entry_->reset();
  if (totalBox_) totalBox_->clear();
}

void LinesFrame::showTotal() {
  if (!totalBox_) return;
  // A window's own `value` replaces the sum of the lines. Whatever else it counts does not refresh
  // the box by itself: showTotal() must be called after such a change.
  const store::Decimal total = total_->value ? total_->value() : lines().total();
  totalBox_->setText(store::numberText(total, 2));
}

}  // namespace documents
