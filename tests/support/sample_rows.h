/*
 * Two row types, each pairing plain fields with a schema() that ties column names to fields
 * through member pointers. Code that knows only the schema can thus reach the fields of either
 * type. Each schema is a function-local static, built on the first call and shared by all later
 * ones.
 */
#pragma once

#include "store/decimal.h"
#include "store/schema.h"

// Small row types of our own for the table-store tests, shaped like the system's tables.
namespace testing_support {

// Every field kind.
struct sample {
  QString code;
  QString label;
  qint64 qty = 0;
  store::Decimal price;
  store::Decimal pct;
  QDate day;
  QDateTime stamp;

  static const store::Schema<sample>& schema() {
    // The last number is the count of decimals: price and pct keep two, while qty, a whole number,
    // leaves it out.
    static const store::Schema<sample> s{
        store::text("code", &sample::code, 20),   store::text("label", &sample::label, 60),
        store::number("qty", &sample::qty, 4),    store::number("price", &sample::price, 12, 2),
        store::number("pct", &sample::pct, 5, 2), store::date("day", &sample::day),
        store::dateTime("stamp", &sample::stamp)};
    return s;
  }
};

// Shaped like the cash book.
struct ledger {
  qint64 num = 0;
  QDate date;
  QString op;
  store::Decimal mont;
  qint64 id_cpt = 0;
  QString lib;

  static const store::Schema<ledger>& schema() {
    static const store::Schema<ledger> s{store::number("num", &ledger::num, 10),
                                         store::date("date", &ledger::date),
                                         store::text("op", &ledger::op, 6),
                                         store::number("mont", &ledger::mont, 14, 2),
                                         store::number("id_cpt", &ledger::id_cpt, 10),
                                         store::text("lib", &ledger::lib, 150)};
    return s;
  }
};

}  // namespace testing_support
