// The audio manager's per-frame sweep over 500 playing items (looping effects of 500 clips
// loaded from packed WAV files through the asset facade), one frame step per iteration, reported
// per item. The peer is the same frame with the manager disabled, so that everything but the
// sweep (the frame loop over the 500 playing sources among them) still runs: the difference is
// what the sweep costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/composition.h"
#include "app/content_packer.h"
#include "audio_files.h"
#include "engine/engine_config.h"
#include "engine/engine_system.h"
#include "resources/file_manager.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/io/app_paths.h"
#include "runtime/io/file_system.h"
#include "temp_dir.h"
#include "ui/audio_manager.h"

namespace {

constexpr int kItems = 500;

class Host : public rt::Behaviour {};

struct World {
  test::TempDir folders;
  std::unique_ptr<rt::Player> player;
  std::shared_ptr<Tessary::EngineSystem> engine;
  rt::Ref<AudioManager> manager;
  std::vector<std::string> names;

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

    const test::TempDir source;
    const std::string clip = test::WavFile(800, 8000, 1);
    for (int i = 0; i < kItems; ++i) {
      names.push_back("sound/s" + std::to_string(i) + ".wav");
      const auto file = source.path() / names.back();
      std::filesystem::create_directories(file.parent_path());
      (void)rt::FileSystem::Current().WriteFile(file, clip, false);
    }
    Quillory::PackOptions options;
    options.source = source.path();
    options.output = rt::AppPaths::Current().StreamingAssetsFolder() / "Android";
    options.hashInFileNames = true;
    if (!Quillory::ContentPacker::Pack(options).ok()) throw std::runtime_error("pack failed");
    bool loaded = false;
    engine->FileManager()->LoadFileIndices([&](const auto&) { loaded = true; });
    StepUntil(loaded);

    manager = rt::SceneObject::Create("AudioRoot")->AddComponent<AudioManager>();
    bool clips = false;
    manager->LoadAudioClips(names, [&] { clips = true; });
    StepUntil(clips);
  }

  void StepUntil(const bool& done) {
    for (int frame = 0; !done && frame < 100000; ++frame) player->Step(1.0f / 60.0f);
    if (!done) throw std::runtime_error("not loaded");
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void ReportPerItem(benchmark::State& state) {
  state.counters["per_item"] = benchmark::Counter(
      kItems, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame with the 500 items playing; with the manager disabled its sweep does not run.
void PlayingFrames(benchmark::State& state, bool sweep) {
  World& world = TheWorld();
  for (const std::string& name : world.names) world.manager->PlayEffectAudio(name, false, true);
  world.manager->SetEnabled(sweep);
  for (auto _ : state) world.player->Step(1.0f / 60.0f);
  world.manager->SetEnabled(true);
  if (!world.manager->transform()->Find("s0")->gameObject()->activeSelf()) {
    state.SkipWithError("an item stopped playing");
  }
  for (const std::string& name : world.names) world.manager->StopAudio(name);
  ReportPerItem(state);
}

void BM_AudioSweepPlayingItems(benchmark::State& state) { PlayingFrames(state, true); }
BENCHMARK(BM_AudioSweepPlayingItems);

void BM_AudioFramePlayingItemsWithoutSweep(benchmark::State& state) { PlayingFrames(state, false); }
BENCHMARK(BM_AudioFramePlayingItemsWithoutSweep);

}  // namespace

BENCHMARK_MAIN();
