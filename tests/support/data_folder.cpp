/*
 * Creates the tables before the working directory moves into the folder; on the way out the
 * database is closed and the directory restored before folder_ is removed.
 */
#include "tests/support/data_folder.h"

#include <QDir>

#include "store/tables.h"

namespace testing_support {

DataFolder::DataFolder() : previousDir_(QDir::currentPath()) {
  db_ = std::make_unique<store::Database>(folder_.path(), store::Database::Options{false});
  store::createDataTables(*db_);
  QDir::setCurrent(folder_.path());
}

DataFolder::~DataFolder() {
  db_.reset();
  QDir::setCurrent(previousDir_);
}

}  // namespace testing_support
