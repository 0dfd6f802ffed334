// Downloading 200 files of 256 KiB from a loopback server with HttpDownloadFilesTask (6 in
// flight, MD5 checked, each 4096-byte piece flushed to the device), against the curl
// command-line tool fetching the same URLs with --parallel --parallel-max 6 followed by md5sum
// on the results. Both run in each iteration; the reported time is the task's, the counters give
// both throughputs and their ratio.
//
// flush:0 keeps the task's last flush of each file but drops the flush after every piece (the
// file system passes a flush through only when something other than a write came before it), to
// show what the per-piece flush costs. The frame loop is stepped as fast as it goes (paced:0) or
// at 60 frames a second, as on a device (paced:1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_system.h"
#include "engine/file_util.h"
#include "forwarding_file_system.h"
#include "resources/http_download_files_task.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/io/app_paths.h"
#include "runtime/io/file_system.h"
#include "temp_dir.h"
#include "test_http_server.h"

namespace {

constexpr int kFiles = 200;
constexpr std::size_t kFileSize = 256 * 1024;
constexpr double kMiB = 1024.0 * 1024.0;

class Host : public rt::Behaviour {};

// Passes everything to the real file system, except a flush that directly follows a write.
class PieceFlushSkippingFileSystem : public test::ForwardingFileSystem {
 public:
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
    rt::Status Write(std::string_view data) override {
      after_write_ = true;
      return inner_->Write(data);
    }
    rt::Status Sync() override {
      if (after_write_) {
        after_write_ = false;
        return rt::Status::Ok();
      }
      return inner_->Sync();
    }
    rt::Status Close() override { return inner_->Close(); }
    std::uint64_t Position() const override { return inner_->Position(); }

   private:
    std::unique_ptr<rt::FileWriter> inner_;
    bool after_write_ = false;
  };
};

struct Fixture {
  test::TempDir dir;
  test::TestHttpServer server;
  std::vector<std::string> urls;
  std::vector<std::string> md5s;
  std::filesystem::path curl_config;
  std::unique_ptr<rt::Player> player;
  std::shared_ptr<Tessary::EngineSystem> engine;

  Fixture() {
    rt::Debug::SetConsoleEnabled(false);
    rt::AppPaths::SetCurrent({dir.path() / "app", dir.path() / "data"});
    player = std::make_unique<rt::Player>();
    engine = std::make_shared<Tessary::EngineSystem>();
    engine->Init(rt::SceneObject::Create("launcher")->AddComponent<Host>(), false, nullptr);

    std::ofstream config(curl_config = dir.path() / "curl.config");
    for (int i = 0; i < kFiles; ++i) {
      std::string body(kFileSize, '\0');
      std::uint32_t x = 2463534242u + static_cast<std::uint32_t>(i);
      for (char& c : body) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
      }
      const std::string path = "/content/f" + std::to_string(i) + ".x";
      md5s.push_back(Tessary::FileUtil::StringMD5(body));
      server.SetReply(path, {.body = std::move(body)});
      urls.push_back(server.Url(path));
      config << "url = \"" << urls.back() << "\"\noutput = \"f" << i << ".x\"\n";
    }
  }

  // Seconds for the task to download everything into a fresh folder; negative on a failure.
  double RunTask(bool paced) {
    const std::filesystem::path out = dir.path() / "task";
    std::filesystem::remove_all(out);
    auto task = std::make_shared<Tessary::HttpDownloadFilesTask>();
    for (int i = 0; i < kFiles; ++i) {
      task->AddFileInfo(urls[i], (out / ("f" + std::to_string(i) + ".x")).string(), md5s[i],
                        static_cast<int>(kFileSize), "");
    }
    bool finished = false;
    task->FinishedEvent.AddListener([&](const auto&) { finished = true; });
    const auto start = std::chrono::steady_clock::now();
    task->Run();
    auto next_frame = start;
    while (!finished) {
      player->Step(1.0f / 60.0f);
      if (paced) {
        next_frame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next_frame);
      } else {
        std::this_thread::yield();
      }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return task->Success() ? elapsed.count() : -1.0;
  }

  // Seconds for curl to fetch everything and md5sum to digest it; negative on a failure.
  double RunCurl() {
    const std::filesystem::path out = dir.path() / "curl";
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    const std::string command = "cd '" + out.string() +
                                "' && curl -s -f --parallel --parallel-max 6 --config '" +
                                curl_config.string() + "' > curl.log 2>&1 && md5sum *.x > md5.txt";
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(command.c_str());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return rc == 0 ? elapsed.count() : -1.0;
  }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_DownloadFilesVersusCurl(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  const bool flush_pieces = state.range(0) != 0;
  const bool paced = state.range(1) != 0;
  PieceFlushSkippingFileSystem skipping;
  if (!flush_pieces) rt::FileSystem::SetCurrent(&skipping);
  double task_seconds = 0.0;
  double curl_seconds = 0.0;
  for (auto _ : state) {
    const double task = fixture.RunTask(paced);
    const double curl = fixture.RunCurl();
    if (task < 0 || curl < 0) {
      rt::FileSystem::SetCurrent(nullptr);
      state.SkipWithError(task < 0 ? "a download failed" : "curl or md5sum failed");
      return;
    }
    state.SetIterationTime(task);
    task_seconds += task;
    curl_seconds += curl;
  }
  rt::FileSystem::SetCurrent(nullptr);
  const double megabytes =
      static_cast<double>(kFiles * kFileSize) / kMiB * static_cast<double>(state.iterations());
  state.counters["task_MiBps"] = megabytes / task_seconds;
  state.counters["curl_MiBps"] = megabytes / curl_seconds;
  state.counters["task_vs_curl"] = curl_seconds / task_seconds;
}

BENCHMARK(BM_DownloadFilesVersusCurl)
    ->ArgNames({"flush", "paced"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
