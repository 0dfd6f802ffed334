#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "../resources/engine_fixture.h"
#include "resources/dev_resource_manager.h"
#include "resources/i_text_file_cache.h"
#include "ui/localization.h"

namespace test {

// Text-table files by the name the resource manager is asked for.
class MemoryTextFiles : public Tessary::ITextFileCache {
 public:
  std::optional<std::string> LoadFileContent(const std::string& name) override {
    const auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }

  std::map<std::string, std::string> files;
};

// The program's engine with a resource manager whose text cache is `Files()`, and a text table
// reset before each test.
class TextTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    manager = std::make_shared<Tessary::DevResourceManager>();
    manager->Init(*EngineEnvironment::engine);
    EngineEnvironment::engine->SetResourceManager(manager);
  }
  void SetUp() override {
    files = std::make_shared<MemoryTextFiles>();
    manager->AddTextFileCache(files);
    table = Quillory::Localization::Instance();
    table->Init();
  }

  static void Frame(float seconds = 1.0f / 60.0f) { EngineEnvironment::player->Step(seconds); }

  static inline std::shared_ptr<Tessary::DevResourceManager> manager;
  std::shared_ptr<MemoryTextFiles> files;
  std::shared_ptr<Quillory::Localization> table;
};

}  // namespace test
