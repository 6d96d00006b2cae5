#pragma once

#include <gtest/gtest.h>

#include "tests/support/data_folder.h"
#include "ui/scripted_prompts.h"

namespace testing_support {

// A window test: a fresh data folder installed as the application's, and scripted prompts.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  DataFolder data_;
  ui::ScriptedPrompts prompts_;
};

}  // namespace testing_support
