// Downloading 200 files of 256 KiB from the loopback content service with HttpDownloadFilesTask
// (6 in flight, MD5 checked, each 4096-byte piece flushed to the device). Each repetition also
// measures, on the same file system, the device's floor for that work (the same pieces with the
// same flushes by 6 threads, no network) and the peer: the curl command-line tool fetching the
// same URLs 6 at a time, then md5sum. The time reported is the task's; the counters give all
// three and the ratios floor/task ("of_floor", 1 is the floor) and curl/task ("vs_curl", above 1
// is faster than curl). The task's files and curl's digests are checked: a wrong byte fails
// the run (and the program's exit status).
//
// flush:0 is a diagnostic: it drops every flush, of the files and of their folder, to show what
// the network and the task cost without the device. The frame loop
// is stepped as fast as it goes (paced:0) or at 60 frames a second, as on a device (paced:1).
//
// BM_FlushScheme measures the floor of the two ways to flush each piece: appended, each flush
// a full one, and written into room reserved at once, each flush after the first a data flush.
//
// The disk is shared and its speed drifts, so every repetition measures the floor right before
// and right after the task and takes their mean; the clock stops when the task raises its
// finish. Run with repetitions and compare medians:
//   bench_http_download_bench --benchmark_repetitions=21 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/content_service.h"
#include "checked_main.h"
#include "curl_peer.h"
#include "engine/engine_system.h"
#include "engine/file_util.h"
#include "flush_floor.h"
#include "forwarding_file_system.h"
#include "resources/http_download_files_task.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/io/app_paths.h"
#include "runtime/io/file_system.h"
#include "temp_dir.h"

namespace {

constexpr int kFiles = 200;
constexpr std::size_t kFileSize = 256 * 1024;
constexpr int kInFlight = 6;

class Host : public rt::Behaviour {};

// Passes everything to the real file system but the flushes, of files and of folders.
class NoFlushFileSystem : public test::ForwardingFileSystem {
 public:
  rt::Status SyncFolder(const std::filesystem::path&) override { return rt::Status::Ok(); }
  rt::Result<std::unique_ptr<rt::FileWriter>> OpenWrite(const std::filesystem::path& p,
                                                        rt::WriteMode mode) override {
    auto opened = inner_.OpenWrite(p, mode);
    if (!opened) return opened.status();
    return std::unique_ptr<rt::FileWriter>(new Writer(std::move(opened).value()));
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

struct Fixture {
  test::TempDir dir;
  std::unique_ptr<Quillory::ContentService> service;
  std::vector<std::string> urls;
  std::vector<std::string> md5s;
  std::unique_ptr<bench::CurlPeer> curl;
  std::unique_ptr<rt::Player> player;
  std::shared_ptr<Tessary::EngineSystem> engine;

  Fixture() {
    rt::Debug::SetConsoleEnabled(false);
    rt::AppPaths::SetCurrent({dir.path() / "app", dir.path() / "data"});
    player = std::make_unique<rt::Player>();
    engine = std::make_shared<Tessary::EngineSystem>();
    engine->Init(rt::SceneObject::Create("launcher")->AddComponent<Host>(), false, nullptr);

    const std::filesystem::path served = dir.path() / "served";
    std::filesystem::create_directories(served);
    std::map<std::string, std::string> expected;
    for (int i = 0; i < kFiles; ++i) {
      std::string body(kFileSize, '\0');
      std::uint32_t x = 2463534242u + static_cast<std::uint32_t>(i);
      for (char& c : body) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
      }
      const std::string name = "f" + std::to_string(i) + ".x";
      md5s.push_back(Tessary::FileUtil::StringMD5(body));
      expected[name] = md5s.back();
      if (!rt::FileSystem::Current().WriteFile(served / name, body, false)) {
        throw std::runtime_error("cannot write " + name);
      }
    }
    service = std::make_unique<Quillory::ContentService>();
    service->Serve("/content/", served);
    curl = std::make_unique<bench::CurlPeer>(dir.path() / "curl", std::move(expected));
    for (int i = 0; i < kFiles; ++i) {
      urls.push_back(service->Url("/content/f" + std::to_string(i) + ".x"));
      curl->Add(urls.back(), "f" + std::to_string(i) + ".x");
    }
  }

  std::filesystem::path TaskFile(int i) const {
    return dir.path() / "task" / ("f" + std::to_string(i) + ".x");
  }

  // Seconds for the task to download everything into a fresh folder; negative with `error`
  // set on a failure or a file that is not what was served.
  double RunTask(bool paced, std::string& error) {
    std::filesystem::remove_all(dir.path() / "task");
    bench::SettleFileSystem();
    auto task = std::make_shared<Tessary::HttpDownloadFilesTask>();
    for (int i = 0; i < kFiles; ++i) {
      task->AddFileInfo(urls[i], TaskFile(i).string(), md5s[i], static_cast<int>(kFileSize), "");
    }
    std::optional<std::chrono::steady_clock::time_point> finished;
    task->FinishedEvent.AddListener(
        [&](const auto&) { finished = std::chrono::steady_clock::now(); });
    const auto start = std::chrono::steady_clock::now();
    task->Run();
    auto next_frame = start;
    while (true) {
      player->Step(1.0f / 60.0f);
      if (finished) break;
      if (paced) {
        next_frame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next_frame);
      } else {
        std::this_thread::yield();
      }
    }
    const std::chrono::duration<double> elapsed = *finished - start;
    if (!task->Success()) {
      error = "a download failed";
      return -1.0;
    }
    for (int i = 0; i < kFiles; ++i) {
      if (Tessary::FileUtil::GetMD5(TaskFile(i).string()) != md5s[i]) {
        error = "the task's " + TaskFile(i).string() + " is not the served file";
        return -1.0;
      }
    }
    return elapsed.count();
  }

  bench::FlushWork FloorWork(bench::FlushScheme scheme) const {
    return {dir.path() / "floor", std::vector<std::size_t>(kFiles, kFileSize), 4096, kInFlight,
            scheme};
  }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_FlushScheme(benchmark::State& state) {
  const auto scheme = static_cast<bench::FlushScheme>(state.range(0));
  const bench::FlushWork work = TheFixture().FloorWork(scheme);
  std::uint64_t flushes = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const bench::FlushFloor floor = bench::MeasureFlushFloor(work);
    state.SetIterationTime(floor.seconds);
    seconds += floor.seconds;
    flushes += floor.flushes;
  }
  state.counters["flushes_per_s"] = static_cast<double>(flushes) / seconds;
}
BENCHMARK(BM_FlushScheme)
    ->ArgName("reserved")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_DownloadFilesVersusFloorAndCurl(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  const bool flush_pieces = state.range(0) != 0;
  const bool paced = state.range(1) != 0;
  NoFlushFileSystem noFlush;
  double task_seconds = 0.0;
  double floor_seconds = 0.0;
  double curl_seconds = 0.0;
  for (auto _ : state) {
    std::string error;
    const auto runTask = [&] {
      if (!flush_pieces) rt::FileSystem::SetCurrent(&noFlush);
      const double seconds = fixture.RunTask(paced, error);
      rt::FileSystem::SetCurrent(nullptr);
      return seconds;
    };
    const bench::RunAndFloor measured =
        flush_pieces
            ? bench::MeasureBetweenFloors(fixture.FloorWork(bench::FlushScheme::Reserved), runTask)
            : bench::RunAndFloor{runTask(), 0.0};
    const double task = measured.run;
    if (task < 0) return bench::Fail(state, error);
    const double floor = measured.floor;
    const double curl = fixture.curl->Run(error);
    if (curl < 0) return bench::Fail(state, error);
    state.SetIterationTime(task);
    task_seconds += task;
    floor_seconds += floor;
    curl_seconds += curl;
  }
  state.counters["task_s"] = benchmark::Counter(task_seconds, benchmark::Counter::kAvgIterations);
  state.counters["curl_s"] = benchmark::Counter(curl_seconds, benchmark::Counter::kAvgIterations);
  state.counters["vs_curl"] = curl_seconds / task_seconds;
  if (flush_pieces) {
    state.counters["floor_s"] =
        benchmark::Counter(floor_seconds, benchmark::Counter::kAvgIterations);
    state.counters["of_floor"] = floor_seconds / task_seconds;
  }
}
BENCHMARK(BM_DownloadFilesVersusFloorAndCurl)
    ->ArgNames({"flush", "paced"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

CHECKED_BENCHMARK_MAIN()
