#include "store/tables.h"

#include "store/database.h"

namespace store {

// Widths used throughout: codes, identifiers and telephones C(20); names and addresses C(60),
// as wide as the boxes they are typed in; labels and remarks C(150); file paths and audit
// texts C(254); row and document numbers and ids N(10); money N(14,2); prices N(12,2);
// percents N(5,2); quantities of a line N(4), of a lot or a sum N(10); years N(4); flags N(1).
// A text of fixed words is as wide as its longest word.

const Schema<acht>& acht::schema() {
  // The language builds this once, even when several threads make the first call together.
  // num_acht has the same width in detacht, so a number that fits here fits there.
  static const Schema<acht> s{
      store::number("num_acht", &acht::num_acht, 10),
      store::date("date_acht", &acht::date_acht),
      store::text("id_frn", &acht::id_frn, 20),
      store::number("id_dpt", &acht::id_dpt, 10),
      store::number("frs_acht", &acht::frs_acht, 14, 2),
      store::number("mont_acht", &acht::mont_acht, 14, 2),
      store::number("av_acht", &acht::av_acht, 14, 2),
      store::number("numf", &acht::numf, 10),
      store::date("datef", &acht::datef),
      store::number("bl", &acht::bl, 1),
      store::text("tof", &acht::tof, 254),
      store::text("ann", &acht::ann, 3),
      store::date("date_ann", &acht::date_ann),
  };
  return s;
}

// Widths 10, 20, 4, 12 and 5 put qte at offset 31 and make a 52-byte record, mark byte included. A
// qte of 9999 fills its four digits; 10000 is refused before anything is written.
const Schema<detacht>& detacht::schema() {
  static const Schema<detacht> s{
      store::number("num_acht", &detacht::num_acht, 10),
      store::text("cd_pce", &detacht::cd_pce, 20),
      store::number("qte", &detacht::qte, 4),
      store::number("pu", &detacht::pu, 12, 2),
      store::number("rem", &detacht::rem, 5, 2),
  };
  return s;
}

// The schema declares columns but no key, so keeping id_cpt unique is up to the caller.
const Schema<alimcpt>& alimcpt::schema() {
  static const Schema<alimcpt> s{
      store::number("id_cpt", &alimcpt::id_cpt, 10),
  };
  return s;
}

// The store:: prefix on date is required: inside this member function a plain date would name the
// row's own member. Both id_dpt1 and id_dpt2 keep the width of id_dpt in dpt.
const Schema<alimdpt>& alimdpt::schema() {
  static const Schema<alimdpt> s{
      store::number("num", &alimdpt::num, 10),
      store::date("date", &alimdpt::date),
      store::text("resp", &alimdpt::resp, 60),  // as wide as nom_emp of emp
      store::number("id_dpt1", &alimdpt::id_dpt1, 10),
      store::number("id_dpt2", &alimdpt::id_dpt2, 10),
  };
  return s;
}

// num is as wide as in alimdpt. The record takes 35 bytes, with qte in the last four.
const Schema<detalimdpt>& detalimdpt::schema() {
  static const Schema<detalimdpt> s{
      store::number("num", &detalimdpt::num, 10),
      store::text("cd_pce", &detalimdpt::cd_pce, 20),
      store::number("qte", &detalimdpt::qte, 4),
  };
  return s;
}

// num_bcmd has eleven digits, one more than num_acht or num_vnt; bcmd must keep the same width to
// hold each number stored here.
const Schema<nbcmd>& nbcmd::schema() {
  static const Schema<nbcmd> s{
      store::number("num_bcmd", &nbcmd::num_bcmd, 11),
      store::date("date", &nbcmd::date),
      store::text("nom_frn", &nbcmd::nom_frn, 60),
      store::number("mont_bcmd", &nbcmd::mont_bcmd, 14, 2),
  };
  return s;
}

// qte and pu are wider than in detacht and detvnt (10 digits against 4, 14 against 12), so a value
// accepted here can be refused there. tot is stored on its own: nothing in the schema ties it to
// qte and pu.
const Schema<bcmd>& bcmd::schema() {
  static const Schema<bcmd> s{
      store::number("num_bcmd", &bcmd::num_bcmd, 11), store::text("cd_pce", &bcmd::cd_pce, 20),
      store::text("lib_pce", &bcmd::lib_pce, 60),     store::number("qte", &bcmd::qte, 10),
      store::number("pu", &bcmd::pu, 14, 2),          store::number("tot", &bcmd::tot, 14, 2),
  };
  return s;
}

// mrq, tpe and pce repeat lib_cat at this width; widen all four together, or a label stored here
// may be refused there.
const Schema<cat>& cat::schema() {
  static const Schema<cat> s{
      store::text("lib_cat", &cat::lib_cat, 60),  // holds a whole lib_pce of pce
  };
  return s;
}

// These seven columns have the widths and order of the first seven of chfrn, with id_cln in the
// place of id_frn. A filter on one of the dates needs a QDate operand.
const Schema<chcln>& chcln::schema() {
  static const Schema<chcln> s{
      store::text("num_chcln", &chcln::num_chcln, 20),
      store::date("date", &chcln::date),
      store::number("mont_chcln", &chcln::mont_chcln, 14, 2),
      store::date("dtdb_chcln", &chcln::dtdb_chcln),
      store::date("dtok_chcln", &chcln::dtok_chcln),
      store::text("id_cln", &chcln::id_cln, 20),
      store::text("obs", &chcln::obs, 150),
  };
  return s;
}

// id_cln is text, so its leading zeros count: a filter for "7" does not find "007", and a Decimal
// operand is refused by bind.
const Schema<cln>& cln::schema() {
  static const Schema<cln> s{
      store::text("id_cln", &cln::id_cln, 20),
      store::text("nom_cln", &cln::nom_cln, 60),
      store::text("adr_cln", &cln::adr_cln, 60),
  };
  return s;
}

// An Equal filter on prod ignores trailing blanks but respects case: "AB " finds a stored "AB",
// "ab" does not.
const Schema<code>& code::schema() {
  static const Schema<code> s{
      store::text("prod", &code::prod, 20),
  };
  return s;
}

// alimcpt, crdbnq, detcrdbnq, reg and chfrn carry id_cpt at this same width of 10; change them
// together.
const Schema<cpt>& cpt::schema() {
  static const Schema<cpt> s{
      store::number("id_cpt", &cpt::id_cpt, 10),
      store::text("lib_cpt", &cpt::lib_cpt, 60),
      store::text("vnt_cpt", &cpt::vnt_cpt, 9),
  };
  return s;
}

// Amounts with two decimals are summed as whole units while they are in the stored form: 12.50 and
// 0.75 are added as 1250 and 75, giving 13.25.
const Schema<crdbnq>& crdbnq::schema() {
  static const Schema<crdbnq> s{
      store::number("id_cpt", &crdbnq::id_cpt, 10), store::date("date", &crdbnq::date),
      store::number("mont", &crdbnq::mont, 14, 2),  store::number("ech", &crdbnq::ech, 14, 2),
      store::number("per", &crdbnq::per, 9),        store::date("dt_db", &crdbnq::dt_db),
      store::date("dt_fn", &crdbnq::dt_fn),
  };
  return s;
}

// moi is text and an is a number, so Less or Greater orders moi by its characters and an by its
// value.
const Schema<detcrdbnq>& detcrdbnq::schema() {
  static const Schema<detcrdbnq> s{
      store::number("id_cpt", &detcrdbnq::id_cpt, 10),
      store::text("moi", &detcrdbnq::moi, 9),
      store::number("an", &detcrdbnq::an, 4),
      store::date("date", &detcrdbnq::date),
  };
  return s;
}

// op takes six characters; a longer word makes the whole append fail with StoreError, leaving the
// table as it was.
const Schema<crdcln>& crdcln::schema() {
  static const Schema<crdcln> s{
      store::number("num", &crdcln::num, 10),     store::date("date", &crdcln::date),
      store::text("op", &crdcln::op, 6),          store::number("mont", &crdcln::mont, 14, 2),
      store::text("id_cln", &crdcln::id_cln, 20), store::text("obs", &crdcln::obs, 150),
  };
  return s;
}

// Widths and order are those of crdcln, with id_frn in the place of id_cln, so the fields sit at
// the same offsets in both.
const Schema<crdfrn>& crdfrn::schema() {
  static const Schema<crdfrn> s{
      store::number("num", &crdfrn::num, 10),     store::date("date", &crdfrn::date),
      store::text("op", &crdfrn::op, 6),          store::number("mont", &crdfrn::mont, 14, 2),
      store::text("id_frn", &crdfrn::id_frn, 20), store::text("obs", &crdfrn::obs, 150),
  };
  return s;
}

// Follows the order of acht without numf, datef, bl and tof, so ann and date_ann sit at other
// offsets than there. Code that reads raw records should ask storedField for the position.
const Schema<vnt>& vnt::schema() {
  static const Schema<vnt> s{
      store::number("num_vnt", &vnt::num_vnt, 10),
      store::date("date_vnt", &vnt::date_vnt),
      store::text("id_cln", &vnt::id_cln, 20),
      store::number("id_dpt", &vnt::id_dpt, 10),
      store::number("frs_vnt", &vnt::frs_vnt, 14, 2),
      store::number("mont_vnt", &vnt::mont_vnt, 14, 2),
      store::number("av_vnt", &vnt::av_vnt, 14, 2),
      store::text("ann", &vnt::ann, 3),
      store::date("date_ann", &vnt::date_ann),
  };
  return s;
}

// The first five columns have the widths of detacht, so they share its offsets; the sixth brings
// the record to 72 bytes.
const Schema<detvnt>& detvnt::schema() {
  static const Schema<detvnt> s{
      store::number("num_vnt", &detvnt::num_vnt, 10), store::text("cd_pce", &detvnt::cd_pce, 20),
      store::number("qte", &detvnt::qte, 4),          store::number("pu", &detvnt::pu, 12, 2),
      store::number("rem", &detvnt::rem, 5, 2),       store::text("bc", &detvnt::bc, 20),
  };
  return s;
}

// acht, vnt, indis, stk, bon and usr hold id_dpt at this width of 10, which must stay the same in
// all of them.
const Schema<dpt>& dpt::schema() {
  static const Schema<dpt> s{
      store::number("id_dpt", &dpt::id_dpt, 10), store::text("lib_dpt", &dpt::lib_dpt, 60),
      store::text("adr_dpt", &dpt::adr_dpt, 60), store::text("tpe_dpt", &dpt::tpe_dpt, 6),
      store::text("vnt_dpt", &dpt::vnt_dpt, 3),
  };
  return s;
}

// cin_emp is as wide as in payemp. sal_emp is N(8,2), narrower than mont there, so an amount that
// payemp accepts may be too wide here.
const Schema<emp>& emp::schema() {
  static const Schema<emp> s{
      store::text("cin_emp", &emp::cin_emp, 20),
      store::text("nom_emp", &emp::nom_emp, 60),
      store::text("prenom_emp", &emp::prenom_emp, 60),
      store::text("adr_emp", &emp::adr_emp, 60),
      store::text("tel_emp", &emp::tel_emp, 20),
      store::number("sal_emp", &emp::sal_emp, 8, 2),
  };
  return s;
}

// date carries a time of day, so a filter on it needs a QDateTime; a QDate makes bind throw
// ProgramFault. A text field of a dBase file holds at most 254 characters, so a longer action has
// to be shortened before append.
const Schema<esp>& esp::schema() {
  static const Schema<esp> s{
      store::text("user", &esp::user, 20),
      store::text("login", &esp::login, 20),
      store::dateTime("date", &esp::date),
      store::text("action", &esp::action, 254),
  };
  return s;
}

// nbcmd stores nom_frn rather than id_frn, and nothing in the schemas carries a changed name over
// to its rows.
const Schema<frn>& frn::schema() {
  static const Schema<frn> s{
      store::text("id_frn", &frn::id_frn, 20),   store::text("nom_frn", &frn::nom_frn, 60),
      store::text("adr_frn", &frn::adr_frn, 60), store::text("tel_frn", &frn::tel_frn, 20),
      store::text("rpr", &frn::rpr, 60),         store::text("tel_rpr", &frn::tel_rpr, 20),
  };
  return s;
}

// With the longest prefix, 21 + 120 = 141 characters, which leaves nine of the 150 before a longer
// prefix would be refused.
const Schema<frs>& frs::schema() {
  static const Schema<frs> s{
      store::number("num", &frs::num, 10),
      store::date("date", &frs::date),
      // The expense text goes, behind a prefix of up to 21 characters, into the cash-book label
      // and the cheque remark (150 each): 120 lets both hold it whole.
      store::text("lib_frs", &frs::lib_frs, 120),
      store::number("mont", &frs::mont, 14, 2),
  };
  return s;
}

// The three columns have the widths and order of the first three of stk: offsets 1, 21 and 31. The
// record ends there, at 41 bytes.
const Schema<indis>& indis::schema() {
  static const Schema<indis> s{
      store::text("cd_pce", &indis::cd_pce, 20),
      store::number("id_dpt", &indis::id_dpt, 10),
      store::number("qte", &indis::qte, 10),
  };
  return s;
}

// The same lib_mrq may stand under several lib_cat values, as the schema does not forbid it; a
// filter meant for one row then needs both texts.
const Schema<mrq>& mrq::schema() {
  static const Schema<mrq> s{
      store::text("lib_mrq", &mrq::lib_mrq, 60),
      store::text("lib_cat", &mrq::lib_cat, 60),
  };
  return s;
}

// mois is text, so ordering it is alphabetical: "avril" comes before "janvier". Its nine
// characters are enough for "septembre".
const Schema<payemp>& payemp::schema() {
  static const Schema<payemp> s{
      store::text("cin_emp", &payemp::cin_emp, 20),
      store::date("date", &payemp::date),
      store::text("op", &payemp::op, 6),
      store::number("mont", &payemp::mont, 14, 2),
      store::text("lib", &payemp::lib, 150),
      store::number("an", &payemp::an, 4),
      store::text("mois", &payemp::mois, 9),
  };
  return s;
}

// Widths and order match payemp, with cin_rpr in the place of cin_emp and obs in the place of lib.
const Schema<payrpr>& payrpr::schema() {
  static const Schema<payrpr> s{
      store::text("cin_rpr", &payrpr::cin_rpr, 20),
      store::date("date", &payrpr::date),
      store::text("op", &payrpr::op, 6),
      store::number("mont", &payrpr::mont, 14, 2),
      store::text("obs", &payrpr::obs, 150),
      store::number("an", &payrpr::an, 4),
      store::text("mois", &payrpr::mois, 9),
  };
  return s;
}

// lib_mrq, lib_tpe and lib_cat hold label texts, not numbers. Changing a label in mrq, tpe or cat
// does not by itself reach the rows here, so a caller must update both sides.
const Schema<pce>& pce::schema() {
  static const Schema<pce> s{
      store::text("cd_pce", &pce::cd_pce, 20),
      store::text("lib_pce", &pce::lib_pce, 60),
      store::text("lib_mrq", &pce::lib_mrq, 60),
      store::text("lib_tpe", &pce::lib_tpe, 60),
      store::text("lib_cat", &pce::lib_cat, 60),
      store::text("cons_pce", &pce::cons_pce, 8),
      store::text("bar_pce", &pce::bar_pce, 20),
      // Compared with the part's whole stock, a sum over its lots.
      store::number("min_pce", &pce::min_pce, 10),
      store::number("qte", &pce::qte, 10),
  };
  return s;
}

// Table::sum adds mont whatever op says, unless the filter has a condition on op.
const Schema<reg>& reg::schema() {
  static const Schema<reg> s{
      store::number("num", &reg::num, 10),
      store::date("date", &reg::date),
      store::text("op", &reg::op, 6),
      store::number("mont", &reg::mont, 14, 2),
      store::number("id_cpt", &reg::id_cpt, 10),
      store::text("lib", &reg::lib, 150),
  };
  return s;
}

// Widths and order are those of emp, which makes 229 bytes a record in both.
const Schema<rpr>& rpr::schema() {
  static const Schema<rpr> s{
      store::text("cin_rpr", &rpr::cin_rpr, 20),
      store::text("nom_rpr", &rpr::nom_rpr, 60),
      store::text("prenom_rpr", &rpr::prenom_rpr, 60),
      store::text("adr_rpr", &rpr::adr_rpr, 60),
      store::text("tel_rpr", &rpr::tel_rpr, 20),
      store::number("sal_rpr", &rpr::sal_rpr, 8, 2),
  };
  return s;
}

// A part can have several lots, so its stock is the sum of qte over the matching rows; locate
// would return just the first of them in table order.
const Schema<stk>& stk::schema() {
  static const Schema<stk> s{
      store::text("cd_pce", &stk::cd_pce, 20), store::number("id_dpt", &stk::id_dpt, 10),
      store::number("qte", &stk::qte, 10),     store::number("pu", &stk::pu, 12, 2),
      store::number("pv", &stk::pv, 12, 2),    store::date("date", &stk::date),
  };
  return s;
}

// With three columns of 60, the widths cannot reveal a swap. The order here is also not that of
// pce, where lib_mrq comes first and lib_cat last.
const Schema<tpe>& tpe::schema() {
  static const Schema<tpe> s{
      store::text("lib_tpe", &tpe::lib_tpe, 60),
      store::text("lib_cat", &tpe::lib_cat, 60),
      store::text("lib_mrq", &tpe::lib_mrq, 60),
  };
  return s;
}

// id_cpt comes last, which leaves the seven columns before it at the offsets they have in chcln.
const Schema<chfrn>& chfrn::schema() {
  static const Schema<chfrn> s{
      store::text("num_chfrn", &chfrn::num_chfrn, 20),
      store::date("date", &chfrn::date),
      store::number("mont_chfrn", &chfrn::mont_chfrn, 14, 2),
      store::date("dtdb_chfrn", &chfrn::dtdb_chfrn),
      store::date("dtok_chfrn", &chfrn::dtok_chfrn),
      store::text("id_frn", &chfrn::id_frn, 20),
      store::text("obs", &chfrn::obs, 150),
      store::number("id_cpt", &chfrn::id_cpt, 10),
  };
  return s;
}

// val starts at offset 151, after the mark byte and the 150 characters of lib.
const Schema<immo>& immo::schema() {
  static const Schema<immo> s{
      store::text("lib", &immo::lib, 150),
      store::number("val", &immo::val, 14, 2),
  };
  return s;
}

const Schema<tof>& tof::schema() {
  // The row has a member named tof like its class, and inside this function the plain name finds
  // the member. The store:: prefix reaches the type.
  static const Schema<store::tof> s{
      store::text("cd_pce", &store::tof::cd_pce, 20),
      store::text("tof", &store::tof::tof, 254),
  };
  return s;
}

// tpe_cln, fact and exp are one-digit numbers, so 10 is refused and a filter on them takes a
// Decimal; ann is text and takes a QString.
const Schema<bon>& bon::schema() {
  static const Schema<bon> s{
      store::number("num_bon", &bon::num_bon, 10),
      store::date("date_bon", &bon::date_bon),
      store::number("tpe_cln", &bon::tpe_cln, 1),
      store::text("id_cln", &bon::id_cln, 20),
      store::number("id_dpt", &bon::id_dpt, 10),
      store::text("cin_rpr", &bon::cin_rpr, 20),
      store::text("bc", &bon::bc, 20),
      store::number("mont_bon", &bon::mont_bon, 14, 2),
      store::number("fact", &bon::fact, 1),
      store::number("exp", &bon::exp, 1),
      store::text("ann", &bon::ann, 3),
  };
  return s;
}

const Schema<detbon>& detbon::schema() {
  static const Schema<detbon> s{
      store::number("num_bon", &detbon::num_bon, 10),
      store::text("cd_pce", &detbon::cd_pce, 20),
      store::text("lib_pce", &detbon::lib_pce, kLineNameWidth),
      store::number("qte", &detbon::qte, 4),
      store::number("pu", &detbon::pu, 12, 2),
      store::number("rem", &detbon::rem, 5, 2),
      store::text("bc", &detbon::bc, 20),
  };
  return s;
}

// user and login are as wide as in esp, so a value that fits here fits there too.
const Schema<usr>& usr::schema() {
  static const Schema<usr> s{
      store::text("user", &usr::user, 20),
      store::text("login", &usr::login, 20),
      // An Argon2id text of crypto_pwhash_str is at most 127 characters; older rows keep a
      // password in clear, up to 20.
      store::text("pwd", &usr::pwd, 128),
      store::number("id_dpt", &usr::id_dpt, 10),
  };
  return s;
}

// Names each data table except usr, in the order of forEachDataTable. The list is built on the
// first call and the reference stays valid until the program ends.
const std::vector<QString>& resetTables() {
  static const std::vector<QString> names = [] {
    std::vector<QString> all;
    // forEachDataTable passes the row type as a template argument; this lambda must accept it
    // although it needs just the name.
    forEachDataTable([&]<class Row>(const QString& name) {
      if (name != QLatin1String("usr")) all.push_back(name);
    });
    return all;
  }();
  return names;
}

// Goes through the same list as resetTables but leaves nothing out, so usr is created as well. The
// row type picks the schema that gives each table its fields.
void createDataTables(Database& db) {
  forEachDataTable([&]<class Row>(const QString& name) { db.create<Row>(name); });
}

}  // namespace store
