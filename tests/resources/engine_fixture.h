#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/engine_system.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"

namespace test {

// One player and one registered engine for a whole test program (an engine registers once per
// process), over temporary application and persistent folders, playing relative path "Android".
class EngineEnvironment : public ::testing::Environment {
 public:
  class Host : public rt::Behaviour {};

  explicit EngineEnvironment(bool developMode = false) : developMode_(developMode) {}

  void SetUp() override {
    folders = std::make_unique<TempDir>();
    rt::AppPaths::SetCurrent({folders->path() / "app", folders->path() / "data"});
    player = std::make_unique<rt::Player>();
    host = rt::SceneObject::Create("launcher")->AddComponent<Host>();
    engine = std::make_shared<Tessary::EngineSystem>();
    engine->Init(host, developMode_, nullptr);
    engine->SetRelativePath(std::string("Android"));
  }
  void TearDown() override {
    player.reset();
    folders.reset();
  }

  static std::filesystem::path AppFolder() { return folders->path() / "app"; }
  static std::filesystem::path DataFolder() { return folders->path() / "data" / "Android"; }
  static std::filesystem::path StreamingFolder() {
    return AppFolder() / "StreamingAssets" / "Android";
  }

  // Steps frames of 1/60 s, a millisecond apart so pool work can progress, until done() or
  // ten seconds have passed; true when done.
  static bool StepUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      player->Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  static inline std::unique_ptr<TempDir> folders;
  static inline std::unique_ptr<rt::Player> player;
  static inline rt::Ref<Host> host;
  static inline std::shared_ptr<Tessary::EngineSystem> engine;

 private:
  bool developMode_;
};

}  // namespace test
