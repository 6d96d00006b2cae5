#pragma once

#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "store/decimal.h"
#include "store/schema.h"

// Every table of the data folder: one row type per table, named as the table, its members
// named and ordered as the fields. The field lists (kinds, widths, decimals) are in
// tables.cpp. Money is N(14,2) (11 digits before the point), prices N(12,2), percents
// N(5,2); texts are blank-padded and Windows-1252; a value too wide for its field is refused
// when the row is written, never cut.
//
// The tables come in the order the data reset empties them, a document's lines beside its
// header, and the user accounts, which the reset spares, last.
namespace store {

class Database;

// One purchase document (a supplier's invoice or delivery note).
struct acht {
  qint64 num_acht = 0;  // the purchase number
  QDate date_acht;      // the day it was stored
  QString id_frn;       // the supplier
  qint64 id_dpt = 0;    // the depot that received the stock
  Decimal frs_acht;     // fees added to the lines
  Decimal mont_acht;    // total: line values plus fees
  Decimal av_acht;      // cash advance paid at once
  qint64 numf = 0;      // the supplier's invoice (or delivery note) number
  QDate datef;          // the supplier's invoice date
  qint64 bl = 0;        // 1 while the supplier's invoice is awaited
  QString tof;          // path of the document's picture, blank when none
  QString ann;          // "OUI" once cancelled
  QDate date_ann;       // the day of the cancellation

  static const Schema<acht>& schema();
  static constexpr const char* kTable = "acht";
};

// One line of a purchase: a part at one gross unit price.
struct detacht {
  qint64 num_acht = 0;
  QString cd_pce;
  qint64 qte = 0;  // quantity
  Decimal pu;      // gross unit price
  Decimal rem;     // discount percent

  static const Schema<detacht>& schema();
  static constexpr const char* kTable = "detacht";
};

// Nothing reads or writes this table; the data reset only needs it to exist, so it holds the
// one field a table must have.
struct alimcpt {
  qint64 id_cpt = 0;

  static const Schema<alimcpt>& schema();
  static constexpr const char* kTable = "alimcpt";
};

// One transfer of stock from one depot to another.
struct alimdpt {
  qint64 num = 0;
  QDate date;
  QString resp;        // the responsible employee's name
  qint64 id_dpt1 = 0;  // the depot the stock left
  qint64 id_dpt2 = 0;  // the depot that received it

  static const Schema<alimdpt>& schema();
  static constexpr const char* kTable = "alimdpt";
};

// One line of a transfer; which lot the quantity came from is not kept.
struct detalimdpt {
  qint64 num = 0;
  QString cd_pce;
  qint64 qte = 0;

  static const Schema<detalimdpt>& schema();
  static constexpr const char* kTable = "detalimdpt";
};

// One purchase order to a supplier, kept by the supplier's name.
struct nbcmd {
  qint64 num_bcmd = 0;
  QDate date;
  QString nom_frn;
  Decimal mont_bcmd;  // the order's total

  static const Schema<nbcmd>& schema();
  static constexpr const char* kTable = "nbcmd";
};

// One line of a purchase order: a part at one unit price.
struct bcmd {
  qint64 num_bcmd = 0;
  QString cd_pce;
  QString lib_pce;
  qint64 qte = 0;
  Decimal pu;
  Decimal tot;  // line value

  static const Schema<bcmd>& schema();
  static constexpr const char* kTable = "bcmd";
};

// One distinct part name, the source of the part-name pick lists.
struct cat {
  QString lib_cat;  // a part name

  static const Schema<cat>& schema();
  static constexpr const char* kTable = "cat";
};

// One cheque received from a client.
struct chcln {
  QString num_chcln;  // the cheque's number as typed
  QDate date;
  Decimal mont_chcln;  // the cheque's amount
  QDate dtdb_chcln;    // planned cashing date
  QDate dtok_chcln;    // empty while the cheque is pending
  QString id_cln;
  QString obs;  // remark tying the cheque to its document

  static const Schema<chcln>& schema();
  static constexpr const char* kTable = "chcln";
};

// One client.
struct cln {
  QString id_cln;
  QString nom_cln;
  QString adr_cln;

  static const Schema<cln>& schema();
  static constexpr const char* kTable = "cln";
};

// One row of two labels on the barcode label sheet; only the rows are counted.
struct code {
  QString prod;  // unused text

  static const Schema<code>& schema();
  static constexpr const char* kTable = "code";
};

// One cash ("NUMERAIRE") or bank ("BANQUE") account; its balance is never stored.
struct cpt {
  qint64 id_cpt = 0;
  QString lib_cpt;  // name
  QString vnt_cpt;  // kind: "NUMERAIRE" (cash) or "BANQUE" (bank)

  static const Schema<cpt>& schema();
  static constexpr const char* kTable = "cpt";
};

// One bank loan, known by the bank account that received it.
struct crdbnq {
  qint64 id_cpt = 0;
  QDate date;
  Decimal mont;    // the principal
  Decimal ech;     // one instalment
  qint64 per = 0;  // number of instalments
  QDate dt_db;     // first instalment
  QDate dt_fn;     // last instalment

  static const Schema<crdbnq>& schema();
  static constexpr const char* kTable = "crdbnq";
};

// One paid instalment of a bank loan, for a month and a year.
struct detcrdbnq {
  qint64 id_cpt = 0;
  QString moi;    // month name
  qint64 an = 0;  // year
  QDate date;

  static const Schema<detcrdbnq>& schema();
  static constexpr const char* kTable = "detcrdbnq";
};

// One change of a client's debt: "CREDIT" it grows, "PAYEE" it is paid down.
struct crdcln {
  qint64 num = 0;
  QDate date;
  QString op;  // "CREDIT" or "PAYEE"
  Decimal mont;
  QString id_cln;
  QString obs;  // remark tying the row to its document

  static const Schema<crdcln>& schema();
  static constexpr const char* kTable = "crdcln";
};

// One change of what the shop owes a supplier: "CREDIT" it grows, "PAYEE" it is paid down.
struct crdfrn {
  qint64 num = 0;
  QDate date;
  QString op;  // "CREDIT" or "PAYEE"
  Decimal mont;
  QString id_frn;
  QString obs;  // remark tying the row to its document

  static const Schema<crdfrn>& schema();
  static constexpr const char* kTable = "crdfrn";
};

// One sale: a direct sale invoice, an invoice made from vouchers or a validation of vouchers.
struct vnt {
  qint64 num_vnt = 0;
  QDate date_vnt;
  QString id_cln;     // blank without a registered client
  qint64 id_dpt = 0;  // 0 on sales made from vouchers
  Decimal frs_vnt;    // fees added to the lines
  Decimal mont_vnt;   // total: line values plus fees
  Decimal av_vnt;     // cash received at once
  QString ann;        // "OUI" once cancelled
  QDate date_ann;     // the day of the cancellation

  static const Schema<vnt>& schema();
  static constexpr const char* kTable = "vnt";
};

// One line of a sale.
struct detvnt {
  qint64 num_vnt = 0;
  QString cd_pce;
  qint64 qte = 0;
  Decimal pu;   // unit sale price
  Decimal rem;  // discount percent
  QString bc;   // the client's order number, on invoices made from vouchers

  static const Schema<detvnt>& schema();
  static constexpr const char* kTable = "detvnt";
};

// One depot: a store ("FIXE") or a truck ("MOBILE").
struct dpt {
  qint64 id_dpt = 0;
  QString lib_dpt;  // name
  QString adr_dpt;
  QString tpe_dpt;  // "FIXE" (a store) or "MOBILE" (a truck)
  QString vnt_dpt;  // "OUI" or "NON"

  static const Schema<dpt>& schema();
  static constexpr const char* kTable = "dpt";
};

// One employee, known by identity-card number.
struct emp {
  QString cin_emp;
  QString nom_emp;
  QString prenom_emp;
  QString adr_emp;
  QString tel_emp;
  Decimal sal_emp;  // monthly salary

  static const Schema<emp>& schema();
  static constexpr const char* kTable = "emp";
};

// One recorded operation of the audit journal: who, when, what.
struct esp {
  QString user;  // the role
  QString login;
  QDateTime date;
  QString action;  // what was done

  static const Schema<esp>& schema();
  static constexpr const char* kTable = "esp";
};

// One supplier, with its contact person.
struct frn {
  QString id_frn;
  QString nom_frn;
  QString adr_frn;
  QString tel_frn;
  QString rpr;  // the contact person
  QString tel_rpr;

  static const Schema<frn>& schema();
  static constexpr const char* kTable = "frn";
};

// One expense or bank fee, with its whole amount.
struct frs {
  qint64 num = 0;
  QDate date;
  QString lib_frs;  // what the expense was for
  Decimal mont;

  static const Schema<frs>& schema();
  static constexpr const char* kTable = "frs";
};

// The unavailable stock of one part set aside from one depot, over all moves.
struct indis {
  QString cd_pce;
  qint64 id_dpt = 0;
  qint64 qte = 0;

  static const Schema<indis>& schema();
  static constexpr const char* kTable = "indis";
};

// One vehicle brand, offered under a category.
struct mrq {
  QString lib_mrq;  // brand name
  QString lib_cat;  // category

  static const Schema<mrq>& schema();
  static constexpr const char* kTable = "mrq";
};

// One amount owed to an employee ("ENTREE") or paid or deducted ("SORTIE").
struct payemp {
  QString cin_emp;
  QDate date;
  QString op;  // "ENTREE" owed, "SORTIE" paid or deducted
  Decimal mont;
  QString lib;
  qint64 an = 0;
  QString mois;  // month name, "JANVIER" to "DECEMBRE"

  static const Schema<payemp>& schema();
  static constexpr const char* kTable = "payemp";
};

// One amount owed to a representative ("ENTREE") or paid to him ("SORTIE").
struct payrpr {
  QString cin_rpr;
  QDate date;
  QString op;  // "ENTREE" owed, "SORTIE" paid
  Decimal mont;
  QString obs;
  qint64 an = 0;  // on month rows only
  QString mois;   // on month rows only

  static const Schema<payrpr>& schema();
  static constexpr const char* kTable = "payrpr";
};

// One part, by its reference code; prices live on the stock lots.
struct pce {
  QString cd_pce;      // reference code, trimmed and upper-cased
  QString lib_pce;     // name
  QString lib_mrq;     // vehicle brand
  QString lib_tpe;     // series
  QString lib_cat;     // model
  QString cons_pce;    // "ESSENCE", "GASOIL" or "STANDARD"
  QString bar_pce;     // barcode
  qint64 min_pce = 0;  // minimum stock
  qint64 qte = 0;      // used only by the list of parts below their minimum stock, in its copies

  static const Schema<pce>& schema();
  static constexpr const char* kTable = "pce";
};

// The part's name as the document windows' line tables and the voucher lines hold it: its
// first kLineNameWidth characters (the parts table keeps the whole name).
inline constexpr int kLineNameWidth = 20;
inline QString lineName(const QString& partName) { return partName.left(kLineNameWidth); }

// One movement of money on one account: "ENTREE" in, "SORTIE" out.
struct reg {
  qint64 num = 0;
  QDate date;
  QString op;  // "ENTREE" or "SORTIE"
  Decimal mont;
  qint64 id_cpt = 0;
  QString lib;  // label; ties an advance to its document

  static const Schema<reg>& schema();
  static constexpr const char* kTable = "reg";
};

// One sales representative, known by identity-card number.
struct rpr {
  QString cin_rpr;
  QString nom_rpr;
  QString prenom_rpr;
  QString adr_rpr;
  QString tel_rpr;
  Decimal sal_rpr;  // monthly pay

  static const Schema<rpr>& schema();
  static constexpr const char* kTable = "rpr";
};

// One stock lot: a part at one net unit purchase price in one depot.
struct stk {
  QString cd_pce;
  qint64 id_dpt = 0;
  qint64 qte = 0;
  Decimal pu;  // net unit purchase price, rounded to 2 decimals
  Decimal pv;  // gross unit purchase price; 0 on lots made by a transfer or a return
  QDate date;  // the last receipt into the lot

  static const Schema<stk>& schema();
  static constexpr const char* kTable = "stk";
};

// One vehicle series (type), offered under a category and a brand.
struct tpe {
  QString lib_tpe;  // series name
  QString lib_cat;
  QString lib_mrq;

  static const Schema<tpe>& schema();
  static constexpr const char* kTable = "tpe";
};

// One cheque given to a supplier, drawn on a bank account.
struct chfrn {
  QString num_chfrn;  // the cheque's number as typed
  QDate date;
  Decimal mont_chfrn;  // the cheque's amount
  QDate dtdb_chfrn;    // planned debit date
  QDate dtok_chfrn;    // empty while the cheque is pending
  QString id_frn;
  QString obs;        // remark tying the cheque to its document
  qint64 id_cpt = 0;  // the bank account it is drawn on

  static const Schema<chfrn>& schema();
  static constexpr const char* kTable = "chfrn";
};

// One fixed asset and its value.
struct immo {
  QString lib;  // designation
  Decimal val;  // value

  static const Schema<immo>& schema();
  static constexpr const char* kTable = "immo";
};

// The photo of one part: the path of the picture file the user chose.
struct tof {
  QString cd_pce;
  QString tof;  // path of the part's picture

  static const Schema<store::tof>& schema();  // qualified: the member `tof` hides the type
  static constexpr const char* kTable = "tof";
};

// One voucher: parts handed over from a depot before their money is settled.
struct bon {
  qint64 num_bon = 0;
  QDate date_bon;
  qint64 tpe_cln = 0;  // 1 client, 2 counter sale, 3 truck, 4 representative
  QString id_cln;
  qint64 id_dpt = 0;
  QString cin_rpr;   // the representative, on representative vouchers
  QString bc;        // the client's order number
  Decimal mont_bon;  // the voucher's total
  qint64 fact = 0;   // 1 when the counter customer asked for an invoice
  qint64 exp = 0;    // 1 once taken into a sale
  QString ann;       // "OUI" once cancelled

  static const Schema<bon>& schema();
  static constexpr const char* kTable = "bon";
};

// One line of a voucher.
struct detbon {
  qint64 num_bon = 0;
  QString cd_pce;
  QString lib_pce;  // the part's name when the line was entered, cut to 20 characters
  qint64 qte = 0;
  Decimal pu;
  Decimal rem;  // discount percent
  QString bc;   // the client's order number

  static const Schema<detbon>& schema();
  static constexpr const char* kTable = "detbon";
};

// One user account; the data reset leaves this table alone.
struct usr {
  QString user;  // the role: "ADMINISTRATEUR", "COMPTABLE" or "VENDEUR"
  QString login;
  QString pwd;        // the stored password form
  qint64 id_dpt = 0;  // the depot a seller sells from

  static const Schema<usr>& schema();
  static constexpr const char* kTable = "usr";
};

// The file name of a row type's table: tableName<acht>() is "acht".
template <class Row>
QString tableName() {
  return QString::fromLatin1(Row::kTable);
}

// Calls visit.template operator()<Row>(name) once for every table of the data folder: the 37
// tables of the data reset in the order it empties them, then `usr`. With a generic lambda:
//   forEachDataTable([&]<class Row>(const QString& name) { ... });
template <class Visit>
void forEachDataTable(Visit&& visit) {
  visit.template operator()<acht>(tableName<acht>());
  visit.template operator()<alimcpt>(tableName<alimcpt>());
  visit.template operator()<alimdpt>(tableName<alimdpt>());
  visit.template operator()<bcmd>(tableName<bcmd>());
  visit.template operator()<cat>(tableName<cat>());
  visit.template operator()<chcln>(tableName<chcln>());
  visit.template operator()<cln>(tableName<cln>());
  visit.template operator()<code>(tableName<code>());
  visit.template operator()<cpt>(tableName<cpt>());
  visit.template operator()<crdbnq>(tableName<crdbnq>());
  visit.template operator()<crdcln>(tableName<crdcln>());
  visit.template operator()<crdfrn>(tableName<crdfrn>());
  visit.template operator()<detacht>(tableName<detacht>());
  visit.template operator()<detvnt>(tableName<detvnt>());
  visit.template operator()<detalimdpt>(tableName<detalimdpt>());
  visit.template operator()<detcrdbnq>(tableName<detcrdbnq>());
  visit.template operator()<dpt>(tableName<dpt>());
  visit.template operator()<emp>(tableName<emp>());
  visit.template operator()<esp>(tableName<esp>());
  visit.template operator()<frn>(tableName<frn>());
  visit.template operator()<frs>(tableName<frs>());
  visit.template operator()<indis>(tableName<indis>());
  visit.template operator()<mrq>(tableName<mrq>());
  visit.template operator()<nbcmd>(tableName<nbcmd>());
  visit.template operator()<payemp>(tableName<payemp>());
  visit.template operator()<payrpr>(tableName<payrpr>());
  visit.template operator()<pce>(tableName<pce>());
  visit.template operator()<reg>(tableName<reg>());
  visit.template operator()<rpr>(tableName<rpr>());
  visit.template operator()<stk>(tableName<stk>());
  visit.template operator()<tpe>(tableName<tpe>());
  visit.template operator()<vnt>(tableName<vnt>());
  visit.template operator()<chfrn>(tableName<chfrn>());
  visit.template operator()<immo>(tableName<immo>());
  visit.template operator()<tof>(tableName<tof>());
  visit.template operator()<bon>(tableName<bon>());
  visit.template operator()<detbon>(tableName<detbon>());
  visit.template operator()<usr>(tableName<usr>());
}

// The 37 tables the data reset empties, in the order it empties them (every table but `usr`).
const std::vector<QString>& resetTables();

// Creates every table of the data folder, empty: the 37 of resetTables() and `usr`. Throws
// StoreError when one of them exists already.
void createDataTables(Database& db);

}  // namespace store
