#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <QDate>
#include <QString>

#include "store/database.h"
#include "store/decimal.h"
#include "store/tables.h"

struct sqlite3;
struct sqlite3_stmt;

// The data both engines are timed on: rows shaped like the cash book and the parts table,
// made from a fixed seed so every run times the same rows.
namespace bench {

inline constexpr qint64 kCashRows = 1'000'000;
inline constexpr qint64 kPartRows = 100'000;
inline constexpr int kAccounts = 20;
inline constexpr int kAppendRows = 10'000;

// The system's own cash-book and parts rows.
using reg = store::reg;
using pce = store::pce;

// Row values as a SQLite user keeps them: UTF-8 text, ISO dates, money as INTEGER cents.
struct LiteReg {
  std::int64_t num = 0;
  std::string date;
  std::string op;
  std::int64_t cents = 0;
  std::int64_t id_cpt = 0;
  std::string lib;
};
LiteReg toLite(const reg& row);

// Realistic rows: cash-book numbers and dates grow with table order, accounts and amounts are
// random, labels read like the ones a shop writes.
class RowMaker {
 public:
  explicit RowMaker(std::uint64_t seed) : random_(seed) {}
  reg cashRow(qint64 num);
  pce part(qint64 index);

 private:
  int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  std::mt19937_64 random_;
  QDate day_{2012, 1, 2};
};

// A SQLite connection with its defaults (rollback journal, synchronous FULL, 2 MB page cache).
// Every failure throws std::runtime_error.
class Lite {
 public:
  explicit Lite(const QString& path);
  ~Lite();
  Lite(const Lite&) = delete;
  Lite& operator=(const Lite&) = delete;

  void exec(const char* sql);
  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(const Lite& lite, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void bind(int index, std::int64_t value);
  // The text must outlive the statement's next step.
  void bind(int index, const std::string& text);
  // True while a row is there.
  bool step();
  void reset();
  std::int64_t integer(int column) const;
  QString text(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs `insert`, an "INSERT INTO reg VALUES(?1, ..., ?6)", for one cash-book row.
void insertLite(Statement& insert, const reg& row);

// The indexes a SQLite user would make on the tables the benches fill (by code, number,
// account, date, client, voucher, depot), and the covering ones a careful user adds on the cash
// book for the balances: reg(id_cpt, op, mont) and reg(id_cpt, op, date, mont). An index whose
// table or column this bench's tables lack is left out. Then ANALYZE, as such a user would.
void indexAsAUserWould(Lite& lite);

// What the timed operations look for, chosen while the tables were filled.
struct Targets {
  qint64 account = 0;
  QString codeNearEnd;
};

// Creates "reg" and "pce" in both engines (SQLite tables without indexes until
// indexAsAUserWould) and fills
// them with the same rows.
Targets fill(store::Database& db, Lite& lite);

// The rows one append block adds, in both forms.
std::vector<reg> appendBatch(qint64 firstNum);

// The median of five runs of the work, in milliseconds of real time.
double medianMilliseconds(const std::function<void()>& work);

}  // namespace bench
