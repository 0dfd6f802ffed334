// Crash safety of the content update: the host runs as a child process (this program again,
// running only CrashChild.DISABLED_Run) and is killed with SIGKILL at chosen file operations
// and at random moments of an update; started again it must find either the old or the new
// content, complete and loadable, and a later update must still succeed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/content_service.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/io/digest.h"
#include "runtime/net/file_url.h"
#include "update_fixture.h"

extern char** environ;

namespace {

using Quillory::ContentService;
using test::EngineEnvironment;
using test::SourceFiles;

constexpr const char* kRole = "WENDMOOR_CRASH_ROLE";       // "update" or "start"
constexpr const char* kApp = "WENDMOOR_CRASH_APP";         // application folder
constexpr const char* kData = "WENDMOOR_CRASH_DATA";       // persistent data folder
constexpr const char* kUrl = "WENDMOOR_CRASH_URL";         // version-check URL
constexpr const char* kKillAt = "WENDMOOR_CRASH_KILL_AT";  // "<stage> <n>": die at its n-th op
constexpr const char* kOps = "WENDMOOR_CRASH_OPS";         // file the operations are listed in
constexpr const char* kOut = "WENDMOOR_CRASH_OUT";         // file the outcome is written to
constexpr const char* kExpect = "WENDMOOR_CRASH_EXPECT";   // the old and the new content

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::trunc) << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// ---- The child: a host start with or without the content update. ----

// The stage of the update a file operation belongs to. Removing a whole package file is the
// clean-up after the version write (a download removes only its ".tmp").
std::string StageOf(const std::string& op, const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  for (const char* stage :
       {"FileIndex_Updated.bytes", "FileIndex_Update.bytes", "FileIndex.bytes", "Version.bytes"}) {
    if (name.rfind(stage, 0) == 0) return stage;
  }
  if (op == "remove" && name.ends_with(".x")) return "clean-up";
  if (name.ends_with(".x") || name.ends_with(".x.tmp")) return "packages";
  return "folders";
}

// The child's engine over the folders it is given.
class ChildEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (Env(kRole).empty()) return;
    Tessary::ManagerFactory::SetCurrent(std::make_shared<test::UpdateEnvironment::Factory>());
    rt::AppPaths::SetCurrent({Env(kApp), Env(kData)});
    EngineEnvironment::player = std::make_unique<rt::Player>();
    EngineEnvironment::host =
        rt::SceneObject::Create("launcher")->AddComponent<EngineEnvironment::Host>();
    EngineEnvironment::engine = std::make_shared<Tessary::EngineSystem>();
    EngineEnvironment::engine->Init(EngineEnvironment::host, false, nullptr);
    EngineEnvironment::engine->SetRelativePath(std::string("Android"));
    EngineEnvironment::engine->SetPlatform("Android");
    Tessary::EngineConfig::PackagesNameWithGUID.SetValue(true);
    Quillory::GameConst::s_versionApp = "7.1.0";
    Tessary::ContentUrl::SetAllowLoopbackHttp(true);
  }
  void TearDown() override { EngineEnvironment::player.reset(); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ChildEnvironment);

// Lists every counted file operation and dies at the chosen one, as a crash would: nothing
// after it reaches the disk.
class KillingFileSystem : public test::HookedFileSystem {
 public:
  KillingFileSystem(const std::string& killAt, std::string opsFile, std::string outFile)
      : ops_(opsFile, std::ios::trunc), outFile_(std::move(outFile)) {
    std::istringstream(killAt) >> killStage_ >> killAt_;
  }

  rt::Status Before(const char* op, const std::filesystem::path& path) override {
    std::lock_guard lock(mutex_);
    const std::string stage = StageOf(op, path.string());
    const long count = ++counts_[stage];
    ops_ << op << '\t' << path.string() << '\n';
    if (stage == killStage_ && count == killAt_) {
      ops_.flush();
      WriteText(outFile_, "killed\t" + std::string(op) + "\t" + path.string() + "\n");
      ::raise(SIGKILL);
    }
    return rt::Status::Ok();
  }

 private:
  std::mutex mutex_;
  std::string killStage_;
  long killAt_ = 0;
  std::map<std::string, long> counts_;
  std::ofstream ops_;
  std::string outFile_;
};

// "old", "new" or "mixed" for the live indices, or a problem: every package record must name a
// file that is there, has the record's MD5 and loads as a package with the record's hash.
std::string ContentState(const Tessary::ResBundleIndices& live) {
  std::map<std::string, std::map<std::string, std::string>> expected;
  std::istringstream lines(ReadText(Env(kExpect)));
  for (std::string state, name, hash; lines >> state >> name >> hash;) expected[state][name] = hash;
  std::map<std::string, std::string> found;
  for (const auto& record : live.Bundles()) {
    const auto folder = rt::FileUrlPath(record->LocationPath());
    if (!folder) return "problem: no folder for " + record->FileName();
    const std::filesystem::path file =
        *folder / test::Hashed(record->FileName(), record->ContentHash());
    auto digest = rt::Md5OfFile(file);
    if (!digest || rt::HexUpper(digest.value()) != record->FileMd5()) {
      return "problem: " + file.string() + " is missing or not its record's";
    }
    rt::Ref<rt::AssetBundle> package = rt::AssetBundle::LoadFromFile(file.string());
    if (!package || package->contentHash() != record->ContentHash()) {
      return "problem: " + file.string() + " does not load";
    }
    package->Unload(true);
    found[record->FileName()] = record->ContentHash();
  }
  for (const auto& [state, content] : expected) {
    if (content == found) return state;
  }
  return "mixed";
}

TEST(CrashChild, DISABLED_Run) {
  if (Env(kRole).empty()) GTEST_SKIP() << "runs only as the crash test's child";
  std::unique_ptr<KillingFileSystem> killing;
  if (Env(kRole) == "update") {
    killing = std::make_unique<KillingFileSystem>(Env(kKillAt), Env(kOps), Env(kOut));
  }
  const test::StartOutcome outcome = test::PlayStartUp(Env(kRole) == "update" ? Env(kUrl) : "");
  killing.reset();
  WriteText(Env(kOut), "result\t" +
                           std::string(!outcome.updated   ? "none"
                                       : *outcome.updated ? "1"
                                                          : "0") +
                           "\nversion\t" + outcome.dynamicVersion + "\nstate\t" +
                           ContentState(*outcome.indices) + "\n");
}

// ---- The parent: runs the children and judges what they left. ----

std::string Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

struct ChildResult {
  bool killed = false;
  std::map<std::string, std::string> fields;  // from the outcome file
};

class CrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = folders_.path() / "app";
    data_ = folders_.path() / "data";
    serve_ = folders_.path() / "serve";
    SourceFiles shipped = {{"bin/main.bytes", "print('shipped')"},
                           {"local/en.txt", "hello"},
                           {"ui/panel.bytes", "panel"},
                           {"art/big.bytes", Noise(1 << 20, 1)}};
    const Quillory::PackResult packed =
        test::PackTree(shipped, app_ / "StreamingAssets/Android", "7.1.0");
    SourceFiles first = shipped;
    first["ui/panel.bytes"] = "panel, first update";
    SourceFiles second = first;
    second["bin/main.bytes"] = "print('second update')";
    second["ui/panel.bytes"] = "panel, second update";
    second["art/big.bytes"] = Noise(5 << 19, 2);
    second["art/more.bytes"] = Noise(1 << 18, 3);
    second["new/extra.bytes"] = "extra";
    const test::PublishedUpdate v5 = test::PublishUpdate(first, serve_, "Android", "7.1.5");
    const test::PublishedUpdate v12 = test::PublishUpdate(second, serve_, "Android", "7.1.12");

    std::string expect;
    for (const auto& [name, hash] : v5.hashes) expect += "old " + name + " " + hash + "\n";
    for (const auto& [name, hash] : v12.hashes) expect += "new " + name + " " + hash + "\n";
    WriteText(Path("expect.txt"), expect);

    service_.Serve("/", serve_);
    service_.SetPacing(64 * 1024, std::chrono::milliseconds(5));
    for (const auto& [resversion, update] : {std::pair{"0", v5}, std::pair{"5", v12}}) {
      ContentService::VersionRow row;
      row.host = "\"" + service_.Url("") + "\"";
      row.md5 = "\"" + update.md5 + "\"";
      row.version = "\"" + update.version + "\"";
      service_.SetRow(resversion, row);
    }
  }

  std::string Path(const std::string& name) const { return (folders_.path() / name).string(); }

  // Runs the child; kill_after kills it that long after its start.
  ChildResult RunChild(const std::string& role, const std::string& killAt = "",
                       std::optional<std::chrono::milliseconds> killAfter = std::nullopt) {
    std::filesystem::remove(Path("out.txt"));
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) env.emplace_back(*entry);
    env.push_back(std::string(kRole) + "=" + role);
    env.push_back(std::string(kApp) + "=" + app_.string());
    env.push_back(std::string(kData) + "=" + data_.string());
    env.push_back(std::string(kUrl) + "=" + service_.VersionUrl());
    env.push_back(std::string(kKillAt) + "=" + killAt);
    env.push_back(std::string(kOps) + "=" + Path("ops.txt"));
    env.push_back(std::string(kOut) + "=" + Path("out.txt"));
    env.push_back(std::string(kExpect) + "=" + Path("expect.txt"));
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=CrashChild.DISABLED_Run";
    std::string disabled = "--gtest_also_run_disabled_tests";
    std::vector<char*> argv = {self.data(), filter.data(), disabled.data(), nullptr};
    const int log = ::open(Path("child.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);

    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(log, 1);
      ::dup2(log, 2);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(log);
    const auto started = std::chrono::steady_clock::now();
    int status = 0;
    bool sentKill = false;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      const auto elapsed = std::chrono::steady_clock::now() - started;
      if ((killAfter && elapsed >= *killAfter && !sentKill) ||
          elapsed > std::chrono::seconds(120)) {
        ::kill(pid, SIGKILL);
        sentKill = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ChildResult result;
    result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(result.killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "child " << role << " ended with status " << status;
    std::istringstream lines(ReadText(Path("out.txt")));
    for (std::string line; std::getline(lines, line);) {
      const auto tab = line.find('\t');
      if (tab != std::string::npos) result.fields[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return result;
  }

  void Restore(const std::filesystem::path& snapshot) {
    std::filesystem::remove_all(data_);
    std::filesystem::copy(snapshot, data_, std::filesystem::copy_options::recursive);
  }

  test::TempDir folders_;
  std::filesystem::path app_, data_, serve_;
  ContentService service_;
};

TEST_F(CrashTest, KilledAnywhereTheHostStartsWithOldOrNewContentAndUpdatesLater) {
  // The first update, 7.1.0 to 7.1.5, done whole: the state every crash run starts from.
  ChildResult first = RunChild("update");
  ASSERT_EQ(first.fields["result"], "1");
  ASSERT_EQ(first.fields["version"], "7.1.5");
  ASSERT_EQ(first.fields["state"], "old");
  const std::filesystem::path baseline = folders_.path() / "baseline";
  std::filesystem::copy(data_, baseline, std::filesystem::copy_options::recursive);

  // The second update, 7.1.5 to 7.1.12, once whole: its file operations, and how long it takes.
  const auto started = std::chrono::steady_clock::now();
  ChildResult whole = RunChild("update");
  const auto duration = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(whole.fields["result"], "1");
  ASSERT_EQ(whole.fields["version"], "7.1.12");
  ASSERT_EQ(whole.fields["state"], "new");
  std::vector<std::string> stages;
  {
    std::istringstream ops(ReadText(Path("ops.txt")));
    for (std::string op, path; std::getline(ops, op, '\t') && std::getline(ops, path);) {
      stages.push_back(StageOf(op, path));
    }
  }
  ASSERT_FALSE(stages.empty());

  // Kill points, counted within a stage: every operation of the index, version and clean-up
  // stages; of the downloads (their body pieces vary in number from run to run) the first and
  // last operation and three between, then random ones. A point near the end of the downloads
  // may lie past a run's last one; such runs finish and count for nothing.
  std::map<std::string, long> stageOps;
  for (const std::string& stage : stages) ++stageOps[stage];
  ASSERT_GT(stageOps["clean-up"], 0) << "the second update replaces packages";
  std::set<std::pair<std::string, long>> points;
  for (const auto& [stage, count] : stageOps) {
    if (stage == "packages") {
      for (long k = 0; k <= 4; ++k) points.insert({stage, 1 + (count - 1) * k / 4});
    } else {
      for (long k = 1; k <= count; ++k) points.insert({stage, k});
    }
  }
  const std::size_t everyPoint = points.size();
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> anyOp(0, stages.size() - 1);
  while (points.size() < everyPoint + 8) {
    const std::size_t op = anyOp(random);
    long within = 0;
    for (std::size_t i = 0; i <= op; ++i) within += stages[i] == stages[op];
    points.insert({stages[op], within});
  }

  std::set<std::string> newFiles;
  for (std::istringstream lines(ReadText(Path("expect.txt"))); !lines.eof();) {
    std::string state, name, hash;
    if (lines >> state >> name >> hash && state == "new") {
      newFiles.insert("Android/" + test::Hashed(name, hash));
    }
  }
  std::set<std::string> stagesHit;
  std::map<std::string, int> states;
  const auto judge = [&](const std::string& what) {
    SCOPED_TRACE(what);
    ChildResult restart = RunChild("start");
    EXPECT_FALSE(restart.killed);
    const std::string state = restart.fields["state"];
    EXPECT_TRUE(state == "old" || state == "new") << state;
    ++states[state];
    const std::string version = restart.fields["version"];
    EXPECT_TRUE(version == "7.1.5" || version == "7.1.12") << version;
    if (state == "old") {
      EXPECT_EQ(version, "7.1.5");
    }

    // Killed after the merge but before the version write, the old version stays valid and
    // already sees the new records: the later check selects nothing and moves the version on.
    ChildResult later = RunChild("update");
    EXPECT_EQ(later.fields["result"], "1");
    EXPECT_EQ(later.fields["state"], "new");
    EXPECT_EQ(later.fields["version"], "7.1.12");
    // When the killed update had not written its version, the later one did and removed the
    // packages replaced and the partial downloads. (Killed after its version write, the later
    // start finds nothing to update; what a stopped clean-up left goes with the next update.)
    if (version != "7.1.5") return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data_)) {
      if (!entry.is_regular_file()) continue;
      const std::string file = std::filesystem::relative(entry.path(), data_).generic_string();
      if (file.rfind("Android/", 0) != 0 || file.rfind("Android/Version/", 0) == 0) continue;
      EXPECT_TRUE(newFiles.contains(file)) << file;
    }
  };

  int kills = 0;
  for (const auto& [stage, k] : points) {
    const std::string what = "killed at " + stage + " operation " + std::to_string(k);
    Restore(baseline);
    ChildResult crashed = RunChild("update", stage + " " + std::to_string(k));
    if (!crashed.killed) {
      EXPECT_EQ(stage, "packages") << what;
      continue;
    }
    ++kills;
    std::istringstream killedAt(crashed.fields["killed"]);
    std::string op, path;
    std::getline(killedAt, op, '\t');
    std::getline(killedAt, path);
    stagesHit.insert(StageOf(op, path));
    judge(what + " (" + op + " " + path + ")");
  }
  EXPECT_GE(kills, static_cast<int>(everyPoint) - 2);

  std::uniform_int_distribution<long> anyMoment(
      0, std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
  for (int i = 0; i < 4; ++i) {
    const std::chrono::milliseconds after(anyMoment(random));
    Restore(baseline);
    RunChild("update", "", after);
    judge("killed after " + std::to_string(after.count()) + " ms");
  }

  for (const char* stage : {"packages", "FileIndex_Update.bytes", "FileIndex_Updated.bytes",
                            "FileIndex.bytes", "Version.bytes", "clean-up"}) {
    EXPECT_TRUE(stagesHit.contains(stage)) << stage;
  }
  EXPECT_GT(states["old"], 0);
  EXPECT_GT(states["new"], 0);
  RecordProperty("kills", kills + 4);
}

}  // namespace
