/*
 * Describes the parts master to the generic `MasterFrame` and adds a pick list of names and a
 * photo to it. `parts()` supplies the boxes, the order in which they open and the functions that
 * list, load, store and delete. The frame then calls the window back through `opened`, `cleared`,
 * `loadedRow`, `modifying` and `stepPassed`, which keep the name list, the picture and the photo
 * button in step with the entry. The photo is stored as soon as it is picked, apart from the
 * storing of the part itself.
 */
#include "reference/art.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include "reference/member_binding.h"
#include "store/text.h"
#include "ui/environment.h"
#include "ui/list_box.h"
#include "ui/picture_frame.h"
#include "ui/prompts.h"

namespace reference {

namespace {

// Each row keeps the part's position in the table beside its reference, which lets `d.load` return
// to the very row clicked when several parts share a reference.
std::vector<ListRow> partRows(const store::Filter<store::pce>& which) {
  std::vector<ListRow> rows;
  auto parts = partList(ui::data(), which);
  rows.reserve(parts.size());
  for (auto& part : parts) {
    rows.push_back({std::move(part.code), std::move(part.name), part.index});
  }
  return rows;
}

Description parts() {
  Description d;
  d.name = QStringLiteral("art");
  d.caption = QStringLiteral("Pièces");
  // The pick list above bears "Liste_Pièces" already.
  d.listLabel = QString();
  d.keyHeading = QStringLiteral("REF");
  d.nameHeading = QStringLiteral("PIECE");
  // The chain, the editable list and `stepPassed` refer to boxes by these names, so a name must
  // change in all of them together.
  d.boxes = {
      {.name = QStringLiteral("lib_pce"), .label = QStringLiteral("Pièce......................")},
      {.name = QStringLiteral("cd_pce"),
       .label = QStringLiteral("Référance ...................."),
       .width = 20},
      {.name = QStringLiteral("bar_pce"),
       .label = QStringLiteral("Code  Barre...................."),
       .width = 20},
      {.name = QStringLiteral("lib_cat"), .label = QStringLiteral("MODEL")},
      {.name = QStringLiteral("lib_mrq"), .label = QStringLiteral("MARQUE")},
      {.name = QStringLiteral("lib_tpe"), .label = QStringLiteral("SERIE")},
      {.name = QStringLiteral("cons_pce"),
       .label = QStringLiteral("CONSOMMATION"),
       .kind = Box::Kind::List,
       .choices = {QStringLiteral("ESSENCE"), QStringLiteral("GASOIL"),
                   QStringLiteral("STANDARD")}},
      {.name = QStringLiteral("min_pce"),
       .label = QStringLiteral("RESERVE"),
       .kind = Box::Kind::Number,
       .digits = 10},
  };
  // Each step opens the next: name, then reference, then bar code, which opens the remaining boxes
  // at once, and the reserve opens the validate button. Name and reference must be filled in; the
  // bar code may stay blank.
  d.chain = {
      {.box = QStringLiteral("lib_pce"), .needsValue = true, .enables = {QStringLiteral("cd_pce")}},
      {.box = QStringLiteral("cd_pce"),
       .test =
           [](Mode mode, const Entry& e, const Loaded& loaded) {
             // The test receives the mode and the reference loaded as well as the one typed, so it
             // can tell a new part from the part being changed.
             return partCodeTest(ui::data(), mode, e.value(QStringLiteral("cd_pce")),
                                 loaded.row.key);
           },
       .needsValue = true,
       .enables = {QStringLiteral("bar_pce")}},
      {.box = QStringLiteral("bar_pce"),
       .enables = {QStringLiteral("lib_cat"), QStringLiteral("lib_mrq"), QStringLiteral("lib_tpe"),
                   QStringLiteral("cons_pce"), QStringLiteral("min_pce")}},
      {.box = QStringLiteral("cons_pce"), .focus = QStringLiteral("min_pce")},
      {.box = QStringLiteral("min_pce"), .enables = {kValider}},
  };
  d.editable = {QStringLiteral("lib_pce"), QStringLiteral("lib_cat"),  QStringLiteral("lib_mrq"),
                QStringLiteral("lib_tpe"), QStringLiteral("cons_pce"), QStringLiteral("min_pce"),
                QStringLiteral("bar_pce"), QStringLiteral("cd_pce")};
  d.notFound = kPartNotFound;
  d.list = [] { return partRows({}); };
  // The very row clicked while it still bears its reference; else the first row bearing it
  // exactly, case counting.
  d.load = [](const ListRow& row) -> std::optional<Entry> {
    const auto table = ui::data().open<store::pce>();
    // The position dates from when the list was filled and the table may have changed since, so it
    // is checked against the size before reading, and the row found against the reference.
    if (row.index >= 0 && row.index < table.size()) {
      const store::pce at = table.at(row.index);
      if (store::same(at.cd_pce, row.key)) return entryOf(at);
    }
    const auto found = table.locate(store::where(&store::pce::cd_pce, row.key));
    if (!found) return std::nullopt;
    return entryOf(*found);
  };
  d.storeNew = [](const Entry& e) { return storePart(ui::data(), rowOf<store::pce>(e)); };
  d.storeChange = [](const Entry& e, const Loaded& loaded) {
    // The part is sought under the reference it was loaded with, because the box itself can be
    // edited: changing "AB1" to "AB2" must still find "AB1".
    return changePart(ui::data(), loaded.row.key, rowOf<store::pce>(e));
  };
  d.remove = [](const Loaded& loaded) { return deletePart(ui::data(), loaded.row.key); };
  d.deletion = {.question = QStringLiteral("VOULEZ VOUS VRAIMENT SUPPRIMER CETT PIECE  ?"),
                .afterNo = After::StayLoaded,
                .afterRefusal = After::StayLoaded};
  return d;
}

}  // namespace

ArtWindow::ArtWindow(QWidget* parent)
    : MasterFrame(parts(), parent),
      names_(new ui::ListBox(this)),
      picture_(new ui::PictureFrame(this)),
      photo_(new QPushButton(QStringLiteral("Inerer la photo"), this)) {
  names_->setObjectName(QStringLiteral("lib_pce1"));
  names_->setEditable(false);
  names_->setPlaceholderText(QStringLiteral("Liste_Pièces"));
  picture_->setObjectName(QStringLiteral("tof"));
  picture_->setFixedSize(220, 160);
  photo_->setObjectName(QStringLiteral("inserer_photo"));
  auto* label = new QLabel(QStringLiteral("PHOTO"), this);
  label->setStyleSheet(QStringLiteral("font-weight: bold;"));
  extras()->addWidget(names_, 0, 0, 1, 2);
  extras()->addWidget(label, 1, 0, Qt::AlignTop);
  extras()->addWidget(picture_, 1, 1);
  extras()->addWidget(photo_, 2, 1, Qt::AlignLeft);
  onChoice(names_, [this] { nameChosen(); });
  onClick(photo_, [this] { insertPhoto(); });
}

void ArtWindow::opened() {
  QStringList names;
  if (!guard([&] {
        // The names are topped up before they are read, so the additions are already in the list.
        // If either step fails, the list stays as it was.
        topUpPartNames(ui::data());
        names = partNames(ui::data());
      })) {
    return;
  }
  names_->clear();
  names_->addItems(names);
  // No name starts selected, so the placeholder shows.
  names_->setCurrentIndex(-1);
}

void ArtWindow::cleared() {
  names_->setCurrentIndex(-1);
  picture_->clear();
  // The button opens again once a part is loaded, a modification starts or the bar code is passed.
  photo_->setEnabled(false);
}

void ArtWindow::loadedRow(const Loaded& loaded) {
  std::optional<QString> path;
  // A failed look-up leaves `path` empty, like a part without a photo; the photo button opens in
  // both cases.
  guard([&] { path = partPhoto(ui::data(), loaded.row.key); });
  if (path) picture_->setPicture(*path);
  photo_->setEnabled(true);
}

void ArtWindow::modifying() { photo_->setEnabled(true); }

void ArtWindow::stepPassed(const QString& box) {
  // The bar code box opens only after the reference was accepted, so by now there is a reference
  // to store the photo under.
  if (box == QStringLiteral("bar_pce")) photo_->setEnabled(true);
}

void ArtWindow::insertPhoto() {
  // Brought to the form in which references are stored, so that " ab1" files the photo under
  // "AB1".
  const QString code = store::trimmedUpper(value(QStringLiteral("cd_pce")));
  if (code.isEmpty()) {
    const Refusal r = blankPartCode();
    ui::prompts().tell(this, r.title, r.text);
    return;
  }
  const QString path = ui::prompts().choosePicture(this, QStringLiteral("Photo de la pièce"));
  // Cancelled: the stored photo stays, and the user may try again.
  if (path.isEmpty()) return;
  if (!guard([&] { setPartPhoto(ui::data(), code, path); })) return;
  picture_->setPicture(path);
  // Closed only after a photo was stored; a cancelled choice or a failure leaves it open for
  // another try.
  photo_->setEnabled(false);
}

void ArtWindow::nameChosen() {
  const QString chosen = names_->currentText().trimmed();
  std::vector<ListRow> rows;
  if (!guard([&] {
        // The rows carry their positions like those of the full list, so clicking one loads it the
        // same way.
        rows = partRows(store::where(&store::pce::lib_pce, store::Compare::EqualTrimmed, chosen));
      })) {
    return;
  }
  showList(std::move(rows), QStringLiteral("REF"), QStringLiteral("Pièce"));
}

}  // namespace reference
