#pragma once

#include <gtest/gtest.h>

#include <QDateTime>

#include "store/clock.h"
#include "tests/support/data_folder.h"

namespace testing_support {

// A rule test: a fresh data folder with every table created, and the store's clock standing
// still (at 09:30 on kRuleTestDay unless the test sets it). No window, no prompts: rule tests
// link Qt Core alone.
inline const QDate kRuleTestDay(2026, 3, 10);

class StoreTest : public ::testing::Test {
 protected:
  StoreTest() { store::setClock(&clock_); }
  ~StoreTest() override { store::setClock(nullptr); }

  store::Database& db() { return data_.db(); }

  DataFolder data_;
  store::FixedClock clock_{QDateTime(kRuleTestDay, QTime(9, 30))};
};

}  // namespace testing_support
