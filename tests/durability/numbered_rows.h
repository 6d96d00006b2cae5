#pragma once

#include <cstdio>

#include <QDate>
#include <QString>

#include "store/decimal.h"
#include "tests/support/sample_rows.h"

// Cash-book rows whose every field follows from the row's number and a tag (the writer, or
// the group a row is deleted with). A row torn by a crash, or patched together from two
// writes, no longer agrees with itself.
namespace durability {

using testing_support::ledger;

inline const QString kTable = QStringLiteral("reg");

constexpr int kLibWidth = 150;

// "num/tag;" repeated over the whole label.
inline QString libOf(qint64 num, qint64 tag) {
  const QString stamp = QStringLiteral("%1/%2;").arg(num).arg(tag);
  return stamp.repeated(kLibWidth / stamp.size() + 1).left(kLibWidth);
}

inline ledger numberedRow(qint64 num, qint64 tag) {
  return ledger{num,
                QDate(2020, 1, 1).addDays(num % 3000),
                num % 2 ? QStringLiteral("ENTREE") : QStringLiteral("SORTIE"),
                store::Decimal::fromUnits((num * 7919 + tag) % 10'000'000'000, 2),
                tag,
                libOf(num, tag)};
}

// Whether the row is exactly numberedRow(row.num, row.id_cpt). Checked without building that
// row: the tests check every row after every kill.
inline bool isWhole(const ledger& row) {
  char stamp[48];
  const int n = std::snprintf(stamp, sizeof stamp, "%lld/%lld;", static_cast<long long>(row.num),
                              static_cast<long long>(row.id_cpt));
  if (row.lib.size() != kLibWidth) return false;
  for (int i = 0; i < kLibWidth; ++i) {
    if (row.lib[i] != QLatin1Char(stamp[i % n])) return false;
  }
  return row.date == QDate(2020, 1, 1).addDays(row.num % 3000) &&
         row.op == (row.num % 2 ? QLatin1String("ENTREE") : QLatin1String("SORTIE")) &&
         row.mont == store::Decimal::fromUnits((row.num * 7919 + row.id_cpt) % 10'000'000'000, 2);
}

}  // namespace durability
