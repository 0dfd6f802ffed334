// The picture cache fetching 100 distinct pictures from a loopback server, each requested by 5
// waiters at once: time until the last waiter is called, and the HTTP requests made, against
// the curl command-line tool fetching the same 100 files with --parallel (at most 6 at a time,
// as the test server serves a few connections at once) in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/face_book_avatar_helper.h"
#include "runtime/assets/texture2d.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"
#include "test_http_server.h"

namespace {

constexpr int kPictures = 100;
constexpr int kWaiters = 5;
// Pictures are 64 x 64, which is 16,384 bytes of RGBA before PNG encoding.
constexpr int kSide = 64;

// Members are destroyed in reverse order, so the player goes first, then the server, and the
// temporary directory they work with goes last.
struct Fixture {
  test::TempDir dir;
  test::TestHttpServer server;
  std::vector<std::string> urls;
  std::filesystem::path curl_config;
  std::unique_ptr<rt::Player> player;

  Fixture() {
    rt::Debug::SetConsoleEnabled(false);
    // Set before the player is created, and pointing into the temporary directory, so RunCache can
    // delete the data folder without touching real user data.
    rt::AppPaths::SetCurrent({dir.path() / "app", dir.path() / "data"});
    player = std::make_unique<rt::Player>();
    std::ofstream config(curl_config = dir.path() / "curl.config");
    for (int i = 0; i < kPictures; ++i) {
      rt::Texture2D picture(kSide, kSide);
      // The index is part of the seed, so each picture gets different noise. The xorshift steps
      // below need a non-zero state, which these seeds satisfy: they end at 2463534341, still
      // below 2^32.
      std::uint32_t x = 2463534242u + static_cast<std::uint32_t>(i);
      std::vector<rt::Color32> pixels(kSide * kSide);
      for (rt::Color32& pixel : pixels) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        pixel = rt::Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8),
                            static_cast<std::uint8_t>(x >> 16), 255);
      }
      picture.SetPixels32(std::move(pixels));
      const std::string path = "/avatars/p" + std::to_string(i) + ".png";
      server.SetReply(path, {.body = picture.EncodeToPNG(), .content_type = "image/png"});
      urls.push_back(server.Url(path));
      // The output names are relative, so the files land wherever RunCurl changes directory to.
      config << "url = \"" << urls.back() << "\"\noutput = \"p" << i << ".png\"\n";
    }
  }

  // Seconds until every waiter of every picture was called; negative when one got no picture.
  double RunCache() {
    // State and data folder are cleared before the clock starts, so pictures from an earlier
    // iteration cannot shorten this one.
    FaceBookAvatarHelper::ResetState();
    std::filesystem::remove_all(dir.path() / "data");
    int called = 0;
    int empty = 0;
    const auto start = std::chrono::steady_clock::now();
    // All 500 requests are issued before the first Step; the five for one picture are 100 calls
    // apart.
    for (int waiter = 0; waiter < kWaiters; ++waiter) {
      for (const std::string& url : urls) {
        FaceBookAvatarHelper::DownLoadCommonPicture(
            url, PictureCallback{[&](const rt::Ref<rt::Texture2D>& texture) {
                                   ++called;
                                   empty += texture ? 0 : 1;
                                 },
                                 nullptr,
                                 {}});
      }
    }
    while (called < kPictures * kWaiters) {
      player->Step(1.0f / 60.0f);
      // Yields instead of sleeping for a frame, so the measured time is not rounded up to 1/60 s
      // steps.
      std::this_thread::yield();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return empty == 0 ? elapsed.count() : -1.0;
  }

  // Seconds for curl to fetch every picture; negative on a failure.
  double RunCurl() {
    const std::filesystem::path out = dir.path() / "curl";
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    // With -f an HTTP error makes curl exit non-zero instead of saving the error page, and RunCurl
    // then returns -1.
    const std::string command = "cd '" + out.string() + "' && curl -s -f --parallel --parallel-max 6 --config '" +
                                curl_config.string() + "' > curl.log 2>&1";
    // The measured time includes starting the shell and the curl process.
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

void BM_PicturesVersusCurl(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  double cache_seconds = 0.0;
  double curl_seconds = 0.0;
  std::size_t requests = 0;
  for (auto _ : state) {
    const std::size_t before = fixture.server.requests().size();
    const double cache = fixture.RunCache();
    // The difference is taken around RunCache alone, which keeps curl's own requests out. A result
    // of 100 means one fetch per picture; 500 would mean one per waiter.
    requests += fixture.server.requests().size() - before;
    const double curl = fixture.RunCurl();
    if (cache < 0 || curl < 0) {
      state.SkipWithError(cache < 0 ? "a waiter got no picture" : "curl failed");
      return;
    }
    // Only the cache's time is reported as the iteration time; this takes effect through
    // UseManualTime at the registration.
    state.SetIterationTime(cache);
    cache_seconds += cache;
    curl_seconds += curl;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["http_requests"] = static_cast<double>(requests) / iterations;
  state.counters["curl_ms"] = curl_seconds * 1000.0 / iterations;
  // Above 1 the cache is faster: 0.2 s for curl against 0.1 s for the cache gives 2.
  state.counters["cache_vs_curl"] = curl_seconds / cache_seconds;
}

BENCHMARK(BM_PicturesVersusCurl)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
