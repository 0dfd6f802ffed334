/*
 * Runs a file watcher on a temporary folder, changes files there and checks which paths reach its
 * handler and which messages reach the log. The handler is called on the watcher's own thread, so
 * the paths go into a locked record that the test thread waits on. To show that something was not
 * reported, a test writes a marker file last and waits for that instead of sleeping. The record
 * and the log captures are declared before the watcher that uses them, so the watcher is destroyed
 * first.
 */
#include "runtime/io/file_watcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/debug_log.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using rt::FileSystemWatcher;

// Only a failing test waits this long: the waits end as soon as the awaited report or message is
// there.
constexpr auto kDeadline = std::chrono::seconds(20);

void Write(const fs::path& path, const std::string& text = "return 1") {
  fs::create_directories(path.parent_path());
  // The stream is a temporary, so the file is written out and closed by the end of this statement.
  // Existing content is replaced.
  std::ofstream(path, std::ios::binary) << text;
}

// The paths a watcher reported, in order, with waits for the watcher's thread.
class Reports {
 public:
  // The returned handler keeps a pointer to this object, so the object must outlive each watcher
  // the handler is given to.
  FileSystemWatcher::ChangedHandler Handler() {
    return [this](const std::string& path) {
      std::lock_guard lock(mutex_);
      paths_.push_back(path);
      changed_.notify_all();
    };
  }

  // Waits until the path was reported; false after the deadline.
  bool WaitFor(const fs::path& path, std::chrono::steady_clock::duration within = kDeadline) {
    std::unique_lock lock(mutex_);
    // The predicate looks through the whole record, so a path reported before the call returns
    // true at once, and a wakeup for another path goes back to waiting.
    return changed_.wait_for(lock, within, [&] { return Has(path.native()); });
  }
  bool Seen(const fs::path& path) const {
    std::lock_guard lock(mutex_);
    return Has(path.native());
  }
  int Count(const fs::path& path) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const std::string& seen : paths_) count += seen == path.native() ? 1 : 0;
    return count;
  }
  // One write may be reported more than once, so tests that compare the complete outcome use this
  // set and not the list.
  std::set<std::string> Distinct() const {
    std::lock_guard lock(mutex_);
    return {paths_.begin(), paths_.end()};
  }

 private:
  // Takes no lock itself: callers hold mutex_, which is not recursive.
  bool Has(const std::string& path) const {
    return std::find(paths_.begin(), paths_.end(), path) != paths_.end();
  }

  // Guards paths_, which the watcher's thread fills while the test thread reads it. Mutable so
  // that the const queries can lock it.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> paths_;
};

class FileWatcherTest : public testing::Test {
 protected:
  // A watcher of the temporary folder for "*.lua" files, raising events.
  std::unique_ptr<FileSystemWatcher> Watch(bool subfolders, const fs::path& folder = {}) {
    // An empty folder, the default, stands for the temporary folder itself.
    auto watcher =
        std::make_unique<FileSystemWatcher>(folder.empty() ? dir.path() : folder, "*.lua");
    watcher->SetIncludeSubdirectories(subfolders);
    watcher->SetNotifyFilter(rt::NotifyFilters::LastWrite);
    watcher->SetInternalBufferSize(10240);
    watcher->SetChanged(reports.Handler());
    // Switched on last, when filter, buffer size and handler are set. The tests write right after
    // this returns, so the watch has to be in place by then.
    watcher->SetEnableRaisingEvents(true);
    EXPECT_TRUE(watcher->EnableRaisingEvents());
    return watcher;
  }

  // Events of one watcher arrive in order: once a file written last is seen, everything before
  // it that was going to be reported has been.
  void WriteMarkerAndWait() {
    Write(dir.path() / "marker.lua");
    ASSERT_TRUE(reports.WaitFor(dir.path() / "marker.lua"));
  }

  test::TempDir dir;
  Reports reports;
};

TEST_F(FileWatcherTest, WritesAndSavesByRenameAreSeenWithTheirFullPathOthersAreNot) {
  auto watcher = Watch(false);
  Write(dir.path() / "main.lua");
  EXPECT_TRUE(reports.WaitFor(dir.path() / "main.lua"));
  // An editor's save: a temporary file moved over the script.
  Write(dir.path() / "saved.lua.swp");
  fs::rename(dir.path() / "saved.lua.swp", dir.path() / "saved.lua");
  EXPECT_TRUE(reports.WaitFor(dir.path() / "saved.lua"));
  // Written in place to an existing file.
  std::ofstream(dir.path() / "main.lua", std::ios::app) << "\n-- more";
  Write(dir.path() / "notes.txt");
  Write(dir.path() / "main.luac");
  fs::create_directory(dir.path() / "folder.lua");
  fs::remove(dir.path() / "saved.lua");
  WriteMarkerAndWait();
  // An exact comparison: saved.lua.swp, notes.txt, main.luac and the folder named folder.lua must
  // not show up.
  EXPECT_EQ(reports.Distinct(),
            (std::set<std::string>{dir.path() / "main.lua", dir.path() / "saved.lua",
                                   dir.path() / "marker.lua"}));
}

TEST_F(FileWatcherTest, SubfoldersAreWatchedAlsoThoseMadeOrMovedInLater) {
  // Written before the watcher starts, so that the subfolder is already there when it does.
  Write(dir.path() / "ui/old.lua");
  auto watcher = Watch(true);
  Write(dir.path() / "ui/old.lua");
  EXPECT_TRUE(reports.WaitFor(dir.path() / "ui/old.lua"));

  // A folder made while the watcher runs is watched from when the watcher sees it; the file is
  // written again until then.
  const fs::path deep = dir.path() / "made/later/deep.lua";
  fs::create_directories(deep.parent_path());
  const auto until = std::chrono::steady_clock::now() + kDeadline;
  while (!reports.Seen(deep) && std::chrono::steady_clock::now() < until) {
    Write(deep);
    reports.WaitFor(deep, std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(reports.Seen(deep));

  // A folder moved in with its subfolders, from outside the watched folder.
  test::TempDir outside;
  fs::create_directories(outside.path() / "pack/inner");
  // The system reports such a move as one event for "pack" and none for "inner", so the watcher
  // has to find the inner folder itself. A rename cannot cross file systems, so both temporary
  // folders must be on the same one.
  fs::rename(outside.path() / "pack", dir.path() / "pack");
  const fs::path inner = dir.path() / "pack/inner/moved.lua";
  const auto until_moved = std::chrono::steady_clock::now() + kDeadline;
  while (!reports.Seen(inner) && std::chrono::steady_clock::now() < until_moved) {
    Write(inner);
    reports.WaitFor(inner, std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(reports.Seen(inner));

  // A folder moved out is no longer watched: its files are not reported under the old path.
  fs::rename(dir.path() / "ui", outside.path() / "ui");
  WriteMarkerAndWait();
  const int reported = reports.Count(dir.path() / "ui/old.lua");
  Write(outside.path() / "ui/old.lua", "changed outside");
  WriteMarkerAndWait();
  EXPECT_EQ(reports.Count(dir.path() / "ui/old.lua"), reported);
}

TEST_F(FileWatcherTest, WithoutSubfoldersOnlyTheFolderItselfIsWatched) {
  Write(dir.path() / "ui/main.lua");
  auto watcher = Watch(false);
  Write(dir.path() / "ui/main.lua");
  WriteMarkerAndWait();
  EXPECT_FALSE(reports.Seen(dir.path() / "ui/main.lua"));
}

TEST_F(FileWatcherTest, AFolderThatCannotBeWatchedIsLoggedAndRaisesNothing) {
  Write(dir.path() / "plain.lua");
  // A folder that does not exist and a path that is a plain file are both refused. Each gets its
  // own capture, so the message of the first cannot pass for the second.
  for (const fs::path& folder : {dir.path() / "missing", dir.path() / "plain.lua"}) {
    rt::LogCapture capture;
    FileSystemWatcher watcher(folder, "*.lua");
    watcher.SetEnableRaisingEvents(true);
    EXPECT_FALSE(watcher.EnableRaisingEvents()) << folder;
    EXPECT_TRUE(capture.Contains(rt::LogType::Error, "cannot watch '" + folder.native() + "'"))
        << folder;
  }
}

TEST_F(FileWatcherTest, TheWatchedFolderGoingAwayIsLogged) {
  const fs::path folder = dir.path() / "scripts";
  fs::create_directories(folder / "sub");
  rt::LogCapture capture;
  auto watcher = Watch(true, folder);
  fs::remove_all(folder);
  const auto until = std::chrono::steady_clock::now() + kDeadline;
  // The message comes from the watcher's thread at an unknown moment and the capture offers no
  // wait here, so it is polled.
  while (!capture.Contains(rt::LogType::Warning, "is gone") &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(capture.Contains(rt::LogType::Warning,
                               "the watched folder '" + folder.native() + "' is gone"));
  // Losing the folder is worth a warning, but must not show up as an error as well.
  EXPECT_EQ(capture.Count(rt::LogType::Error), 0u);
}

TEST_F(FileWatcherTest, AFailingHandlerIsLoggedAndTheWatcherGoesOn) {
  rt::LogCapture capture;
  FileSystemWatcher watcher(dir.path(), "*.lua");
  auto record = reports.Handler();
  watcher.SetChanged([record](const std::string& path) {
    // Recorded before the throw, so bad.lua counts as reported although its handler fails.
    record(path);
    if (path.ends_with("bad.lua")) throw std::runtime_error("handler broke");
  });
  watcher.SetEnableRaisingEvents(true);
  Write(dir.path() / "bad.lua");
  // The marker is written after the failure, so its report shows that the exception did not end
  // the watcher's thread.
  WriteMarkerAndWait();
  EXPECT_TRUE(capture.Contains(rt::LogType::Exception, "handler broke"));
}

TEST_F(FileWatcherTest, ManyChangesAreAllReadThroughTheSmallestBuffer) {
  auto watcher = std::make_unique<FileSystemWatcher>(dir.path(), "*.lua");
  // A size below the minimum is raised to it and not refused.
  watcher->SetInternalBufferSize(1);
  EXPECT_EQ(watcher->InternalBufferSize(), FileSystemWatcher::kMinimumBufferSize);
  watcher->SetChanged(reports.Handler());
  watcher->SetEnableRaisingEvents(true);
  std::set<std::string> written;
  for (int i = 0; i < 300; ++i) {
    // Names of 205 to 207 bytes make each event long, so few of them fit in the buffer and it has
    // to be refilled many times.
    const fs::path path = dir.path() / (std::string(200, 'n') + std::to_string(i) + ".lua");
    Write(path);
    written.insert(path);
  }
  WriteMarkerAndWait();
  written.insert(dir.path() / "marker.lua");
  // Equal sets mean that no change was lost between two reads and no name was cut or mixed up.
  EXPECT_EQ(reports.Distinct(), written);
}

TEST_F(FileWatcherTest, ChangesLostToAFullQueueAreLogged) {
  std::ifstream limit_file("/proc/sys/fs/inotify/max_queued_events");
  int limit = 0;
  // The test has to overfill the queue, which takes limit / 2 + 100 files. A limit of 16384 gives
  // 8292 files and 16584 events, 200 too many; a limit above 100000 would need more than 50000
  // files.
  if (!(limit_file >> limit) || limit <= 0 || limit > 100000) {
    GTEST_SKIP() << "the system's event queue limit is unknown or too large to fill";
  }
  rt::LogCapture capture;
  std::mutex gate;
  // Held by the test while it fills the queue. The handler blocks on it, so the watcher's thread
  // cannot read any events meanwhile.
  std::unique_lock closed(gate);
  FileSystemWatcher watcher(dir.path(), "*.lua");
  auto record = reports.Handler();
  watcher.SetChanged([&gate, record](const std::string& path) {
    // Recorded before blocking, so that the test can tell from the report of first.lua that the
    // handler has been entered.
    record(path);
    std::lock_guard wait(gate);
  });
  watcher.SetEnableRaisingEvents(true);
  Write(dir.path() / "first.lua");
  ASSERT_TRUE(reports.WaitFor(dir.path() / "first.lua"));
  // While the handler waits, each file adds a write and a close event to the queue.
  for (int i = 0; i < limit / 2 + 100; ++i) Write(dir.path() / (std::to_string(i) + ".lua"));
  // Must come before the wait below: until the handler returns, the watcher cannot read on and
  // find out about the loss.
  closed.unlock();
  // The loss is the last event of the full queue.
  const auto until = std::chrono::steady_clock::now() + kDeadline;
  while (!capture.Contains(rt::LogType::Warning, "came too fast") &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(capture.Contains(rt::LogType::Warning, "came too fast"));
  // Once read, changes are reported again.
  WriteMarkerAndWait();
}

TEST_F(FileWatcherTest, NoHandlerRunsOnceStoppedOrDestroyedAndItCanStartAgain) {
  std::atomic<bool> stopped = false;
  std::atomic<int> late = 0;
  std::atomic<bool> writing = true;
  // Keeps changes coming while the watcher is stopped, restarted and destroyed. The checks up to
  // the join are EXPECT and not ASSERT, because returning early would destroy a running
  // std::thread, which ends the program.
  std::thread writer([&] {
    for (int i = 0; writing; ++i) Write(dir.path() / ("busy" + std::to_string(i % 50) + ".lua"));
  });
  auto record = reports.Handler();
  auto watcher = std::make_unique<FileSystemWatcher>(dir.path(), "*.lua");
  watcher->SetChanged([&, record](const std::string& path) {
    // Counts calls made while the test believes the watcher to be stopped.
    if (stopped) ++late;
    record(path);
  });
  watcher->SetEnableRaisingEvents(true);
  EXPECT_TRUE(reports.WaitFor(dir.path() / "busy1.lua"));
  watcher->SetEnableRaisingEvents(false);
  EXPECT_FALSE(watcher->EnableRaisingEvents());
  stopped = true;

  // Started again, it reports again; destroyed while changes keep coming, it stops at once.
  stopped = false;
  watcher->SetEnableRaisingEvents(true);
  // Written only once, so the restarted watch has to be in place when the call above returns.
  Write(dir.path() / "again.lua");
  EXPECT_TRUE(reports.WaitFor(dir.path() / "again.lua"));
  // The writer is still busy here. The flag is set only after the destructor has returned, so a
  // call counted from then on is one that outlived the watcher.
  watcher.reset();
  stopped = true;
  writing = false;
  writer.join();
  EXPECT_EQ(late, 0);
}

}  // namespace
