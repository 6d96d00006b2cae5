/*
 * Collects the texts of a sale invoice and prints it. The values come from three places: the
 * stored sale row, the entry as the window held it, and the client and representative tables read
 * at print time. The total and its wording pass through state shared in the shell, so
 * printInvoice() sets them before invoiceValues() reads them back.
 */
#include "sales/invoice_print.h"

#include "shell/amount_in_words.h"
#include "store/filter.h"
#include "store/text.h"

namespace sales {

namespace {

// The text of a flag that is on. A flag that is off is simply not put in the values, so the
// layout's section for it prints nothing.
QString yes() { return QStringLiteral("1"); }

}  // namespace

reports::Values invoiceValues(store::Database& db, const InvoicePrint& print) {
  const store::vnt& s = print.sale;
  const SaleEntry& e = print.entry;
  reports::Values v;
  v[QStringLiteral("num_vnt")] = QString::number(s.num_vnt);
  // The sale forms' screen value of the number stays 0: the invoice's number is `num_vnt`.
  v[QStringLiteral("rnum_vnt")] = QStringLiteral("0");
  v[QStringLiteral("date_vnt")] = reports::dateText(s.date_vnt);
  v[QStringLiteral("id_cln")] = s.id_cln.trimmed();
  v[QStringLiteral("id_dpt")] = QString::number(s.id_dpt);
  v[QStringLiteral("frs_vnt")] = reports::amountText(s.frs_vnt);
  v[QStringLiteral("mont_vnt")] = reports::amountText(s.mont_vnt);
  v[QStringLiteral("av_vnt")] = reports::amountText(s.av_vnt);
  // Reads the shell's current text and total, not the sale's: a caller other than printInvoice()
  // must have set both beforehand.
  v[QStringLiteral("chaine")] = shell::chaine();
  v[QStringLiteral("rtotg")] = reports::amountText(shell::rtotg());

  v[QStringLiteral("rnom_cln")] = e.clientName.trimmed();
  v[QStringLiteral("rtype")] = e.clientType.trimmed();
  v[QStringLiteral("rnom_cln1")] = print.typedName.trimmed();
  std::optional<store::cln> client;
  // A sale without a client id skips the lookup and leaves the client empty, which gives a blank
  // name and address below.
  if (!s.id_cln.trimmed().isEmpty())
    client = db.open<store::cln>().locate(store::where(&store::cln::id_cln, s.id_cln));
  v[QStringLiteral("nom_cln")] = client ? client->nom_cln.trimmed() : QString();
  v[QStringLiteral("adr_cln")] = client ? client->adr_cln.trimmed() : QString();
  // Depends on the row being found, not on the id: an id with no matching row prints as an
  // unregistered client.
  if (client) v[QStringLiteral("client_enregistre")] = yes();

  v[QStringLiteral("rlib_dpt")] = e.depotName.trimmed();
  v[QStringLiteral("rfrs_vnt")] = reports::amountText(e.fees);
  const store::Payment& p = e.payment;
  v[QStringLiteral("rmont_vnt")] = reports::amountText(p.total);
  v[QStringLiteral("rav_vnt")] = reports::amountText(p.advance);
  // The account name is kept only with a positive advance. With an advance of 0 and an account
  // still selected, `rlib_cpt` is empty and `avec_numeraire` absent, while `rav_vnt` still carries
  // its amount. The cheque's number and date follow the same rule.
  v[QStringLiteral("rlib_cpt")] = p.advance > 0 ? p.cashAccount.trimmed() : QString();
  if (p.advance > 0) v[QStringLiteral("avec_numeraire")] = yes();
  v[QStringLiteral("rmont_chcln")] = reports::amountText(p.cheque);
  v[QStringLiteral("rnum_chcln")] = p.cheque > 0 ? p.chequeNumber.trimmed() : QString();
  v[QStringLiteral("rdtdb_chcln")] = p.cheque > 0 ? reports::dateText(p.debitDate) : QString();
  if (p.cheque > 0) v[QStringLiteral("avec_cheque")] = yes();
  v[QStringLiteral("rreste")] = reports::amountText(store::restOf(p));

  QString cin;
  if (e.representative) {
    // The entry holds the representative's name, not a key, so the row is matched on trimmed
    // names, case included. Without a match the identity field stays blank but the
    // representative's section is still printed.
    const auto found =
        db.open<store::rpr>().locate(store::matching<store::rpr>([&](const store::rpr& r) {
          return r.nom_rpr.trimmed() == e.representative->name.trimmed();
        }));
    if (found) cin = found->cin_rpr.trimmed();
    v[QStringLiteral("avec_representant")] = yes();
  }
  v[QStringLiteral("rnom_rpr")] = e.representative ? e.representative->name.trimmed() : QString();
  v[QStringLiteral("rcomm")] =
      e.representative ? reports::numberText(e.representative->rate, 2) : QString();
  v[QStringLiteral("rcin_rpr")] = cin;
  return v;
}

void printInvoice(store::Database& db, const InvoicePrint& print, QWidget* parent) {
  // The order matters: lchif() words the total set here, and invoiceValues() then reads both.
  shell::setRtotg(print.sale.mont_vnt);
  shell::lchif();
  reports::print(QStringLiteral("facture"), printedRows(print.lines), invoiceValues(db, print),
                 parent);
}

}  // namespace sales
