// Loading 2,000 assets spread over 100 packages, each needing two of 10 shared packages, through
// AssetLoaderUtil::LoadAssets as the scripts do: the engine made its managers through the
// composition root and the file manager loaded the packer's index. Frames of 1/60 s game time are
// stepped back to back (/0) or each stretched to 1 ms of wall time (/1000), so that the package
// reads on their threads finish within a frame as they would at a real frame rate. Counters:
// frames and wall time until the after-finish callback, the peak resident memory the first load
// added (getrusage maxrss), and as the peer the same assets read synchronously straight from the
// package files (every package opened, every asset taken), with the ratio.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/composition.h"
#include "app/content_packer.h"
#include "engine/engine_config.h"
#include "engine/engine_system.h"
#include "engine/lua_type_lists.h"
#include "resources/asset_loader_util.h"
#include "resources/file_manager.h"
#include "resources/utils.h"
#include "runtime/assets/asset_bundle.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/io/app_paths.h"
#include "runtime/io/file_system.h"
#include "temp_dir.h"

namespace {

constexpr int kPackages = 100;
constexpr int kAssetsPerPackage = 20;
constexpr int kShared = 10;
constexpr int kSharedAssets = 5;

class Host : public rt::Behaviour {};

long MaxRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string Two(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

struct World {
  test::TempDir folders;
  std::unique_ptr<rt::Player> player;
  std::shared_ptr<Tessary::EngineSystem> engine;
  std::filesystem::path streaming;
  std::vector<std::string> names;
  // Every package file under its hash-bearing name, with the asset paths inside it.
  std::vector<std::pair<std::string, std::vector<std::string>>> files;

  World() {
    rt::Debug::SetConsoleEnabled(false);
    rt::AppPaths::SetCurrent({folders.path() / "app", folders.path() / "data"});
    player = std::make_unique<rt::Player>();
    Quillory::InstallManagerFactory();
    engine = std::make_shared<Tessary::EngineSystem>();
    engine->Init(rt::SceneObject::Create("launcher")->AddComponent<Host>(), false, nullptr);
    engine->SetRelativePath(std::string("Android"));
    engine->SetRelativeAssetPath(Tessary::EngineSystem::kRelativeAssetPath);
    Tessary::EngineConfig::PackagesNameWithGUID.SetValue(true);
    streaming = rt::AppPaths::Current().StreamingAssetsFolder() / "Android";
    Pack();
    bool loaded = false;
    engine->FileManager()->LoadFileIndices([&](const auto&) { loaded = true; });
    while (!loaded) player->Step(1.0f / 60.0f);
  }

  void Put(const std::filesystem::path& source, const std::string& path, const std::string& text) {
    const std::filesystem::path file = source / path;
    std::filesystem::create_directories(file.parent_path());
    rt::FileSystem::Current().WriteFile(file, text, false);
  }

  void Pack() {
    const std::filesystem::path source = folders.path() / "source";
    std::string rules = R"({"packages": [)";
    const std::string body(512, 'x');
    for (int s = 0; s < kShared; ++s) {
      rules += R"({"name": "s)" + Two(s) + R"(.x", "folders": ["s)" + Two(s) + R"("]},)";
      for (int a = 0; a < kSharedAssets; ++a) {
        Put(source, "s" + Two(s) + "/a" + Two(a) + ".bytes", body);
      }
    }
    for (int p = 0; p < kPackages; ++p) {
      rules += R"({"name": "p)" + Two(p) + R"(.x", "folders": ["p)" + Two(p) +
               R"("], "dependencies": ["s)" + Two(p % kShared) + R"(.x", "s)" +
               Two((p * 3 + 1) % kShared) + R"(.x"]})" + (p + 1 < kPackages ? "," : "");
      for (int a = 0; a < kAssetsPerPackage; ++a) {
        Put(source, "p" + Two(p) + "/a" + Two(a) + ".bytes", body + std::to_string(p * 100 + a));
      }
    }
    Put(source, "pack.json", rules + "]}");
    // Interleaved: the first asset of every package, then the second, and so on.
    for (int a = 0; a < kAssetsPerPackage; ++a) {
      for (int p = 0; p < kPackages; ++p) names.push_back("p" + Two(p) + "/a" + Two(a) + ".bytes");
    }
    Quillory::PackOptions options;
    options.source = source;
    options.output = streaming;
    options.hashInFileNames = true;
    const auto packed = Quillory::ContentPacker::Pack(options);
    if (!packed.ok()) {
      std::fprintf(stderr, "pack failed: %s\n", packed.error().c_str());
      std::abort();
    }
    for (const auto& record : packed.value().index.FileList()) {
      std::vector<std::string> paths;
      for (std::string_view asset : record->AssetNames()) {
        paths.push_back(std::string(Tessary::EngineSystem::kRelativeAssetPath) + "/" +
                        std::string(asset));
      }
      files.emplace_back((streaming / Quillory::ContentPacker::HashedFileName(
                                          record->FileName(), record->ContentHash()))
                             .string(),
                         std::move(paths));
    }
  }

  // Drops the cached assets and lets the load units give their packages back.
  void Settle() {
    Tessary::AssetLoaderUtil::DestroyAllAssets();
    for (int frame = 0; frame < 44; ++frame) player->Step(0.25f);
    Tessary::Utils::MemoryGC();
  }
};

// One load of every name through the facade, frames stepped back to back or, with a frame
// budget, each frame stretched to that many microseconds of wall time; the frames it took.
long LoadAll(World& world, std::chrono::microseconds budget, std::size_t& loaded) {
  bool done = false;
  Tessary::AssetLoaderUtil::LoadAssets(
      world.names,
      [&](const auto& sender) {
        loaded = std::dynamic_pointer_cast<Tessary::LuaType::StringList>(sender)->size();
      },
      [&](const auto&) { done = true; }, nullptr);
  long frames = 0;
  while (!done) {
    const auto frame_end = std::chrono::steady_clock::now() + budget;
    world.player->Step(1.0f / 60.0f);
    ++frames;
    if (budget.count() > 0) std::this_thread::sleep_until(frame_end);
  }
  return frames;
}

// The peer: every package opened and every asset taken synchronously, then all unloaded.
double LoadDirectly(World& world) {
  const auto t0 = std::chrono::steady_clock::now();
  std::size_t direct = 0;
  std::vector<rt::Ref<rt::AssetBundle>> bundles;
  for (const auto& [file, paths] : world.files) {
    bundles.push_back(rt::AssetBundle::LoadFromFile(file));
    for (const std::string& path : paths) direct += bundles.back()->LoadAsset(path) ? 1 : 0;
  }
  const auto t1 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(direct);
  for (const auto& bundle : bundles) bundle->Unload(true);
  Tessary::Utils::MemoryGC();
  return std::chrono::duration<double>(t1 - t0).count();
}

World& TheWorld() {
  static World world;
  return world;
}

// range(0): the frame budget in microseconds (0: frames back to back).
void BM_LoadAssetsThroughTheFacade(benchmark::State& state) {
  World& world = TheWorld();
  const std::chrono::microseconds budget(state.range(0));
  const long rss_before = MaxRssKb();
  long rss_delta = -1;
  double task_seconds = 0.0;
  double direct_seconds = 0.0;
  long frames = 0;
  std::size_t loaded = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frames += LoadAll(world, budget, loaded);
    const auto t1 = std::chrono::steady_clock::now();
    task_seconds += std::chrono::duration<double>(t1 - t0).count();
    if (rss_delta < 0) rss_delta = MaxRssKb() - rss_before;
    state.PauseTiming();
    world.Settle();
    direct_seconds += LoadDirectly(world);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["assets"] = static_cast<double>(loaded);
  state.counters["frames"] = static_cast<double>(frames) / n;
  state.counters["task_ms"] = task_seconds / n * 1e3;
  state.counters["direct_ms"] = direct_seconds / n * 1e3;
  state.counters["task_per_direct"] = task_seconds / direct_seconds;
  state.counters["peak_rss_delta_kb"] = static_cast<double>(rss_delta);
}
BENCHMARK(BM_LoadAssetsThroughTheFacade)
    ->Arg(0)
    ->Arg(1000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
