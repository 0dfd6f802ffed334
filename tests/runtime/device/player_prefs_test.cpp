/*
 * Exercises the static preference calls: typed reads with defaults, script keys beside runtime
 * values, several threads, and writes that must outlive a killed process. No call opens the store
 * explicitly; the calls find it through the current persistent data folder. The fixture therefore
 * sets the paths before a test, then closes the store and restores them after it. The kill test
 * relies on POSIX fork, pipes and signals.
 */
#include "runtime/device/player_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"

namespace {

class PlayerPrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = rt::AppPaths::Current();
    UseDataFolder(dir_.path() / "data");
  }
  void TearDown() override {
    rt::PlayerPrefs::Close();
    rt::AppPaths::SetCurrent(saved_);
  }
  void UseDataFolder(const std::filesystem::path& folder) {
    rt::AppPaths::SetCurrent({dir_.path() / "app", folder});
  }

  test::TempDir dir_;
  rt::AppPaths saved_;
};

TEST_F(PlayerPrefsTest, GetsWhatWasSetOrTheDefault) {
  EXPECT_EQ(rt::PlayerPrefs::GetInt("kSession"), 0);
  EXPECT_EQ(rt::PlayerPrefs::GetInt("kSession", 3), 3);
  EXPECT_EQ(rt::PlayerPrefs::GetString("kUID", "UID"), "UID");
  EXPECT_EQ(rt::PlayerPrefs::GetFloat("f", 1.5f), 1.5f);
  // Reading with a default must not store that default.
  EXPECT_FALSE(rt::PlayerPrefs::HasKey("kSession"));

  rt::PlayerPrefs::SetInt("kSession", 2);
  rt::PlayerPrefs::SetString("kUID", "u-1");
  // 1.5 and -2.25 have exact binary forms, so the floats here can be compared with plain equality.
  rt::PlayerPrefs::SetFloat("f", -2.25f);
  EXPECT_EQ(rt::PlayerPrefs::GetInt("kSession", 3), 2);
  EXPECT_EQ(rt::PlayerPrefs::GetString("kUID", "UID"), "u-1");
  EXPECT_EQ(rt::PlayerPrefs::GetFloat("f"), -2.25f);
  EXPECT_TRUE(rt::PlayerPrefs::HasKey("kSession"));
  // Save has not been called yet, so setting a value is enough to create the file.
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "data" / rt::PlayerPrefs::kFileName));

  // Set as int, read as string or float: the default.
  EXPECT_EQ(rt::PlayerPrefs::GetString("kSession", "none"), "none");
  EXPECT_EQ(rt::PlayerPrefs::GetFloat("kSession", 9.0f), 9.0f);

  rt::PlayerPrefs::DeleteKey("kSession");
  EXPECT_FALSE(rt::PlayerPrefs::HasKey("kSession"));
  rt::PlayerPrefs::Save();
  rt::PlayerPrefs::DeleteAll();
  EXPECT_FALSE(rt::PlayerPrefs::HasKey("kUID"));
}

TEST_F(PlayerPrefsTest, DeleteAllLeavesTheRuntimeValues) {
  ASSERT_TRUE(rt::PlayerPrefs::SetRuntimeString("id", "abc"));
  // The same key in both groups holds two separate values; DeleteAll removes this one and leaves
  // "abc".
  rt::PlayerPrefs::SetString("id", "script value");
  rt::PlayerPrefs::DeleteAll();
  EXPECT_EQ(rt::PlayerPrefs::GetRuntimeString("id"), "abc");
  EXPECT_FALSE(rt::PlayerPrefs::HasKey("id"));
}

TEST_F(PlayerPrefsTest, FollowsTheCurrentPersistentDataFolder) {
  rt::PlayerPrefs::SetInt("k", 1);
  // The folder changes without a Close, so the next call has to notice it and use the other store.
  // Back in "data", k is still 1 and not 2.
  UseDataFolder(dir_.path() / "other");
  EXPECT_FALSE(rt::PlayerPrefs::HasKey("k"));
  rt::PlayerPrefs::SetInt("k", 2);
  UseDataFolder(dir_.path() / "data");
  EXPECT_EQ(rt::PlayerPrefs::GetInt("k"), 1);
}

TEST_F(PlayerPrefsTest, AnUnusableFolderGivesDefaultsAndOneLoggedError) {
  std::filesystem::create_directories(dir_.path());
  { std::ofstream(dir_.path() / "file") << "not a folder"; }
  // The parent of this folder is a plain file, so the folder cannot be created whatever
  // permissions the test runs with.
  UseDataFolder(dir_.path() / "file" / "data");
  rt::LogCapture log;
  rt::PlayerPrefs::SetInt("k", 1);
  EXPECT_EQ(rt::PlayerPrefs::GetInt("k", 5), 5);
  EXPECT_FALSE(rt::PlayerPrefs::SetRuntimeString("id", "x"));
  // Three calls fail above but one error is logged, so a broken folder does not flood the log.
  EXPECT_EQ(log.Count(rt::LogType::Error), 1u);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "PlayerPrefs"));
}

TEST_F(PlayerPrefsTest, ThreadsShareOneStore) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) {
        // The key holds thread and index, as in t3_49, so no two threads write the same key and a
        // wrong value means the store mixed them up.
        std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
        rt::PlayerPrefs::SetInt(key, i);
        EXPECT_EQ(rt::PlayerPrefs::GetInt(key, -1), i);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(rt::PlayerPrefs::GetInt("t3_49", -1), 49);
}

// The child sets keys one by one and reports each one whose Set has returned through a pipe;
// the parent kills it with SIGKILL at a random moment and then finds every reported key.
TEST_F(PlayerPrefsTest, AWriteThatReturnedSurvivesSigkill) {
  // The fixed seed repeats the same kill counts on each run, though how far the child gets beyond
  // them still varies.
  std::mt19937 random(2024);
  for (int round = 0; round < 8; ++round) {
    // The store is closed before the fork, so that the child opens its own and does not inherit an
    // open one.
    rt::PlayerPrefs::Close();
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_fds[0]);
      for (int i = 0;; ++i) {
        std::string key = "r" + std::to_string(round) + "k" + std::to_string(i);
        rt::PlayerPrefs::SetInt(key, i);
        rt::PlayerPrefs::SetString(key + "s", std::to_string(i * 3));
        // i is sent after both Set calls have returned, so it vouches for the int and the string.
        // _exit leaves the child without running the test program's normal exit steps.
        if (write(pipe_fds[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    // With the parent's write end closed, a child that dies early makes read return 0 and the test
    // fails instead of hanging.
    close(pipe_fds[1]);
    // This gives 1 to 60 acknowledgements. The child counts from 0, so a value of 3 ends with
    // acknowledged at 2.
    const int kill_after = 1 + static_cast<int>(random() % 60);
    int acknowledged = -1;
    for (int got = 0; got < kill_after; ++got) {
      int i = 0;
      ASSERT_EQ(read(pipe_fds[0], &i, sizeof i), static_cast<ssize_t>(sizeof i));
      acknowledged = i;
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // The child must be gone before the parent opens the store, and the signal check shows that it
    // did not exit by itself.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    close(pipe_fds[0]);

    // Keys beyond the last number read may or may not exist, so nothing is claimed about them. The
    // round in the key keeps values of earlier rounds from passing for new ones.
    for (int i = 0; i <= acknowledged; ++i) {
      std::string key = "r" + std::to_string(round) + "k" + std::to_string(i);
      ASSERT_EQ(rt::PlayerPrefs::GetInt(key, -1), i) << key;
      ASSERT_EQ(rt::PlayerPrefs::GetString(key + "s"), std::to_string(i * 3)) << key;
    }
  }
}

}  // namespace
