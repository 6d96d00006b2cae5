/*
 * Gives the storing functions a common way to refuse, find accounts, check funds and append rows.
 * A check that fails throws Refused from inside the write block, and storing() catches it outside,
 * so its callers see a verdict instead of an exception. The helpers that throw therefore belong
 * inside work run by storing(), while the account lookups and name lists only read.
 */
#include "treasury/postings.h"

#include <algorithm>

#include "shell/audit.h"
#include "store/filter.h"
#include "store/text.h"

namespace treasury {

void refuse(const QString& title, const QString& text) { throw Refused{{title, text}}; }

void requireAmount(const store::Decimal& amount, const store::FieldDef& field,
                   const QString& notPositive) {
  if (auto refused = store::checkAmount(amount, field, notPositive)) throw Refused{*refused};
}

store::Verdict storing(store::Database& db, const std::function<void()>& work) {
  try {
    // The catch sits outside db.write() because the exception has to cross it for the rows to be
    // undone. Caught inside `work`, it would let the block end normally. Other exceptions go on to
    // the caller.
    db.write(work);
  } catch (const Refused& refused) {
    return refused.refusal;
  }
  return std::nullopt;
}

std::optional<store::cpt> accountByName(const store::Table<store::cpt>& accounts,
                                        QStringView name) {
  return accounts.locate(
      store::where(&store::cpt::lib_cpt, store::Compare::EqualTrimmed, name.toString()));
}

qint64 accountId(const store::Table<store::cpt>& accounts, QStringView name) {
  const auto found = accountByName(accounts, name);
  return found ? found->id_cpt : 0;
}

QStringList allAccountNames(store::Database& db) {
  QStringList names;
  db.open<store::cpt>().forEach({}, [&](qint64, const store::cpt& c) {
    names << c.lib_cpt.trimmed();
    return true;
  });
  return names;
}

QStringList accountNamesOfKind(store::Database& db, const QString& kind) {
  QStringList names;
  db.open<store::cpt>().forEach(store::where(&store::cpt::vnt_cpt, kind),
                                [&](qint64, const store::cpt& c) {
                                  names << c.lib_cpt.trimmed();
                                  return true;
                                });
  // Compares character codes, not dictionary order, so capitals come before small letters: "Zed"
  // sorts before "abc".
  std::sort(names.begin(), names.end());
  return names;
}

store::cpt requireAccount(const store::Table<store::cpt>& accounts, QStringView name,
                          const QString& kind) {
  if (name.trimmed().isEmpty())
    refuse(store::kWarningTitle, QStringLiteral("Choisissez un compte."));
  const auto found = accountByName(accounts, name);
  // An identifier of 0 counts as missing because accountId() uses 0 to mean that no account has
  // the name.
  if (!found || found->id_cpt == 0) {
    refuse(store::kWarningTitle,
           QStringLiteral("Le compte « %1 » n'existe plus.").arg(name.trimmed()));
  }
  // An empty kind accepts any account. The wording has two cases only: every kind other than
  // kCashAccount is reported as not being a bank account, so a third kind would need its own text.
  if (!kind.isEmpty() && !store::same(found->vnt_cpt, kind)) {
    refuse(
        store::kWarningTitle,
        kind == store::kCashAccount
            ? QStringLiteral("Le compte « %1 » n'est pas un compte numéraire.").arg(name.trimmed())
            : QStringLiteral("Le compte « %1 » n'est pas un compte bancaire.").arg(name.trimmed()));
  }
  return *found;
}

void requireFunds(const store::Table<store::reg>& cashBook, qint64 account,
                  const store::Decimal& amount, store::FundsMessage message) {
  if (auto refused = store::checkFunds(cashBook, account, amount, message)) {
    refuse(refused->title, refused->text);
  }
}

store::reg post(store::Database& db, const QString& op, const store::Decimal& amount,
                qint64 account, const QString& label, store::Numbering numbering) {
  auto cashBook = db.open<store::reg>();
  return store::postToCashBook(cashBook, op, amount, account, label, numbering);
}

void audit(store::Database& db, const QString& action) { shell::appendAudit(db, action); }

const QStringList& monthNames() {
  // The order carries meaning: monthNumber() derives the number from the position, so moving or
  // inserting a name changes the months that follow.
  static const QStringList names{
      QStringLiteral("JANVIER"), QStringLiteral("FEVRIER"),  QStringLiteral("MARS"),
      QStringLiteral("AVRIL"),   QStringLiteral("MAI"),      QStringLiteral("JUIN"),
      QStringLiteral("JUILLET"), QStringLiteral("AOUT"),     QStringLiteral("SEPTEMBRE"),
      QStringLiteral("OCTOBRE"), QStringLiteral("NOVEMBRE"), QStringLiteral("DECEMBRE")};
  return names;
}

int monthNumber(QStringView name) {
  // The match is exact once trimmed: " MARS " is found at index 2 and gives 3, while "mars" is not
  // found, so -1 becomes 0.
  const qsizetype at = monthNames().indexOf(name.trimmed().toString());
  return at < 0 ? 0 : static_cast<int>(at) + 1;
}

}  // namespace treasury
