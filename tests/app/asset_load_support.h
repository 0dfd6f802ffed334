#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/composition.h"
#include "engine/engine_config.h"
#include "package_fixture.h"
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
