#pragma once

#include <stdexcept>

#include <QString>

namespace store {

// Every failure of the table store the user can meet (a table missing, held by another copy,
// damaged, full): a clear French message a window can show as it is.
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const noexcept { return message_; }

 private:
  QString message_;
};

// A fault of the program itself, never of the user's entry or the data: a write outside a
// write block, an unknown field, a condition or value of the wrong kind. Windows log it and
// show it as an internal error, never as a warning about the entry.
class ProgramFault : public std::logic_error {
 public:
  explicit ProgramFault(const QString& message)
      : std::logic_error(message.toStdString()), message_(message) {}
  const QString& message() const noexcept { return message_; }

 private:
  QString message_;
};

}  // namespace store
