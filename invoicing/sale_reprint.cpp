/*
 * Turns a chosen sale and its extract into the rows and values of the layout "vnt", then prints
 * them. The total in words passes through state held by the shell module, so printSale() has to
 * prepare it before the values are built.
 */
#include "invoicing/sale_reprint.h"

#include "documents/document_lines.h"
#include "shell/amount_in_words.h"

namespace invoicing {

reports::Rows reprintRows(const std::vector<SaleExtractLine>& extract) {
  reports::Rows rows;
  for (const auto& l : extract) {
    reports::Record r;
    r[QStringLiteral("qte")] = QString::number(l.qte);
    r[QStringLiteral("pu")] = reports::amountText(l.pu);
    r[QStringLiteral("rem")] = reports::numberText(l.rem, 2);
    r[QStringLiteral("bc")] = l.bc.trimmed();
    r[QStringLiteral("lib_pce")] = l.lib_pce.trimmed();
    r[QStringLiteral("cd_pce")] = l.cd_pce.trimmed();
    // Computed by the documents helper from quantity, price and discount, so the report receives a
    // finished text.
    r[QStringLiteral("tot")] = reports::amountText(documents::shownLineValue(l.qte, l.pu, l.rem));
    rows.append(r);
  }
  return rows;
}

reports::Values reprintValues(const SaleChoice& sale, const QString& clientName) {
  reports::Values v;
  v[QStringLiteral("rnum_vnt")] = QString::number(sale.number);
  v[QStringLiteral("rtotg")] = reports::amountText(sale.total);
  v[QStringLiteral("rid_cln")] = sale.clientId.trimmed();
  v[QStringLiteral("rdate")] = reports::dateText(sale.date);
  v[QStringLiteral("rnom_cln")] = clientName.trimmed();
  // Only reads the words; it does not produce them from sale.total.
  v[QStringLiteral("chaine")] = shell::chaine();
  return v;
}

void printSale(const SaleChoice& sale, const QString& clientName,
               const std::vector<SaleExtractLine>& extract, QWidget* parent) {
  // The order matters: lchif() works from the total set here, and reprintValues() below picks up
  // its result through chaine().
  shell::setRtotg(sale.total);
  shell::lchif();
  reports::print(QStringLiteral("vnt"), reprintRows(extract), reprintValues(sale, clientName),
                 parent);
}

}  // namespace invoicing
