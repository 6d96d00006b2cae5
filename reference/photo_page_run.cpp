/*
 * Prints catalogue entries as photo pages: the entries become pages of slots, each page becomes a
 * set of named values, and the layout is printed once per page. The picture path is tested in two
 * places, once to warn the user before printing and once per slot to decide whether the layout
 * receives the picture. The entries are emptied only at the end, so an error thrown earlier leaves
 * them for another try.
 */
#include "reference/photo_page_run.h"

#include <QImageReader>

#include "store/file_kind.h"

#include "ui/environment.h"
#include "ui/prompts.h"

namespace reference {

reports::Values photoPageValues(const PhotoPage& page) {
  reports::Values values;
  values.insert(QStringLiteral("pag"), QString::number(page.pag));
  for (int k = 0; k < kSlotsPerPage; ++k) {
    const PhotoSlot& slot = page.places[static_cast<std::size_t>(k)];
    // Slots count from 0 here but from 1 in the layout: `places[0]` fills `rnom1`, `places[4]`
    // fills `rnom5`.
    const QString n = QString::number(k + 1);
    values.insert(QStringLiteral("rcd_pce") + n, slot.cd_pce);
    values.insert(QStringLiteral("rnom") + n, slot.lib_pce);
    values.insert(QStringLiteral("rmrq") + n, slot.lib_mrq);
    values.insert(QStringLiteral("rtpe") + n, slot.lib_tpe);
    values.insert(QStringLiteral("rcat") + n, slot.lib_cat);
    values.insert(QStringLiteral("rpu") + n, reports::numberText(slot.pu, 2));
    values.insert(QStringLiteral("rqte") + n, reports::numberText(store::Decimal(slot.qte), 0));
    values.insert(QStringLiteral("image") + n, slot.image);
    // Blank slots still get their texts and zero figures above; the absence of this key is what
    // marks them as blank.
    if (!slot.cd_pce.isEmpty()) values.insert(QStringLiteral("slot") + n, QStringLiteral("1"));
    // A FIFO, a device or a folder would hang the reader: left out, as a missing picture.
    if (!slot.image.isEmpty() && store::specialFileProblem(slot.image).isEmpty() &&
        QImageReader(slot.image).canRead()) {
      values.insert(QStringLiteral("photo") + n, slot.image);
    }
  }
  return values;
}

void runPhotoPages(QWidget* parent, std::vector<CatalogueEntry>& entries, const SlotPrice& price,
                   const QString& layout, const QString& emptyMessage,
                   const QString& missingPicture) {
  if (entries.empty()) {
    ui::prompts().tell(parent, QStringLiteral("Information"), emptyMessage);
    return;
  }
  // All pages are built before anything is shown, so a store error here comes before the first
  // preview.
  const std::vector<PhotoPage> pages = photoPages(ui::data(), entries, price, missingPicture);
  // Said once, before the pages: the pictures that cannot be read are left out.
  const QString problem = [&] {
    // Stops at the first problem found, so several bad pictures give a single message.
    for (const PhotoPage& page : pages) {
      for (const PhotoSlot& slot : page.places) {
        if (QString why = store::specialFileProblem(slot.image); !why.isEmpty()) return why;
      }
    }
    return QString();
  }();
  if (!problem.isEmpty()) ui::prompts().tell(parent, QStringLiteral("Avertissement"), problem);
  for (const PhotoPage& page : pages) reports::print(layout, {}, photoPageValues(page), parent);
  entries.clear();
}

}  // namespace reference
