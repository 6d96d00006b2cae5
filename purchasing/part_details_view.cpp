/*
 * Builds rows of labelled read-only boxes beside a photo frame and fills them from a part and its
 * details. The kind given to the constructor fixes the first box's label and is kept so that
 * show() writes the matching text.
 */
#include "purchasing/part_details_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include "resources/resources.h"
#include "ui/boxes.h"
#include "ui/label.h"
#include "ui/picture_frame.h"

namespace purchasing {

PartDetailsView::PartDetailsView(FirstBox first, QWidget* parent)
    : QWidget(parent), firstKind_(first), photo_(new ui::PictureFrame(this)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  int line = 0;
  // Each call adds one row and advances line, so the order of the calls is the order on screen.
  // The boxes refuse the focus, which keeps them out of the tab order.
  auto box = [&](const char* name, const char* label) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(ui::boldLabel(QString::fromUtf8(label), this), line, 0);
    grid->addWidget(b, line, 1);
    ++line;
    return b;
  };
  first_ = first == FirstBox::Name ? box("lib_pce", "Pièce") : box("cd_pce", "REF");
  brand_ = box("lib_mrq", "MARQUE");
  series_ = box("lib_tpe", "VEHICULE");
  model_ = box("lib_cat", "MODEL");
  fuel_ = box("cons_pce", "CONSOMMATION");
  stock_ = box("qte", "QUNTITE DISPONIBLE");
  stock_->setMaxLength(5);
  price_ = box("pu", "PRIX UNITAIRE");
  for (QLineEdit* number : {stock_, price_}) number->setAlignment(Qt::AlignRight);
  stock_->setText(QStringLiteral("0"));
  ui::setNumber(price_, store::Decimal(0), 2);
  auto* label = ui::boldLabel(QStringLiteral("PHOTO"), this);
  photo_->setObjectName(QStringLiteral("tof"));
  photo_->setFixedSize(260, 190);
  photo_->setPicture(resources::picture(QStringLiteral("plan.bmp")));
  grid->addWidget(label, 0, 2);
  // Seven boxes have left line at 7: the photo starts under its label in row 1 and spans 6 rows,
  // down to the price box in row 6.
  grid->addWidget(photo_, 1, 2, line - 1, 1);
}

void PartDetailsView::show(const store::pce& part, const PartDetails& details) {
  first_->setText(firstKind_ == FirstBox::Name ? part.lib_pce.trimmed() : part.cd_pce.trimmed());
  brand_->setText(part.lib_mrq.trimmed());
  series_->setText(part.lib_tpe.trimmed());
  model_->setText(part.lib_cat.trimmed());
  fuel_->setText(part.cons_pce.trimmed());
  stock_->setText(QString::number(details.stock));
  ui::setNumber(price_, details.price, 2);
  // The path test comes first so that an empty path is not loaded; either failure clears the
  // frame, removing the previous part's photo or the initial plan.bmp.
  if (details.photo.isEmpty() || !photo_->setPicture(details.photo)) photo_->clear();
}

void PartDetailsView::clearTexts() {
  for (QLineEdit* b : {first_, brand_, series_, model_, fuel_}) b->clear();
  photo_->clear();
}

}  // namespace purchasing
