/*
 * Points the ui globals at this test's database and prompts, and clears them before those members
 * are destroyed.
 */
#include "tests/support/window_test.h"

#include "ui/environment.h"
#include "ui/prompts.h"

namespace testing_support {

WindowTest::WindowTest() {
  ui::setData(&data_.db());
  ui::setPrompts(&prompts_);
}

WindowTest::~WindowTest() {
  ui::setPrompts(nullptr);
  ui::setData(nullptr);
}

}  // namespace testing_support
