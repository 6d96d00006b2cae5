/*
 * Builds a document's screen in one of two forms, fixed by the constructor used: a new document
 * with lines, total, optional fees and payment, or a stored one with its lines and an optional
 * difference settlement. In the first, a change of lines withdraws the payment, and settle()
 * starts it again on the total with fees. In the second, line changes go to the difference block,
 * or to ready_ when there is none. Later methods tell the forms apart by which pointers are set.
 */
#include "documents/document_frame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/text.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/field_chain.h"
#include "ui/validators.h"

namespace documents {

DocumentFrame::DocumentFrame(DocumentSetup setup, ui::FieldChain& chain,
                             std::function<void(bool)> ready, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)) {
  // Typed lines: two columns, so a document fits a small screen: the lines on the left; the
  // total, the fees, the payment and the window's own controls on the right. Taken lines: their
  // lists above the rest, as wide as the window.
  QBoxLayout* layout =
      setup_.takenLines ? static_cast<QBoxLayout*>(new QVBoxLayout(this)) : new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* linesColumn = new QVBoxLayout;
  if (setup_.takenLines) {
    linesColumn->addWidget(setup_.takenLines(this), 1);
  } else {
    lines_ = new LineEntry(setup_.lines, chain, this);
    linesColumn->addWidget(lines_, 1);
  }
  underLines_ = new QVBoxLayout;
  linesColumn->addLayout(underLines_);
  layout->addLayout(linesColumn, 1);
  side_ = new QVBoxLayout;
  layout->addLayout(side_);

  auto* totals = new QGridLayout;
  total_ = ui::shownBox(this, setup_.totalBox.toLatin1().constData());
  ui::makeShownMoneyBox(total_);
  totals->addWidget(new QLabel(setup_.totalLabel, this), 0, 0);
  totals->addWidget(total_, 0, 1);
  totals->addWidget(new QLabel(QStringLiteral("DHS"), this), 0, 2);
  if (setup_.takenLines) {
    fin_ = ui::namedButton(this, "fin", QStringLiteral("FIN"));
    totals->addWidget(fin_, 0, 3);
  }
  // Row 1 of the grid is free for what beforeFees adds, because the fees take row 2.
  if (setup_.beforeFees) setup_.beforeFees(totals);
  if (setup_.fees) {
    fees_ = ui::textBox(this, setup_.feesBox.toLatin1().constData());
    ui::makeMoneyBox(fees_);
    totals->addWidget(new QLabel(QStringLiteral("Frais"), this), 2, 0);
    totals->addWidget(fees_, 2, 1);
    totals->addWidget(new QLabel(QStringLiteral("DHS"), this), 2, 2);
  }
  totals->setColumnStretch(3, 1);
  side_->addLayout(totals);

  payment_ = new PaymentBlock(setup_.direction, setup_.payment, chain, std::move(ready), this);
  payment_->setRules(setup_.paymentRules);
  side_->addWidget(payment_);

  if (lines_) {
    // Shows the lines without the fees: with lines of 200 and fees of 15, the box reads 200 until
    // settle() makes it 215.
    lines_->onLinesChanged = [this] {
      showTotal(lines_->lines().total());
      payment_->withdraw();
    };
    lines_->onFinished = [this] { openFees(); };
  }
  if (fees_) chain.onLeave(fees_, [this] { settle(); });
  // Comes last, since reset() touches the total, the payment and either the lines or fin_, which
  // must all exist by then.
  reset();
}

DocumentFrame::DocumentFrame(StoredDocumentSetup setup, ui::Window& window, ui::FieldChain& chain,
                             std::function<void(bool)> ready, QWidget* parent)
    : QWidget(parent), ready_(std::move(ready)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  stored_ = new ReturnLines(std::move(setup.lines), window, chain, setup.header, this);
  layout->addWidget(stored_);
  if (!setup.settlement) {
    stored_->onChanged = [this](bool added) {
      if (added) ready_(true);
    };
    return;
  }
  // ready_ is copied here, not moved, because reset() still calls the frame's own.
  difference_ =
      std::make_unique<DifferenceBlock>(setup.direction, *setup.settlement, window, chain, ready_);
  difference_->difference = [this] { return stored_->difference(); };
  difference_->creditCheck = std::move(setup.creditCheck);
  stored_->onChanged = [this](bool added) { difference_->linesChanged(added); };
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Avance"), this));
  row->addWidget(difference_->cashBox());
  row->addWidget(new QLabel(QStringLiteral("DHS"), this));
  row->addWidget(difference_->accountList());
  row->addWidget(difference_->creditButton());
  row->addStretch(1);
  layout->addLayout(row);
}

DocumentFrame::~DocumentFrame() = default;

void DocumentFrame::showDocument(const store::Decimal& total,
                                 std::vector<StoredDocumentLine> lines) {
  stored_->show(total, std::move(lines));
  if (difference_) {
    // The cash box is enabled, then emptied with the rest of the settlement. Passing false does
    // not open the credit button, which waits for an added line.
    difference_->open();
    difference_->linesChanged(false);
  }
}

DifferenceSettlement DocumentFrame::settlement() const {
  return difference_ ? difference_->settlement() : DifferenceSettlement{};
}

store::Decimal DocumentFrame::fees() const {
  return fees_ ? ui::numberOf(fees_->text()).value_or(0) : store::Decimal(0);
}

void DocumentFrame::showTotal(const store::Decimal& total) {
  total_->setText(store::numberText(total, 2));
}

// Typed lines are added up afresh; for taken lines the last total given to linesTaken() stands.
store::Decimal DocumentFrame::linesTotal() const {
  return lines_ ? lines_->lines().total() : takenTotal_;
}

// Only for a frame of typed lines, as lines_ is created in no other form.
void DocumentFrame::open() { lines_->open(); }

void DocumentFrame::reset() {
  // A stored document is built without the total box and payment block, so this branch must return
  // before them. ready_(false) is called here because a frame without a settlement has no block to
  // do it.
  if (stored_) {
    stored_->reset();
    if (difference_) difference_->reset();
    ready_(false);
    return;
  }
  if (lines_) {
    lines_->reset();
    total_->clear();
    if (fees_) fees_->clear();
  } else {
    takenTotal_ = store::Decimal(0);
    showTotal(takenTotal_);
    if (fees_) ui::setNumber(fees_, {}, 2);
    fin_->setEnabled(false);
  }
  if (fees_) fees_->setEnabled(false);
  payment_->reset();
}

void DocumentFrame::linesTaken(const store::Decimal& total, bool finish) {
  takenTotal_ = total;
  showTotal(total);
  payment_->withdraw();
  fin_->setEnabled(finish);
}

void DocumentFrame::openFees() {
  if (!fees_) {
    settle();
    return;
  }
  // Qt gives no focus to a disabled box, so enabling comes first.
  fees_->setEnabled(true);
  fees_->setFocus();
}

// Runs each time the fees box is left, or at once when there is none. Lines of 200 and fees of 15
// give 215 on every run.
void DocumentFrame::settle() {
  // Always from the lines: leaving the fees box again never adds the fees twice.
  const store::Decimal total = linesTotal() + fees();
  showTotal(total);
  // Nothing paid on taken lines before a change of fees is kept without being entered again.
  if (!lines_) payment_->reset();
  payment_->begin(total, setup_.split ? setup_.split() : PaymentBlock::Split::Free);
  payment_->firstBox()->setFocus();
}

}  // namespace documents
