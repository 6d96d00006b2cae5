/*
 * Looks a part up by reference or barcode and shows its details. Both searches run when their
 * field is left, and both end in byReference, which reads the reference field: a barcode search or
 * a choice in the list therefore works by filling that field first. Barcodes typed earlier are
 * offered again as completions while the window lives.
 */
#include "purchasing/rechpce.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QVBoxLayout>

#include "documents/part_lookup.h"
#include "purchasing/part_details_view.h"
#include "resources/resources.h"
#include "store/lookups.h"
#include "ui/environment.h"
#include "ui/label.h"
#include "ui/leave.h"
#include "ui/list_box.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace purchasing {

namespace {

const QString kWarning = QStringLiteral("Avertissement");

// Opened anew for each use, so the window keeps no table between searches.
store::Table<store::pce> parts() { return ui::data().open<store::pce>(); }

}  // namespace

RechpceWindow::RechpceWindow(QWidget* parent)
    : ui::Window(QStringLiteral("rechpce"), QStringLiteral("Rechercher_pièces"), parent),
      reference_(new QLineEdit(this)),
      barcode_(new QLineEdit(this)),
      typedBarcodes_(new QStringListModel(this)),
      codes_(new ui::ListBox(this)),
      details_(new PartDetailsView(PartDetailsView::FirstBox::Name, this)) {
  setBackground(resources::picture(QStringLiteral("plan.bmp")));
  reference_->setObjectName(QStringLiteral("cd_pce"));
  reference_->setMaxLength(20);
  barcode_->setObjectName(QStringLiteral("bar_pce"));
  barcode_->setMaxLength(20);
  // The completer shares typedBarcodes_, so a barcode added to that model by byBarcode is
  // suggested without further wiring.
  auto* completer = new QCompleter(typedBarcodes_, barcode_);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  barcode_->setCompleter(completer);
  codes_->setObjectName(QStringLiteral("liste"));
  codes_->setEditable(false);

  auto* layout = new QVBoxLayout(this);
  auto* entry = new QGridLayout;
  auto label = [this](const char* text) { return ui::boldLabel(QString::fromUtf8(text), this); };
  entry->addWidget(label("Référance"), 0, 0);
  entry->addWidget(reference_, 0, 1);
  entry->addWidget(codes_, 0, 2);
  entry->addWidget(label("Code"), 1, 0);
  entry->addWidget(barcode_, 1, 1);
  layout->addLayout(entry);
  layout->addWidget(details_);
  setTabOrder(reference_, barcode_);
  setTabOrder(barcode_, codes_);

  ui::onLeave(reference_, [this] { byReference(); });
  ui::onLeave(barcode_, [this] { byBarcode(); });
  // Choosing a code does not search by itself: it fills the reference and puts the focus there,
  // and the lookup follows when that field is left.
  onChoice(codes_, [this] {
    reference_->setText(codes_->currentText().trimmed());
    reference_->setFocus();
  });
}

void RechpceWindow::start() {
  QStringList codes;
  ui::guarded(this, [&] { codes = store::textsOf(parts(), &store::pce::cd_pce); });
  codes_->addItems(codes);
  // Qt selects the first item when an empty combo box is filled; this clears it so that no part
  // looks chosen.
  codes_->setCurrentIndex(-1);
  reference_->setFocus();
}

void RechpceWindow::byReference() {
  const QString typed = reference_->text();
  // Passing through the empty field must neither raise a message nor touch the details shown.
  if (typed.trimmed().isEmpty()) return;
  ui::guarded(this, [&] {
    const auto part = documents::partByCode(parts(), typed);
    if (!part) {
      ui::prompts().tell(this, kWarning, QStringLiteral("Pièce Introuvable"));
      // Otherwise the previous part's texts would stay beside a reference that was not found.
      details_->clearTexts();
      return;
    }
    details_->show(*part, partDetails(ui::data(), typed));
  });
}

void RechpceWindow::byBarcode() {
  const QString typed = barcode_->text();
  if (typed.trimmed().isEmpty()) return;
  QStringList earlier = typedBarcodes_->stringList();
  // Remembered before the lookup, so barcodes that match no part are kept too. The test is
  // case-sensitive: "ab1" and "AB1" are both stored.
  if (!earlier.contains(typed.trimmed())) {
    earlier << typed.trimmed();
    typedBarcodes_->setStringList(earlier);
  }
  ui::guarded(this, [&] {
    const auto part = documents::partByBarcode(parts(), typed);
    if (!part) {
      ui::prompts().tell(this, kWarning, QStringLiteral("   pièce introuvable      "));
      return;
    }
    // Must come before byReference, which takes its code from this field.
    reference_->setText(part->cd_pce.trimmed());
    byReference();
  });
}

}  // namespace purchasing
