#include "engine/thread_name.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <string>
#include <thread>

namespace {

using Halv::Threading::CurrentThreadName;
using Halv::Threading::SetCurrentThreadName;

TEST(ThreadNameTest, KeepsTheFullNameAndGivesTheSystemFifteenCharacters) {
  std::string full;
  std::string system(32, '\0');
  std::thread([&] {
    SetCurrentThreadName("ManagedPoolThread #12");
    full = CurrentThreadName();
    pthread_getname_np(pthread_self(), system.data(), system.size());
  }).join();
  EXPECT_EQ(full, "ManagedPoolThread #12");
  EXPECT_EQ(std::string(system.c_str()), "ManagedPoolThre");
}

TEST(ThreadNameTest, NamesArePerThread) {
  std::string other;
  std::thread([&] {
    SetCurrentThreadName("short");
    other = CurrentThreadName();
  }).join();
  EXPECT_EQ(other, "short");
  EXPECT_EQ(CurrentThreadName(), "");
}

}  // namespace
