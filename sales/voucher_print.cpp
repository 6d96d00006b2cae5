/*
 * Turns a stored voucher into the named values of its layout and prints it. voucherValues() copies
 * the voucher row, then adds party values according to the kind, reading client, depot and
 * representative again by the ids held in that row. printVoucher() prepares the amount in words
 * first, because voucherValues() only copies the text it finds.
 */
#include "sales/voucher_print.h"

#include "sales/voucher_store.h"
#include "shell/amount_in_words.h"
#include "shell/current_user.h"
#include "store/filter.h"

namespace sales {

reports::Values voucherValues(store::Database& db, const VoucherPrint& print) {
  const store::bon& b = print.voucher;
  reports::Values v;
  v[QStringLiteral("num_bon")] = QString::number(b.num_bon);
  v[QStringLiteral("date_bon")] = reports::dateText(b.date_bon);
  v[QStringLiteral("tpe_cln")] = QString::number(b.tpe_cln);
  v[QStringLiteral("id_dpt")] = QString::number(b.id_dpt);
  v[QStringLiteral("id_cln")] = b.id_cln.trimmed();
  v[QStringLiteral("cin_rpr")] = b.cin_rpr.trimmed();
  v[QStringLiteral("bc")] = b.bc.trimmed();
  v[QStringLiteral("mont_bon")] = reports::amountText(b.mont_bon);
  v[QStringLiteral("fact")] = QString::number(b.fact);
  v[QStringLiteral("chaine")] = shell::chaine();
  v[QStringLiteral("rmont_bon")] = reports::amountText(b.mont_bon);
  v[QStringLiteral("rlogin")] = shell::currentUser().rlogin;
  v[QStringLiteral("ruser")] = shell::currentUser().ruser;
  if (isKind(b, VoucherKind::Client)) {
    // If the row is no longer there, the table's values are set to empty text, not left out. The
    // name chosen in the window is passed separately and does not depend on this lookup.
    const auto client = db.open<store::cln>().locate(store::where(&store::cln::id_cln, b.id_cln));
    v[QStringLiteral("rnom_cln")] = print.clientName.trimmed();
    v[QStringLiteral("nom_cln")] = client ? client->nom_cln.trimmed() : QString();
    v[QStringLiteral("adr_cln")] = client ? client->adr_cln.trimmed() : QString();
    v[QStringLiteral("rbc")] = b.bc.trimmed();
  }
  // The blocks add up: a representative voucher passes through this one and the next, a truck
  // voucher through this one only, and a counter voucher through none of the three.
  if (isKind(b, VoucherKind::Truck) || isKind(b, VoucherKind::Representative)) {
    const auto depot = db.open<store::dpt>().locate(store::where(&store::dpt::id_dpt, b.id_dpt));
    v[QStringLiteral("rlib_dpt")] = print.depotName.trimmed();
    v[QStringLiteral("lib_dpt")] = depot ? depot->lib_dpt.trimmed() : QString();
    v[QStringLiteral("adr_dpt")] = depot ? depot->adr_dpt.trimmed() : QString();
  }
  if (isKind(b, VoucherKind::Representative)) {
    const auto rep = db.open<store::rpr>().locate(store::where(&store::rpr::cin_rpr, b.cin_rpr));
    v[QStringLiteral("rnom_rpr")] = print.representativeName.trimmed();
    v[QStringLiteral("nom_rpr")] = rep ? rep->nom_rpr.trimmed() : QString();
    v[QStringLiteral("prenom_rpr")] = rep ? rep->prenom_rpr.trimmed() : QString();
  }
  return v;
}

void printVoucher(store::Database& db, const VoucherPrint& print, QWidget* parent) {
  // Order matters: the total is set, lchif() puts it into words, and only then does
  // voucherValues() read shell::chaine(). Otherwise the print would carry the words of an earlier
  // amount.
  shell::setRtotg(print.voucher.mont_bon);
  shell::lchif();
  reports::print(QStringLiteral("bon"), printedRows(print.lines), voucherValues(db, print), parent);
}

}  // namespace sales
