#pragma once

#include <filesystem>
#include <memory>

#include "../resources/engine_fixture.h"
#include "app/composition.h"
#include "engine/engine_system.h"
#include "resources/dev_resource_manager.h"
#include "runtime/core/scene_object.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"

namespace test {

// Develop mode as start-up sets it up: the engine makes its managers, then a develop-mode
// resource manager takes the package-backed one's place. The working folder is the project
// folder, whose "Assets/WendMoor" holds packages built by the content packer under their plain
// names; the application's built-in resources hold the assets.
class DevelopEnvironment : public EngineEnvironment {
 public:
  void SetUp() override {
    Quillory::InstallManagerFactory();
    folders = std::make_unique<TempDir>();
    rt::AppPaths::SetCurrent({folders->path() / "app", folders->path() / "data"});
    player = std::make_unique<rt::Player>();
    host = rt::SceneObject::Create("launcher")->AddComponent<Host>();
    engine = std::make_shared<Tessary::EngineSystem>();
    engine->Init(host, true, nullptr);
    auto manager = std::make_shared<Tessary::DevResourceManager>();
    manager->Init(*engine);
    engine->SetResourceManager(manager);
    engine->SetRelativePath(std::string("WendMoor"));
    engine->SetRelativeAssetPath(Tessary::EngineSystem::kRelativeAssetPath);

    previous_folder_ = std::filesystem::current_path();
    const std::filesystem::path project = folders->path() / "project";
    std::filesystem::create_directories(project);
    std::filesystem::current_path(project);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_folder_);
    EngineEnvironment::TearDown();
  }

 private:
  std::filesystem::path previous_folder_;
};

}  // namespace test
