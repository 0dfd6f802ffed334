// The text tables in the composed host on a device: read from the text package "local.x" of
// the user's language, and reset when the shell starts the scripts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_application.h"
#include "asset_load_support.h"
#include "engine/engine_system.h"
#include "localization_host.h"
#include "package_fixture.h"
#include "resources/base_resource_manager.h"

namespace {

using test::EngineEnvironment;

const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::DeviceEngineEnvironment);

class LocalizationPackageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    content = new test::PackedContent("texts");
    content->Put("pack.json",
                 R"({"packages": [{"name": "local.x", "folders": ["localization"]}]})");
    content->Put("localization/en/ui/demo.bytes", test::kEnglishTable);
    content->Put("localization/zh/ui/demo.bytes", test::kChineseTable);
    content->Pack(true);
    const auto& manager = EngineEnvironment::engine->ResourceManager();
    manager->SetResIndices(content->indices);
    bool loaded = false;
    manager->LoadSingleBundle(
        "local.x", [&loaded](const auto&) { loaded = true; }, nullptr, true);
    ASSERT_TRUE(EngineEnvironment::StepUntil([&loaded] { return loaded; }));
  }

  static inline test::PackedContent* content = nullptr;
};

TEST_F(LocalizationPackageTest, EnglishThenChineseFromTheTextPackage) {
  test::ExpectEnglishThenChinese();
}

TEST_F(LocalizationPackageTest, StartingTheShellResetsTheTable) {
  LogicContext::Instance().SetLanguage("en");
  const auto table = Quillory::Localization::Instance();
  table->ReloadWithLang();
  table->LoadFile("ui/demo");
  ASSERT_EQ(table->GetText("title"), "Harbour town");
  Quillory::MainApplication::Instance().Init();
  Quillory::MainApplication::Instance().Start();
  EXPECT_EQ(table->GetText("title"), "title");
  EXPECT_EQ(Quillory::Localization::Instance(), table);
}

}  // namespace
