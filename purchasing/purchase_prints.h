#pragma once

#include <vector>

#include <QString>

#include "purchasing/purchase_rows.h"
#include "reports/report.h"
#include "store/tables.h"

// The rows and values of the purchase papers' prints, as the layouts receive them. Each
// function that prints runs the amount in words on the document's total first (rtotg, chaine).
namespace purchasing {

struct Print {
  QString layout;
  reports::Rows rows;
  reports::Values values;
};

// Which window reprints a purchase: the purchase list gives each line's part code, the
// supplier's name and the delivery-note flag; the part statistics give none of them.
enum class ReprintFrom { PurchaseList, PartStatistics };

// "acht": one row per extract line (`qte`, `pu`, `rem`, `lib_pce`, `cd_pce` and `tot`, the shown
// line value), and rnum_acht, rid_frn, rnom_frn, rdate, rnumf, rdatef, rbl, rtotg (mont_acht)
// and chaine. From the part statistics `cd_pce`, rnom_frn and rbl are left out.
Print reprint(const store::Table<fact>& extract, const PurchaseChoice& choice,
              const QString& supplierName, ReprintFrom from);

// "achtTOF": the picture of the supplier's document, image1 its path (empty when none).
Print documentPicture(const QString& picture);

// "bcmd": the order's lines (all six fields), and rnum_bcmd, rnom_frn, rmont_bcmd, rdate (the
// order's date), rtotg (the order total) and chaine.
Print purchaseOrder(const store::nbcmd& header, const std::vector<store::bcmd>& lines);

// Hands a print to the report engine.
void deliver(const Print& print, QWidget* parent);

}  // namespace purchasing
