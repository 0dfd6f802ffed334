#include <cstdlib>

#include <gtest/gtest.h>

#include "runtime/core/debug_log.h"

// The engine log stays off the terminal in tests unless WENDMOOR_TEST_LOG is set;
// tests read it through rt::LogCapture.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  rt::Debug::SetConsoleEnabled(std::getenv("WENDMOOR_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
