#pragma once

#include "shell/current_user.h"
#include "tests/support/store_test.h"

namespace reference_tests {

// A master-data rule test: the store-only fixture and a logged-in accountant.
class RulesTest : public testing_support::StoreTest {
 protected:
  RulesTest() { shell::setCurrentUser(QStringLiteral("COMPTABLE"), QStringLiteral("ali")); }
  ~RulesTest() override { shell::setCurrentUser({}, {}); }
};

}  // namespace reference_tests
