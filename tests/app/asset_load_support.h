#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/composition.h"
#include "engine/engine_config.h"
#include "package_fixture.h"
#include "resources/file_manager.h"
#include "runtime/assets/text_asset.h"
#include "runtime/core/object.h"

namespace test {

// Plays a device: the engine's managers come from the composition root's factory, package
// files carry their content hash, and asset paths start with "Assets/WendMoor".
class DeviceEngineEnvironment : public EngineEnvironment {
 public:
  void SetUp() override {
    Quillory::InstallManagerFactory();
    EngineEnvironment::SetUp();
    Tessary::EngineConfig::PackagesNameWithGUID.SetValue(true);
    engine->SetRelativeAssetPath(Tessary::EngineSystem::kRelativeAssetPath);
  }
};

// Content shipped with the app as start-up finds it: files put here are packed into the
// streaming-assets folder under their hash-bearing names, and the engine's file manager loads
// their index.
class ShippedContent {
 public:
  // A source file, by its path under the content root.
  void Put(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = source_.path() / path;
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(rt::FileSystem::Current().WriteFile(file, bytes, false).ok()) << path;
  }
  void PackAndLoadIndex() {
    Quillory::PackOptions options;
    options.source = source_.path();
    options.output = EngineEnvironment::StreamingFolder();
    options.hashInFileNames = true;
    const auto packed = Quillory::ContentPacker::Pack(options);
    ASSERT_TRUE(packed.ok()) << packed.error();
    bool loaded = false;
    EngineEnvironment::engine->FileManager()->LoadFileIndices([&](const auto&) { loaded = true; });
    ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return loaded; }));
  }

 private:
  TempDir source_;
};

// Steps frames of 1/4 s (under the frame-time cap) until `seconds` of scaled time have passed.
inline void StepSeconds(float seconds) {
  constexpr float kFrame = 0.25f;
  for (float passed = 0.0f; passed < seconds; passed += kFrame) {
    EngineEnvironment::player->Step(kFrame);
  }
}

// The text of a text asset; "<none>" for anything else or nothing.
inline std::string TextOf(const rt::Ref<rt::Object>& asset) {
  const auto* text = dynamic_cast<const rt::TextAsset*>(asset.get());
  return text ? text->text() : "<none>";
}

}  // namespace test
