/*
 * Builds the body shared by the document windows and links its parts through callbacks: the frame
 * takes the total from the line entry and hands it to the payment block. The total is summed from
 * the lines whenever it is needed, and its box only shows it. The constructor ends with reset,
 * which gives the starting state and so has to come after every box exists.
 */
#include "documents/document_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/field_chain.h"
#include "ui/validators.h"

namespace documents {

DocumentFrame::DocumentFrame(DocumentSetup setup, ui::FieldChain& chain,
                             std::function<void(bool)> ready, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  lines_ = new LineEntry(setup_.lines, chain, this);
  layout->addWidget(lines_);

  auto* totals = new QHBoxLayout;
  total_ = new QLineEdit(this);
  total_->setObjectName(setup_.totalBox);
  total_->setReadOnly(true);
  total_->setFocusPolicy(Qt::NoFocus);
  total_->setAlignment(Qt::AlignRight);
  fees_ = new QLineEdit(this);
  fees_->setObjectName(setup_.feesBox);
  fees_->setAlignment(Qt::AlignRight);
  fees_->setValidator(ui::moneyValidator(fees_));
  totals->addWidget(new QLabel(QStringLiteral("Total Facture ........"), this));
  totals->addWidget(total_);
  totals->addWidget(new QLabel(QStringLiteral("DHS"), this));
  totals->addWidget(new QLabel(QStringLiteral("Frais"), this));
  totals->addWidget(fees_);
  totals->addWidget(new QLabel(QStringLiteral("DHS"), this));
  layout->addLayout(totals);

  payment_ = new PaymentBlock(setup_.direction, setup_.payment, chain, std::move(ready), this);
  layout->addWidget(payment_);

  lines_->onLinesChanged = [this] {
    // Fees are left out until their box is left again: lines of 100 with fees of 10 show 110, and
    // a further line of 50 shows 150, then 160.
    showTotal(lines_->lines().total());
    payment_->withdraw();
  };
  lines_->onFinished = [this] {
    fees_->setEnabled(true);
    fees_->setFocus();
  };
  chain.onLeave(fees_, [this] { feesLeft(); });
  reset();
}

// An empty or unreadable box counts as no fees.
store::Decimal DocumentFrame::fees() const { return ui::numberOf(fees_->text()).value_or(0); }

void DocumentFrame::showTotal(const store::Decimal& total) {
  total_->setText(total.toLocaleString(QLocale(), 2));
}

void DocumentFrame::open() { lines_->open(); }

void DocumentFrame::reset() {
  lines_->reset();
  total_->clear();
  fees_->clear();
  fees_->setEnabled(false);
  payment_->reset();
}

void DocumentFrame::feesLeft() {
  // Always from the lines: leaving the box again never adds the fees twice.
  const store::Decimal total = lines_->lines().total() + fees();
  showTotal(total);
  // A setup without a split function gets Split::Free.
  payment_->begin(total, setup_.split ? setup_.split() : PaymentBlock::Split::Free);
  payment_->firstBox()->setFocus();
}

}  // namespace documents
