#include "reference/bar.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/part_lookup.h"
#include "reference/barcode.h"
#include "reference/photo_pages.h"
#include "resources/resources.h"
#include "store/stock.h"
#include "ui/environment.h"
#include "ui/field_chain.h"
#include "ui/label.h"
#include "ui/picture_frame.h"
#include "ui/prompts.h"
#include "ui/validators.h"
#include "ui/window.h"

namespace reference {

namespace {

const QString kWarning = QStringLiteral("Avertissement");
const QString kNotFound = QStringLiteral("   pièce introuvable      ");

}  // namespace

reports::Rows labelRows(qint64 labels) {
  reports::Rows rows;
  // 5 labels give (5 + 1) / 2 = 3 rows and 6 give 3 as well; 0 gives 1 / 2 = 0, so no row.
  for (qint64 i = 0; i < (labels + 1) / 2; ++i) {
    rows.push_back({{QStringLiteral("prod"), QStringLiteral("aa")}});
  }
  return rows;
}

BarWindow::BarWindow(QWidget* parent)
    : ui::Window(QStringLiteral("bar"), QStringLiteral("Code Barre"), parent),
      reference_(new QLineEdit(this)),
      code_(new QLineEdit(this)),
      description_(new QLineEdit(this)),
      quantity_(new QLineEdit(this)),
      picture_(new ui::PictureFrame(this)),
      print_(new QPushButton(QStringLiteral("IMPRIMER "), this)),
      pictures_(QDir(QDir::tempPath()).filePath(QStringLiteral("orbilan-codes-XXXXXX"))) {
  setBackground(resources::picture(QStringLiteral("fond.bmp")));
  reference_->setObjectName(QStringLiteral("cd_pce"));
  reference_->setMaxLength(20);
  code_->setObjectName(QStringLiteral("bar_pce"));
  code_->setMaxLength(20);
  code_->setEnabled(false);
  description_->setObjectName(QStringLiteral("lib_pce"));
  description_->setReadOnly(true);
  description_->setFocusPolicy(Qt::NoFocus);
  quantity_->setObjectName(QStringLiteral("qte"));
  quantity_->setValidator(ui::quantityValidator(quantity_, 7));
  quantity_->setAlignment(Qt::AlignRight);
  quantity_->setText(QStringLiteral("0"));
  picture_->setObjectName(QStringLiteral("image1"));
  picture_->setFixedSize(300, 150);
  print_->setObjectName(QStringLiteral("imprimer"));

  auto* layout = new QVBoxLayout(this);
  auto* form = new QGridLayout;
  auto label = [this](const char* text) { return ui::boldLabel(QString::fromUtf8(text), this); };
  form->addWidget(label("Réferance.................................."), 0, 0);
  form->addWidget(reference_, 0, 1);
  form->addWidget(label("Code.................................."), 1, 0);
  form->addWidget(code_, 1, 1);
  form->addWidget(label("Pièce.................................."), 2, 0);
  form->addWidget(description_, 2, 1);
  form->addWidget(label("Quantité"), 3, 0);
  form->addWidget(quantity_, 3, 1);
  layout->addLayout(form);
  layout->addWidget(picture_, 0, Qt::AlignCenter);
  layout->addWidget(print_, 0, Qt::AlignCenter);
  setTabOrder(reference_, code_);
  setTabOrder(code_, quantity_);
  setTabOrder(quantity_, print_);

  // Through the chain, so a step runs before the focus moves on: Enter in the reference box
  // goes to the code box the step has just enabled the first time as on every later one.
  chain_ = new ui::FieldChain(this);
  chain_->onLeave(reference_, [this] { referenceLeft(); });
  chain_->onLeave(code_, [this] { codeLeft(); });
  onClick(print_, [this] { print(); });
}

void BarWindow::start() { reference_->setFocus(); }

void BarWindow::referenceLeft() {
  const QString typed = reference_->text();
  if (typed.trimmed().isEmpty()) return;
  const std::optional<store::pce> part = partWithReference(ui::data(), typed);
  if (!part) {
    // Said each time it is left onward; left by a click with the reference already refused
    // (on "IMPRIMER ", which says it itself), not again.
    if (chain_->onward() || typed != refusedReference_)
      ui::prompts().tell(this, kWarning, kNotFound);
    refusedReference_ = typed;
    return chain_->holdFocusOnward();  // back to the reference, to correct it
  }
  refusedReference_.clear();
  shown_ = part;
  code_->setText(part->bar_pce.trimmed());
  code_->setEnabled(true);
  description_->setText(documents::partDescription(*part));
  // The code is known: its picture shows at once, not only once the code box is left, so the
  // sheet printed next is never without it.
  showPicture(completedBarcode(code_->text()));
}

void BarWindow::codeLeft() {
  const QString code = completedBarcode(code_->text());
  code_->setText(code);
  showPicture(code);
}

void BarWindow::showPicture(const QString& code) {
  if (code == drawnFrom_ && !picturePath_.isEmpty()) return;  // already shown
  drawnFrom_ = code;
  picturePath_ = draw(code);
  if (picturePath_.isEmpty() || !picture_->setPicture(picturePath_)) picture_->clear();
}

// Each call takes a new number, code1.png then code2.png, so a file already shown or printed is
// not overwritten. The number is used up even if nothing gets drawn.
QString BarWindow::draw(const QString& code) {
  if (!pictures_.isValid()) return {};
  const QString path = pictures_.filePath(QStringLiteral("code%1.png").arg(++drawn_));
  return drawEan13(code, path) ? path : QString();
}

// Each check that fails returns before the report is run, and the first two put the focus back on
// the box to correct.
void BarWindow::print() {
  // Only the part shown, while the reference box still names it: the labels must carry its
  // barcode and its price.
  if (!shown_ || reference_->text().trimmed() != shown_->cd_pce.trimmed()) {
    ui::prompts().tell(this, kWarning, kNotFound);
    reference_->setFocus();
    return;
  }
  // Text that is not a number counts as 0; a fraction is reduced to a whole number before the
  // limit is tested.
  const qint64 labels = ui::numberOf(quantity_->text()).value_or(0).toWhole();
  if (labels > kMostLabels) {
    ui::prompts().tell(this, kWarning,
                       QStringLiteral("Quantité trop grande : %1 étiquettes au plus par feuille.")
                           .arg(kMostLabels));
    quantity_->setFocus();
    return;
  }
  // Completed again because the box may hold text that codeLeft has not handled. Doing it twice is
  // harmless: a code of 13 digits no longer has the 12 that call for a check digit.
  const QString code = completedBarcode(code_->text());
  // The picture shown may still be another part's: the sheet is drawn from the code box.
  const QString image = code == drawnFrom_ ? picturePath_ : draw(code);
  // A part without a label price prints 0, but a failed read stops the print.
  store::Decimal price;
  if (!ui::guarded(this, [&] {
        price = store::labelSheetPrice(ui::data().open<store::stk>(), shown_->cd_pce)
                    .value_or(store::Decimal(0));
      })) {
    return;
  }
  // The keys do not follow the names of the part's fields: rcd_pce carries the barcode and
  // rbar_pce the reference. rqte gives the exact count, which the rows cannot tell, as 5 and 6
  // labels both make 3.
  reports::Values values{{QStringLiteral("rcd_pce"), code},
                         {QStringLiteral("rbar_pce"), reference_->text()},
                         {QStringLiteral("rlib_pce"), description_->text()},
                         {QStringLiteral("rlib_cat"), shown_->lib_pce},
                         {QStringLiteral("rqte"), QString::number(labels)},
                         {QStringLiteral("rpu"), reports::numberText(price, 2)}};
  // Left out when nothing was drawn, so the layout shows no picture.
  if (!image.isEmpty()) values.insert(QStringLiteral("image1"), image);
  reports::print(QStringLiteral("cdbar"), labelRows(labels), values, this);
}

}  // namespace reference
