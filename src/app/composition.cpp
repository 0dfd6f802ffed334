#include "app/composition.h"

#include <memory>

#include "engine/engine_system.h"
#include "engine/manager_factory.h"
#include "resources/file_manager.h"
#include "resources/resource_manager.h"

namespace Quillory {
namespace {

class EngineManagerFactory final : public Tessary::ManagerFactory {
 public:
  std::shared_ptr<Tessary::BaseResourceManager> CreateResourceManager(
      Tessary::EngineSystem& engine) override {
    auto manager = std::make_shared<Tessary::ResourceManager>();
    manager->Init(engine);
    return manager;
  }

  std::shared_ptr<Tessary::FileManager> CreateFileManager(Tessary::EngineSystem& engine) override {
    auto manager = std::make_shared<Tessary::FileManager>();
    manager->Init(engine);
    // The engine outlives its managers.
    manager->SetIndicesHandOver(
        [&engine](const std::shared_ptr<Tessary::ResBundleIndices>& indices) {
          if (const auto& resources = engine.ResourceManager()) resources->SetResIndices(indices);
        });
    return manager;
  }
};

}  // namespace

void InstallManagerFactory() {
  Tessary::ManagerFactory::SetCurrent(std::make_shared<EngineManagerFactory>());
}

}  // namespace Quillory
