/*
 * Gathers purchases, orders and document pictures into Print objects: a layout name, rows for the
 * lines and values for the single fields. Building and printing are separate steps, and deliver is
 * the one that reaches the report engine. Totals in words pass through state held by the shell
 * module, so they are set and read back together in putTotal.
 */
#include "purchasing/purchase_prints.h"

#include "documents/document_lines.h"
#include "shell/amount_in_words.h"
#include "store/text.h"

namespace purchasing {

namespace {

QString whole(qint64 number) { return store::wholeNumberText(number); }

// rtotg and its words, through the one amount-in-words routine.
void putTotal(reports::Values& values, const store::Decimal& total) {
  // The order matters: lchif works on the total just set, and chaine must be read before another
  // total replaces it.
  shell::setRtotg(total);
  shell::lchif();
  values[QStringLiteral("rtotg")] = reports::amountText(total);
  values[QStringLiteral("chaine")] = shell::chaine();
}

}  // namespace

Print reprint(const store::Table<fact>& extract, const PurchaseChoice& choice,
              const QString& supplierName, ReprintFrom from) {
  // One flag decides both the extra column in the rows and the extra values below.
  const bool fromList = from == ReprintFrom::PurchaseList;
  Print print{QStringLiteral("acht"), {}, {}};
  extract.forEach({}, [&](qint64, const fact& l) {
    reports::Record row{
        {QStringLiteral("qte"), whole(l.qte)},
        {QStringLiteral("pu"), reports::numberText(l.pu, 2)},
        {QStringLiteral("rem"), reports::numberText(l.rem, 2)},
        {QStringLiteral("lib_pce"), l.lib_pce.trimmed()},
        {QStringLiteral("tot"),
         reports::numberText(documents::shownLineValue(l.qte, l.pu, l.rem), 2)},
    };
    // The part code is added only for the purchase list; rows from the statistics have no such
    // field at all.
    if (fromList) row[QStringLiteral("cd_pce")] = l.cd_pce.trimmed();
    print.rows.push_back(row);
    return true;
  });
  auto& v = print.values;
  v[QStringLiteral("rnum_acht")] = whole(choice.number);
  v[QStringLiteral("rid_frn")] = choice.supplierId.trimmed();
  v[QStringLiteral("rdate")] = reports::dateText(choice.date);
  v[QStringLiteral("rnumf")] = whole(choice.documentNumber);
  v[QStringLiteral("rdatef")] = reports::dateText(choice.documentDate);
  if (fromList) {
    v[QStringLiteral("rnom_frn")] = supplierName.trimmed();
    v[QStringLiteral("rbl")] = whole(choice.deliveryNote);
    // A flag of exactly 1 names the paper a delivery note; any other value names it an invoice.
    v[QStringLiteral("document")] = choice.deliveryNote == 1 ? QStringLiteral("Bon de livraison N°")
                                                             : QStringLiteral("Facture N°");
  } else {
    // The name is passed as an empty text even if the caller gave one, and rbl is not set.
    v[QStringLiteral("rnom_frn")] = QString();
    v[QStringLiteral("document")] = QStringLiteral("Document N°");
  }
  // The total comes from the purchase chosen, not from adding up the rows printed above.
  putTotal(v, choice.total);
  return print;
}

Print documentPicture(const QString& picture) {
  // No rows here: the picture's path is the print's single value.
  return {QStringLiteral("achtTOF"), {}, {{QStringLiteral("image1"), picture}}};
}

Print purchaseOrder(const store::nbcmd& header, const std::vector<store::bcmd>& lines) {
  Print print{QStringLiteral("bcmd"), {}, {}};
  // Added up from the lines passed in, so the paper agrees with its own rows even if
  // header.mont_bcmd differs. An order without lines prints a zero total.
  store::Decimal total;
  for (const auto& l : lines) {
    print.rows.push_back({
        {QStringLiteral("num_bcmd"), whole(l.num_bcmd)},
        {QStringLiteral("cd_pce"), l.cd_pce.trimmed()},
        {QStringLiteral("lib_pce"), l.lib_pce.trimmed()},
        {QStringLiteral("qte"), whole(l.qte)},
        {QStringLiteral("pu"), reports::numberText(l.pu, 2)},
        {QStringLiteral("tot"), reports::numberText(l.tot, 2)},
    });
    total += l.tot;
  }
  auto& v = print.values;
  v[QStringLiteral("rnum_bcmd")] = whole(header.num_bcmd);
  v[QStringLiteral("rnom_frn")] = header.nom_frn.trimmed();
  v[QStringLiteral("rmont_bcmd")] = reports::amountText(total);
  v[QStringLiteral("rdate")] = reports::dateText(header.date);
  // Puts the same line total under rtotg and in words, next to rmont_bcmd.
  putTotal(v, total);
  return print;
}

void deliver(const Print& print, QWidget* parent) {
  reports::print(print.layout, print.rows, print.values, parent);
}

}  // namespace purchasing
