// A content update whose index holds 1,000,000 records (every one a record of the shipped
// content, so nothing is selected and nothing more is downloaded), from the loopback content
// service, with frames stepped back to back: the longest frame while the check runs, and the
// whole check. The frames must keep coming while the index is worked through.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "../tests/app/update_fixture.h"
#include "app/content_service.h"
#include "resources/dynamic_update_processor_async.h"
#include "runtime/core/debug_log.h"
#include "runtime/net/web_settings.h"

namespace {

constexpr int kRecords = 1'000'000;

// Members are destroyed in reverse order, so the service goes before the folder it serves from.
struct Fixture {
  test::UpdateEnvironment environment;
  test::TempDir serve;
  std::unique_ptr<Quillory::ContentService> service;

  Fixture() {
    rt::Debug::SetConsoleEnabled(false);
    environment.SetUp();
    // Two small files packed as version 7.1.0 into the streaming folder are the shipped content;
    // their records are the source of the big index.
    const Quillory::PackResult shipped =
        test::PackTree({{"bin/main.bytes", "print('shipped')"}, {"art/a.bytes", "art"}},
                       test::EngineEnvironment::StreamingFolder(), "7.1.0");
    std::string index;
    const auto& records = shipped.index.FileList();
    for (int i = 0; i < kRecords; ++i) {
      index += records[static_cast<std::size_t>(i) % records.size()]->ToCsv();
      index += '\n';
    }
    // Written under a plain name first, because the final name contains the MD5 of the finished
    // file.
    const std::filesystem::path file = serve.path() / "index.bytes";
    (void)rt::FileSystem::Current().WriteFile(file, index, false);
    const std::string md5 = test::Md5Lower(file);
    std::filesystem::rename(file, serve.path() / ("Android_7.1.30_" + md5 + ".bytes"));
    // Both the web body limit and the processor's own index limit are raised to 256 MiB, which
    // leaves about 268 bytes for each of the million lines.
    rt::WebSettings::SetMaxBodyBytes(std::uint64_t{256} << 20);
    Quillory::DynamicUpdateProcessorAsync::SetLimits({.updateIndex = std::uint64_t{256} << 20});
    service = std::make_unique<Quillory::ContentService>();
    service->Serve("/", serve.path());
    // The values carry their own double quotes. The version and MD5 repeat those in the served
    // file's name, so they must change together.
    Quillory::ContentService::VersionRow row;
    row.host = "\"" + service->Url("") + "\"";
    row.md5 = "\"" + md5 + "\"";
    row.version = "\"7.1.30\"";
    service->SetDefaultRow(row);
  }
};

void BM_MillionRecordIndexFrames(benchmark::State& state) {
  // Built on the first call and kept for later repetitions, so the costly index is made once and
  // outside the measured time.
  static Fixture fixture;
  double longestMs = 0.0;
  for (auto _ : state) {
    // Clears what an earlier check may have stored, before the clock starts.
    std::filesystem::remove_all(test::EngineEnvironment::DataFolder());
    // Empty means the check is still running; false means it ended in failure.
    std::optional<bool> result;
    auto check = std::make_shared<Quillory::DynamicUpdateProcessorAsync>(
        fixture.service->VersionUrl(), *test::EngineEnvironment::engine,
        [&](bool success) { result = success; }, [](float, const std::string&) {});
    const auto t0 = std::chrono::steady_clock::now();
    check->Start();
    double longest = 0.0;
    const auto deadline = t0 + std::chrono::minutes(5);
    while (!result && std::chrono::steady_clock::now() < deadline) {
      const auto before = std::chrono::steady_clock::now();
      test::EngineEnvironment::player->Step(1.0f / 60.0f);
      // Only the step itself counts as a frame. The sleep below is left out of it but is part of
      // the whole check's time.
      longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - before)
                                      .count());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A reported failure and a deadline passed without any answer both end here.
    if (!result.value_or(false)) {
      state.SkipWithError("the check did not succeed");
      return;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    // Holds the maximum over the iterations of one run; it starts again at zero for each
    // repetition.
    longestMs = std::max(longestMs, longest);
    state.counters["longest_frame_ms"] = longest;
  }
  state.counters["worst_frame_ms"] = longestMs;
}

BENCHMARK(BM_MillionRecordIndexFrames)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
