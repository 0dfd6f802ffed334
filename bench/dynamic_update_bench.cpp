// A full content update of 500 changed package files (200 MB in all) from the loopback content
// service: wall time from the version check to the version write. Side by side, the curl
// command-line tool fetches the same files with 6 transfers in parallel and md5sum checks them.
// The reported time is the host's; the counters give both and their ratio. The first argument
// is the frame pacing: frames back to back (0) or 60 a second (16), since the downloads are
// topped up once per frame. The second turns off the flush of every received piece through to
// the storage device (0), to show what that flush costs; the host always flushes (1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "../tests/app/update_fixture.h"
#include "app/content_service.h"
#include "runtime/core/debug_log.h"

namespace {

constexpr int kFiles = 500;
constexpr std::size_t kFileBytes = 200'000'000 / kFiles;

struct Fixture {
  test::UpdateEnvironment environment;
  test::TempDir serve;
  test::TempDir curlOut;
  test::PublishedUpdate update;
  std::unique_ptr<Quillory::ContentService> service;
  std::string curlList;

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

    curlList = (curlOut.path() / "list.txt").string();
    std::ofstream list(curlList);
    for (const auto& [package, hash] : update.hashes) {
      const std::string name = test::Hashed(package, hash);
      list << "url = \"" << service->Url("/Android_7.1.12/" + name) << "\"\noutput = \""
           << (curlOut.path() / name).string() << "\"\n";
    }
  }
};

// Flushes nothing through to the storage device.
class NoSyncFileSystem : public test::HookedFileSystem {
 public:
  rt::Status Before(const char*, const std::filesystem::path&) override { return rt::Status::Ok(); }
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
    rt::Status Close() override { return inner_->Close(); }
    std::uint64_t Position() const override { return inner_->Position(); }

   private:
    std::unique_ptr<rt::FileWriter> inner_;
  };
};

// One whole check; false when it did not succeed.
bool RunCheck(Fixture& fixture, std::chrono::milliseconds frame) {
  std::filesystem::remove_all(test::EngineEnvironment::DataFolder());
  std::optional<bool> result;
  auto check = std::make_shared<Quillory::DynamicUpdateProcessorAsync>(
      fixture.service->VersionUrl(), *test::EngineEnvironment::engine,
      [&](bool success) { result = success; }, [](float, const std::string&) {});
  check->Start();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (!result && std::chrono::steady_clock::now() < deadline) {
    test::EngineEnvironment::player->Step(1.0f / 60.0f);
    std::this_thread::sleep_for(frame.count() > 0 ? frame : std::chrono::milliseconds(1));
  }
  return result.value_or(false);
}

void BM_FullUpdateVersusCurl(benchmark::State& state) {
  static Fixture fixture;
  const std::chrono::milliseconds frame(state.range(0));
  std::unique_ptr<NoSyncFileSystem> noSync;
  if (state.range(1) == 0) noSync = std::make_unique<NoSyncFileSystem>();
  const std::string curl =
      "curl --silent --no-progress-meter --fail --parallel --parallel-max 6 --config " +
      fixture.curlList + " > /dev/null 2>&1 && md5sum " +
      (fixture.curlOut.path() / "*.x").string() + " > /dev/null";
  double hostSeconds = 0.0;
  double curlSeconds = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!RunCheck(fixture, frame)) {
      state.SkipWithError("the update did not succeed");
      return;
    }
    const auto t1 = std::chrono::steady_clock::now();
    if (std::system(curl.c_str()) != 0) {
      state.SkipWithError("curl failed");
      return;
    }
    const auto t2 = std::chrono::steady_clock::now();
    const double host = std::chrono::duration<double>(t1 - t0).count();
    hostSeconds += host;
    curlSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(host);
  }
  state.counters["host_s"] = benchmark::Counter(hostSeconds, benchmark::Counter::kAvgIterations);
  state.counters["curl_s"] = benchmark::Counter(curlSeconds, benchmark::Counter::kAvgIterations);
  state.counters["host_over_curl"] = hostSeconds / curlSeconds;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles * kFileBytes);
}

BENCHMARK(BM_FullUpdateVersusCurl)
    ->Args({0, 1})
    ->Args({16, 1})
    ->Args({0, 0})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
