#pragma once

#include <algorithm>
#include <initializer_list>

#include <QString>

#include "store/database.h"
#include "store/numbering.h"
#include "store/tables.h"

// Which tables carry each kind of key, declared once. When a master-data window changes a part
// code or a client or supplier identifier, the new key is carried into every table that holds
// the old one; a new depot or account takes an identifier that no table has ever held, so the
// rows left by a deleted one never pass to it.
namespace store {

enum class Key {
  Part,      // `cd_pce`, owned by `pce`
  Client,    // `id_cln`, owned by `cln`
  Supplier,  // `id_frn`, owned by `frn`
  Depot,     // `id_dpt`, owned by `dpt`
  Account,   // `id_cpt`, owned by `cpt`
};

// Calls visit(&Row::member) for every table member holding a key of that kind. For the text
// keys the owner table is not listed (its row is changed with its other fields); for the
// numbered keys it comes first.
template <class Visit>
void forEachKeyCarrier(Key key, Visit&& visit) {
  switch (key) {
    case Key::Part:
      visit(&stk::cd_pce);
      visit(&detacht::cd_pce);
      visit(&detvnt::cd_pce);
      visit(&detbon::cd_pce);
      visit(&bcmd::cd_pce);
      visit(&indis::cd_pce);
      visit(&detalimdpt::cd_pce);
      visit(&tof::cd_pce);
      return;
    case Key::Client:
      visit(&crdcln::id_cln);
      visit(&chcln::id_cln);
      visit(&vnt::id_cln);
      visit(&bon::id_cln);  // pending vouchers follow, or they could never be invoiced again
      return;
    case Key::Supplier:
      visit(&crdfrn::id_frn);
      visit(&chfrn::id_frn);
      visit(&acht::id_frn);
      return;
    case Key::Depot:
      visit(&dpt::id_dpt);
      visit(&stk::id_dpt);
      visit(&usr::id_dpt);
      visit(&acht::id_dpt);
      visit(&vnt::id_dpt);
      visit(&bon::id_dpt);
      visit(&indis::id_dpt);
      visit(&alimdpt::id_dpt1);
      visit(&alimdpt::id_dpt2);
      return;
    case Key::Account:
      visit(&cpt::id_cpt);
      visit(&reg::id_cpt);
      visit(&chfrn::id_cpt);
      visit(&crdbnq::id_cpt);
      visit(&detcrdbnq::id_cpt);
      return;
  }
}

// Every row of every carrier of a text key whose key bears `from` (trailing blanks ignored,
// case counting) gets `to`; the tables named in `leave` are left as they are. Run inside
// Database::write(...).
inline void carryKey(Database& db, Key key, const QString& from, const QString& to,
                     std::initializer_list<QString> leave = {}) {
  forEachKeyCarrier(key, [&]<class Row, class M>(M Row::*member) {
    if constexpr (std::is_same_v<M, QString>) {
      const QString table = tableName<Row>();
      if (std::find(leave.begin(), leave.end(), table) != leave.end()) return;
      db.open<Row>().replaceWhere(where(member, from), [&](Row& r) { r.*member = to; });
    }
  });
}

// One above the highest identifier of that kind held by any of its carriers (1 on empty
// tables). Read it inside the Database::write(...) that stores the new row.
inline qint64 nextIdentifier(Database& db, Key key) {
  return db.read([&] {
    qint64 next = 1;
    forEachKeyCarrier(key, [&]<class Row, class M>(M Row::*member) {
      if constexpr (std::is_integral_v<M>)
        next = std::max(next, nextNumber(db.open<Row>(), member));
    });
    return next;
  });
}

}  // namespace store
