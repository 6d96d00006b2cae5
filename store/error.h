#pragma once

#include <stdexcept>

#include <QString>

namespace store {

// Every failure of the table store: a clear French message a window can show as it is.
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const noexcept { return message_; }

 private:
  QString message_;
};

}  // namespace store
