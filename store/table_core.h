#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "store/field.h"
#include "store/filter.h"
#include "store/storage.h"

// What a Table handle stands on: the storage of one table and the data folder's locks. Not for
// use outside store/.
namespace store::detail {

class DatabaseState;

// One table file opened by one Database, shared by every handle on it.
struct OpenFile : std::enable_shared_from_this<OpenFile> {
  OpenFile(std::shared_ptr<DatabaseState> state, QString name, std::unique_ptr<DbfFile> file,
           bool exclusive);
  ~OpenFile();
  std::shared_ptr<DatabaseState> state;
  QString name;
  std::unique_ptr<DbfFile> file;  // null once closed
  bool exclusive = false;
  quint64 seenGeneration = 0;
};

// A condition of a filter, bound to a field of the table.
struct BoundCondition {
  FieldDef field;
  int offset = 0;  // of the field in the record
  Compare compare = Compare::Equal;
  Value operand;
  QByteArray textBytes;  // the operand in the code page, trailing blanks removed
  bool textFits = true;  // false: the operand cannot be stored, so no row equals it
};

bool matches(const QString& table, const BoundCondition& condition, const char* record);

class TableCore {
 public:
  // A file table of a Database.
  explicit TableCore(std::shared_ptr<OpenFile> file);
  // A private in-memory table.
  TableCore(QString name, Fields fields);

  const QString& name() const { return name_; }
  const Fields& fields() const { return fields_; }
  const std::vector<int>& offsets() const { return offsets_; }
  int recordLength() const { return recordLength_; }

  // Every access runs inside one of these: a read holds the data folder's shared lock and sees
  // the table as it is now; a write must be inside Database::write().
  class Access {
   public:
    Access(TableCore& core, bool writing);
    ~Access();
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;
    Storage& storage() { return *storage_; }

   private:
    DatabaseState* state_ = nullptr;
    Storage* storage_ = nullptr;
  };

  BoundCondition bind(int column, Compare compare, const Value& operand) const;

 private:
  QString name_;
  Fields fields_;
  std::vector<int> offsets_;
  int recordLength_ = 1;
  std::shared_ptr<OpenFile> file_;
  std::unique_ptr<MemoryStorage> memory_;
};

}  // namespace store::detail
