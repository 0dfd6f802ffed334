// Whole-host start-up runs: wendmoor-host as a child process over the built demo game, its
// persistent data in a temporary folder, the demo's content server on loopback.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/content_service.h"
#include "runtime/device/player_prefs.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"

// POSIX leaves the declaration of environ to the program; it is passed on so that the host
// inherits the environment of the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Quillory::ContentService;

const fs::path kDemo = WENDMOOR_DEMO_BUILD;

// A file that cannot be opened reads as empty text, so a missing file shows up as a failed search
// in the caller rather than as an exception.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A status of -1 means there was no normal exit: the host was not started, or a signal ended it.
struct HostRun {
  int status = -1;
  std::string output;
};

// Each test has its own data folder and content service. Runs within one test share both, which is
// how a second start sees what the first one stored.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.LoadTable(kDemo / "server" / "table.json").ok());
    service.Serve("/", kDemo / "server");
    // The same folder is served a second time below the version path, so its files can be reached
    // under either prefix.
    service.Serve(std::string(ContentService::kVersionPath) + "/", kDemo / "server");
  }

  fs::path Data() const { return folder.path() / "data"; }
  fs::path Platform() const { return Data() / "Android"; }

  // Runs the host for `frames` frames (at 60 per second) and gives its exit status and output.
  HostRun Host(std::vector<std::string> extra, const fs::path& app = kDemo / "app",
               int frames = 150) {
    // The program comes first because it becomes argv[0], which posix_spawn below also takes as
    // the path to run, without searching PATH.
    std::vector<std::string> args = {WENDMOOR_HOST_PROGRAM,
                                     "--app",
                                     app.string(),
                                     "--data",
                                     Data().string(),
                                     "--version-url",
                                     service.VersionUrl(),
                                     "--allow-loopback-http",
                                     "--frames",
                                     std::to_string(frames)};
    args.insert(args.end(), extra.begin(), extra.end());
    // These pointers lead into the strings of args, so args must not change from here until the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const fs::path log = folder.path() / "host.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to a file rather than a pipe, so a talkative host cannot block on a full pipe
    // while this side only polls. O_TRUNC keeps the text of an earlier run out of the result.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions are carried out in the order they were added, so standard error joins the log
    // only because standard output was opened on it first.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    HostRun run;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number directly, and after a failure there is no child to wait
    // for.
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running; any other result ends the
    // loop.
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        // A blocking wait collects the killed child, so no zombie stays behind, and fills in
        // status, which then turns into -1 below.
        waitpid(child, &status, 0);
        ADD_FAILURE() << "the host did not finish";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after the child has ended, when the log is complete.
    run.output = ReadText(log);
    return run;
  }

  // The stored application version of the data folder.
  std::string StoredAppVersion() {
    // Points this process at the same preferences the host uses. They are closed after each access
    // because the host, a separate process, works on them between calls.
    rt::AppPaths::SetCurrent({folder.path(), Data()});
    std::string stored = rt::PlayerPrefs::GetString("kAppBundle", "none");
    rt::PlayerPrefs::Close();
    return stored;
  }
  void StoreAppVersion(const std::string& version) {
    rt::AppPaths::SetCurrent({folder.path(), Data()});
    rt::PlayerPrefs::SetString("kAppBundle", version);
    rt::PlayerPrefs::Close();
  }
  // An application folder of our own, from the demo's.
  fs::path CopyOfApp() {
    // Tests that damage or remove shipped files work on this copy, since the demo build is shared
    // by all the tests.
    const fs::path app = folder.path() / "app";
    fs::copy(kDemo / "app", app, fs::copy_options::recursive);
    return app;
  }
  void Write(const fs::path& path, const std::string& text) {
    // An ofstream does not create missing folders and would fail without an error here.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  test::TempDir folder;
  ContentService service;
};

TEST_F(StartupTest, FirstLaunchUpdatesThenAnotherStartFindsNothingToUpdate) {
  // Ten seconds for the download of the update: sanitizer builds on a busy machine need them.
  const HostRun first = Host({}, kDemo / "app", 600);
  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("Demo: First time here."), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("Updating"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("Demo: Welcome back to the harbour town, now with a market!"),
            std::string::npos)
      << first.output;
  EXPECT_NE(first.output.find("Demo: content 7.1.1 (shipped 7.1.0) on Android"), std::string::npos);
  EXPECT_NE(first.output.find("the market is open"), std::string::npos);
  // The stored application version remains 7.1.0, although the content has moved on to 7.1.1.
  EXPECT_EQ(StoredAppVersion(), "7.1.0");
  EXPECT_NE(ReadText(Platform() / "Version" / "Version.bytes").find("7.1.1"), std::string::npos);

  // Counted before the second start, so that the requests of the first run and its download drop
  // out of the comparison.
  const std::size_t requestsBefore = service.requests().size();
  const HostRun second = Host({});
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(second.output.find("First time here."), std::string::npos);
  EXPECT_EQ(second.output.find("Updating"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("Demo: content 7.1.1 (shipped 7.1.0) on Android"), std::string::npos)
      << second.output;
  EXPECT_NE(second.output.find("Demo: music audio/theme.wav"), std::string::npos)
      << "the shipped music plays through the shell's audio manager\n"
      << second.output;
  const std::vector<ContentService::LoggedRequest> requests = service.requests();
  ASSERT_EQ(requests.size(), requestsBefore + 1) << "only the version check";
  EXPECT_EQ(requests.back().method, "POST");
}

TEST_F(StartupTest, ANewApplicationVersionClearsOnlyThePlatformFolder) {
  struct Case {
    const char* stored;
    bool cleared;
  };
  // The application is 7.1.0: a stored 7.0.9 differs and clears the platform folder, while a
  // stored 7.1.0 matches and keeps it.
  for (const Case c : {Case{"7.0.9", true}, Case{"7.1.0", false}}) {
    SCOPED_TRACE(c.stored);
    // Must come before the version is stored, because the preferences file lies in this same
    // folder.
    fs::remove_all(Data());
    StoreAppVersion(c.stored);
    Write(Platform() / "stale.x", "downloaded by an earlier version");
    Write(Data() / "keep.txt", "not content");
    // With no update on offer, only the change of application version can account for the stale
    // file disappearing.
    service.ClearRows();
    const HostRun run = Host({}, kDemo / "app", 20);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(fs::exists(Platform() / "stale.x"), !c.cleared);
    EXPECT_TRUE(fs::exists(Data() / "keep.txt"));
    EXPECT_TRUE(fs::exists(Data() / rt::PlayerPrefs::kFileName));
    EXPECT_EQ(StoredAppVersion(), "7.1.0");
    EXPECT_EQ(run.output.find("First time here."), std::string::npos);
  }
}

TEST_F(StartupTest, AFailedUpdateStartsTheShippedContent) {
  service.ClearRows();
  ContentService::VersionRow offer;
  offer.version = "\"7.1.1\"";
  // A made-up MD5, so the offered update cannot be completed and the host has to fall back to the
  // shipped 7.1.0.
  offer.md5 = "\"0123456789abcdef0123456789abcdef\"";
  service.SetDefaultRow(offer);
  const HostRun run = Host({});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Launcher: OnDynamicUpdateFinished(failed)!"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Demo: Welcome to the harbour town!"), std::string::npos);
  EXPECT_NE(run.output.find("Demo: content 7.1.0 (shipped 7.1.0) on Android"), std::string::npos);
  // A version file left behind here would make the next start believe that the update had been
  // installed.
  EXPECT_FALSE(fs::exists(Platform() / "Version" / "Version.bytes"));
}

TEST_F(StartupTest, AFailedPackageStillStartsTheGame) {
  service.ClearRows();
  const fs::path app = CopyOfApp();
  for (const auto& entry : fs::directory_iterator(app / "StreamingAssets" / "Android")) {
    // rfind with position 0 tests for a prefix, so the package is found whatever follows "local."
    // in its file name.
    if (entry.path().filename().string().rfind("local.", 0) == 0) Write(entry.path(), "junk");
  }
  const HostRun run = Host({}, app, 30);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Demo: no text table for this language"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Demo: welcome"), std::string::npos);
}

TEST_F(StartupTest, RuntimeContextWithAndWithoutAShippedVersion) {
  service.ClearRows();
  const HostRun shipped = Host({}, kDemo / "app", 20);
  EXPECT_NE(shipped.output.find("Demo: content 7.1.0 (shipped 7.1.0) on Android"),
            std::string::npos)
      << shipped.output;

  const fs::path app = CopyOfApp();
  // Both numbers come from this file: without it the shipped version reads 0.0.0, and so does the
  // content version, as nothing has been downloaded.
  fs::remove(app / "StreamingAssets" / "Android" / "Version" / "Version.bytes");
  const HostRun unshipped = Host({}, app, 20);
  EXPECT_EQ(unshipped.status, 0) << unshipped.output;
  EXPECT_NE(unshipped.output.find("Demo: content 0.0.0 (shipped 0.0.0) on Android"),
            std::string::npos)
      << unshipped.output;
}

TEST_F(StartupTest, AMissingApplicationVersionResourceIsLogged) {
  service.ClearRows();
  const fs::path app = CopyOfApp();
  for (const auto& entry : fs::directory_iterator(app / "Resources" / "Version")) {
    // Comparing the stem finds the resource whatever its extension is.
    if (entry.path().stem() == "AppVersion") fs::remove(entry.path());
  }
  const HostRun run = Host({}, app, 20);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("GameUtil.InstantiateFromResourcesPath: Can not get resource from "
                            "path: Version/AppVersion"),
            std::string::npos)
      << run.output;
}

TEST_F(StartupTest, DevelopModeRunsTheProjectWithoutUpdateOrPackages) {
  const HostRun run =
      Host({"--platform", "editor", "--project", WENDMOOR_DEMO_PROJECT}, kDemo / "app", 20);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Demo: Welcome to the harbour town!"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("on StandaloneWindows64"), std::string::npos);
  EXPECT_EQ(run.output.find("LoadFileIndicesTask:"), std::string::npos) << "no shipped index";
  // The version rows are still in place and the host was given the version address, so an empty
  // log means that it never asked.
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(StartupTest, TheDeepLinkReachesTheScripts) {
  service.ClearRows();
  const HostRun run = Host({"--deeplink", "wendmoor://open?apm=true&x=1"}, kDemo / "app", 20);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Demo: started with wendmoor://open?apm=true&x=1"), std::string::npos)
      << run.output;

  // The longest single argument the system takes is 128 KiB with its terminating zero.
  const std::string longLink = "wendmoor://open?apm=" + std::string(131000, 'a');
  // The link has 20 + 131000 = 131020 characters, 131021 with the terminating zero, just under the
  // limit of 131072.
  const HostRun longRun = Host({"--deeplink", longLink}, kDemo / "app", 20);
  // Only the start of the output is shown on failure, because it may repeat the whole link.
  EXPECT_EQ(longRun.status, 0) << longRun.output.substr(0, 2000);
  EXPECT_NE(longRun.output.find("Demo: started with " + longLink), std::string::npos);
}

TEST_F(StartupTest, TheScreenSizeOptionReachesTheScripts) {
  service.ClearRows();
  const HostRun run = Host({"--screen", "2400x1080"}, kDemo / "app", 20);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Demo: screen 2400x1080"), std::string::npos) << run.output;
  // A size without a height is refused with exit status 2.
  EXPECT_EQ(Host({"--screen", "2400"}, kDemo / "app", 20).status, 2);
}

}  // namespace
