#pragma once

#include <vector>

#include <QString>

#include "reference/photo_pages.h"
#include "reports/report.h"

class QWidget;

namespace reference {

// The values a photo-page layout receives for one page: `pag`, and for each slot k (1 to 5)
// `rcd_pce`k, `rnom`k, `rmrq`k, `rtpe`k, `rcat`k, `rpu`k, `rqte`k and `image`k (the picture
// path). `slot`k is set only on a filled slot, and `photo`k only when the picture file can be
// read, so the layout shows a slot's texts and picture only where there are some to show.
reports::Values photoPageValues(const PhotoPage& page);

// The photo-page run: with no entry, shows `emptyMessage` ("Information") and prints nothing;
// otherwise prints each page through the layout (preview, then printer dialog; cancelling
// either goes on with the next page) and empties the entries. Store errors go to the caller
// with the entries kept.
void runPhotoPages(QWidget* parent, std::vector<CatalogueEntry>& entries, const SlotPrice& price,
                   const QString& layout, const QString& emptyMessage,
                   const QString& missingPicture = {});

}  // namespace reference
