#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "store/database.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

// A temporary data folder with every table of the shop created, empty, and the working
// directory set to it for the test's length (scratch tables and bare names land there).
class DataFolder {
 public:
  DataFolder();
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const QString& path() const { return folder_.path(); }
  store::Database& db() { return *db_; }

  // Every row of a table, in table order, read afresh.
  template <class Row>
  std::vector<Row> rows(const QString& table) {
    return db_->open<Row>(table).select();
  }
  template <class Row>
  void append(const QString& table, const Row& row) {
    auto t = db_->open<Row>(table);
    db_->write([&] { t.append(row); });
  }

 private:
  TempFolder folder_;
  QString previousDir_;
  std::unique_ptr<store::Database> db_;
};

}  // namespace testing_support
