// A full content update of 500 changed package files (200 MB in all) from the loopback content
// service: wall time from the version check's start to its result. Each repetition also
// measures, on the same file system, the device's floor for the package downloads (the same
// pieces with the same flushes by 6 threads, no network) and the peer: the curl command-line
// tool fetching the same files 6 at a time, then md5sum. The time reported is the host's; the
// counters give all three and the ratios floor/host ("of_floor", 1 is the floor) and curl/host
// ("vs_curl", above 1 is faster than curl). "downloads_s" is the span of the package downloads
// inside the check, from the first package body opened to the folder flush after the last one
// moved into place, and "downloads_of_floor" the floor over it: the rest of the check is its
// chain of tasks, each stepped once a frame. Curl's digests are checked (the host checks its
// own): a wrong byte fails the run and the program's exit status. The first argument is the
// frame pacing: frames a millisecond apart (0) or 16 ms apart, as at 60 a second (16). The
// second turns off every flush through to the storage device, of files and of folders (0), a
// diagnostic of what the rest costs; the host always flushes (1).
//
// The disk is shared and its speed drifts, so every repetition measures the floor right before
// and right after the update and takes their mean. Run with repetitions and compare medians:
//   bench_dynamic_update_bench --benchmark_repetitions=21 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "../tests/app/update_fixture.h"
#include "app/content_service.h"
#include "checked_main.h"
#include "curl_peer.h"
#include "flush_floor.h"
#include "forwarding_file_system.h"
#include "runtime/core/debug_log.h"
#include "runtime/io/digest.h"

namespace {

constexpr int kFiles = 500;
constexpr std::size_t kFileBytes = 200'000'000 / kFiles;

struct Fixture {
  test::UpdateEnvironment environment;
  test::TempDir serve;
  test::TempDir scratch;
  test::PublishedUpdate update;
  std::unique_ptr<Quillory::ContentService> service;
  std::unique_ptr<bench::CurlPeer> curl;
  std::vector<std::size_t> packageSizes;

  Fixture() {
    rt::Debug::SetConsoleEnabled(false);
    environment.SetUp();
    test::PackTree({{"base/readme.txt", "shipped"}}, test::EngineEnvironment::StreamingFolder(),
                   "7.1.0");
    test::SourceFiles files;
    std::mt19937 random(7);
    for (int i = 0; i < kFiles; ++i) {
      std::string bytes(kFileBytes, '\0');
      for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
      files["p" + std::to_string(i) + "/data.bin"] = std::move(bytes);
    }
    update = test::PublishUpdate(files, serve.path(), "Android", "7.1.12");
    service = std::make_unique<Quillory::ContentService>();
    service->Serve("/", serve.path());
    Quillory::ContentService::VersionRow row;
    row.host = "\"" + service->Url("") + "\"";
    row.md5 = "\"" + update.md5 + "\"";
    row.version = "\"7.1.12\"";
    service->SetDefaultRow(row);

    std::map<std::string, std::string> expected;
    for (const auto& [package, hash] : update.hashes) {
      const std::string name = test::Hashed(package, hash);
      const std::filesystem::path served = serve.path() / "Android_7.1.12" / name;
      auto digest = rt::Md5OfFile(served);
      if (!digest) throw std::runtime_error("cannot read " + served.string());
      expected[name] = rt::HexUpper(digest.value());
      packageSizes.push_back(std::filesystem::file_size(served));
    }
    curl = std::make_unique<bench::CurlPeer>(scratch.path() / "curl", expected);
    for (const auto& [name, md5] : expected) {
      curl->Add(service->Url("/Android_7.1.12/" + name), name);
    }
  }

  bench::FlushWork FloorWork() const {
    return {scratch.path() / "floor", packageSizes, 4096, 6, bench::FlushScheme::Reserved};
  }
};

// Flushes nothing through to the storage device, neither files nor folders.
class NoSyncFileSystem : public test::HookedFileSystem {
 public:
  rt::Status Before(const char*, const std::filesystem::path&) override { return rt::Status::Ok(); }
  rt::Status SyncFolder(const std::filesystem::path&) override { return rt::Status::Ok(); }
  rt::Result<std::unique_ptr<rt::FileWriter>> OpenWrite(const std::filesystem::path& path,
                                                        rt::WriteMode mode) override {
    auto opened = HookedFileSystem::OpenWrite(path, mode);
    if (!opened) return opened.status();
    return std::unique_ptr<rt::FileWriter>(std::make_unique<Writer>(std::move(opened).value()));
  }

 private:
  class Writer : public rt::FileWriter {
   public:
    explicit Writer(std::unique_ptr<rt::FileWriter> inner) : inner_(std::move(inner)) {}
    rt::Status Write(std::string_view data) override { return inner_->Write(data); }
    rt::Status Sync() override { return rt::Status::Ok(); }
    rt::Status SyncData() override { return rt::Status::Ok(); }
    rt::Status Reserve(std::uint64_t size) override { return inner_->Reserve(size); }
    rt::Status Truncate(std::uint64_t size) override { return inner_->Truncate(size); }
    rt::Status Close() override { return inner_->Close(); }
    std::uint64_t Position() const override { return inner_->Position(); }

   private:
    std::unique_ptr<rt::FileWriter> inner_;
  };
};

// Watches the package downloads of a check: the time from the first package body opened to the
// folder flush after the last package moved into place, the span of the download task's device
// work that the floor measures. Passes everything to the file system current when it was made
// and installs itself while it lives.
class PackageTimeline : public test::ForwardingFileSystem {
 public:
  using Clock = std::chrono::steady_clock;

  PackageTimeline() { rt::FileSystem::SetCurrent(this); }
  ~PackageTimeline() override { rt::FileSystem::SetCurrent(nullptr); }

  rt::Result<std::unique_ptr<rt::FileWriter>> OpenWrite(const std::filesystem::path& p,
                                                        rt::WriteMode mode) override {
    if (IsPackage(p.stem())) {
      std::lock_guard lock(mutex_);
      if (!first_) first_ = Clock::now();
    }
    return inner_.OpenWrite(p, mode);
  }
  rt::Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    movedPackage_ = IsPackage(to);
    return inner_.Rename(from, to);
  }
  rt::Status SyncFolder(const std::filesystem::path& p) override {
    rt::Status synced = inner_.SyncFolder(p);
    if (movedPackage_) {
      movedPackage_ = false;
      std::lock_guard lock(mutex_);
      last_ = Clock::now();
    }
    return synced;
  }

  // Seconds of the package downloads; 0 when none ran.
  double Seconds() {
    std::lock_guard lock(mutex_);
    return first_ && last_ ? std::chrono::duration<double>(*last_ - *first_).count() : 0.0;
  }

 private:
  static bool IsPackage(const std::filesystem::path& p) { return p.extension() == ".x"; }

  // The download that renamed a package flushes its folder next, on the same thread.
  static thread_local bool movedPackage_;
  std::mutex mutex_;
  std::optional<Clock::time_point> first_;
  std::optional<Clock::time_point> last_;
};
thread_local bool PackageTimeline::movedPackage_ = false;

// Seconds of a check and of its package downloads; the check's are negative when it did not
// succeed.
struct CheckTimes {
  double check = -1.0;
  double downloads = 0.0;
};

// One whole check, timed from its start to its result.
CheckTimes RunCheck(Fixture& fixture, std::chrono::milliseconds frame) {
  PackageTimeline timeline;
  std::optional<bool> result;
  std::chrono::steady_clock::time_point ended;
  auto check = std::make_shared<Quillory::DynamicUpdateProcessorAsync>(
      fixture.service->VersionUrl(), *test::EngineEnvironment::engine,
      [&](bool success) {
        ended = std::chrono::steady_clock::now();
        result = success;
      },
      [](float, const std::string&) {});
  const auto start = std::chrono::steady_clock::now();
  check->Start();
  const auto deadline = start + std::chrono::minutes(5);
  while (std::chrono::steady_clock::now() < deadline) {
    test::EngineEnvironment::player->Step(1.0f / 60.0f);
    if (result) break;
    std::this_thread::sleep_for(frame.count() > 0 ? frame : std::chrono::milliseconds(1));
  }
  if (!result.value_or(false)) return {};
  return {std::chrono::duration<double>(ended - start).count(), timeline.Seconds()};
}

void BM_FullUpdateVersusFloorAndCurl(benchmark::State& state) {
  static Fixture fixture;
  const std::chrono::milliseconds frame(state.range(0));
  const bool flush_pieces = state.range(1) != 0;
  double hostSeconds = 0.0;
  double downloadSeconds = 0.0;
  double floorSeconds = 0.0;
  double curlSeconds = 0.0;
  for (auto _ : state) {
    CheckTimes times;
    const auto runCheck = [&] {
      std::filesystem::remove_all(test::EngineEnvironment::DataFolder());
      bench::SettleFileSystem();
      std::unique_ptr<NoSyncFileSystem> noSync;
      if (!flush_pieces) noSync = std::make_unique<NoSyncFileSystem>();
      times = RunCheck(fixture, frame);
      return times.check;
    };
    const bench::RunAndFloor measured =
        flush_pieces ? bench::MeasureBetweenFloors(fixture.FloorWork(), runCheck)
                     : bench::RunAndFloor{runCheck(), 0.0};
    if (measured.run < 0) {
      return bench::Fail(state, "the update did not succeed");
    }
    std::string error;
    const double curl = fixture.curl->Run(error);
    if (curl < 0) {
      return bench::Fail(state, error);
    }
    hostSeconds += measured.run;
    downloadSeconds += times.downloads;
    floorSeconds += measured.floor;
    curlSeconds += curl;
    state.SetIterationTime(measured.run);
  }
  state.counters["host_s"] = benchmark::Counter(hostSeconds, benchmark::Counter::kAvgIterations);
  state.counters["downloads_s"] =
      benchmark::Counter(downloadSeconds, benchmark::Counter::kAvgIterations);
  state.counters["curl_s"] = benchmark::Counter(curlSeconds, benchmark::Counter::kAvgIterations);
  state.counters["vs_curl"] = curlSeconds / hostSeconds;
  if (flush_pieces) {
    state.counters["floor_s"] =
        benchmark::Counter(floorSeconds, benchmark::Counter::kAvgIterations);
    state.counters["of_floor"] = floorSeconds / hostSeconds;
    state.counters["downloads_of_floor"] = floorSeconds / downloadSeconds;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles * kFileBytes);
}

BENCHMARK(BM_FullUpdateVersusFloorAndCurl)
    ->ArgNames({"frame_ms", "flush"})
    ->Args({0, 1})
    ->Args({16, 1})
    ->Args({0, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

CHECKED_BENCHMARK_MAIN()
