#pragma once

#include <QDate>
#include <QDateTime>

namespace store {

// The one source of "today" and "now" for the whole application. Tests install their own.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
  QDate today() const { return now().date(); }
};

// The clock in use (the system clock unless a test installed another).
const Clock& clock();
inline QDate today() { return clock().today(); }
inline QDateTime now() { return clock().now(); }

// Installs a clock, or the system clock again with nullptr. The clock must outlive its use.
void setClock(const Clock* clock);

// A clock standing still at a given moment, for tests.
class FixedClock : public Clock {
 public:
  explicit FixedClock(QDateTime moment) : moment_(std::move(moment)) {}
  QDateTime now() const override { return moment_; }
  void set(QDateTime moment) { moment_ = std::move(moment); }

 private:
  QDateTime moment_;
};

}  // namespace store
