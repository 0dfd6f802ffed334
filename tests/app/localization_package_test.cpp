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
#include "runtime/assets/prefab.h"
#include "runtime/core/transform.h"
#include "ui/localization_text.h"
#include "ui/type_writer.h"

namespace {

using test::EngineEnvironment;

const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::DeviceEngineEnvironment);

class LocalizationPackageTest : public ::testing::Test {
 protected:
  // Packs and loads once for the suite. The text package goes into the resource manager of the
  // shared engine, where the tests find it already loaded.
  static void SetUpTestSuite() {
    // Kept until the program ends, so that the packed files outlast the tests reading from them.
    content = new test::PackedContent("texts");
    // Puts both languages into the one package, so a language switch needs no further package
    // load.
    content->Put("pack.json",
                 R"({"packages": [{"name": "local.x", "folders": ["localization"]}]})");
    content->Put("localization/en/ui/demo.bytes", test::kEnglishTable);
    content->Put("localization/zh/ui/demo.bytes", test::kChineseTable);
    content->Pack(true);
    const auto& manager = EngineEnvironment::engine->ResourceManager();
    // The indices have to be set before the load, as they describe the packages just packed.
    manager->SetResIndices(content->indices);
    bool loaded = false;
    manager->LoadSingleBundle(
        "local.x", [&loaded](const auto&) { loaded = true; }, nullptr, true);
    // The callback writes to a local variable, so set-up must not return normally before it has
    // run.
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
  // A key without an entry comes back as itself, so "title" here means that the table is empty
  // again.
  EXPECT_EQ(table->GetText("title"), "title");
  // The table is reset in place: pointers to it taken before the start remain good.
  EXPECT_EQ(Quillory::Localization::Instance(), table);
}

TEST_F(LocalizationPackageTest, ContentTemplatesNameTheLocalizingComponentsAndTheWriter) {
  // The template names its components by strings, so the types must be registered before it is
  // read and instantiated.
  Quillory::RegisterHostTypes();
  LogicContext::Instance().SetLanguage("en");
  const auto table = Quillory::Localization::Instance();
  table->ReloadWithLang();
  // Loaded before the panel is made, so that the components find their texts as they come up.
  table->LoadFile("ui/demo");
  const auto prefab = rt::Prefab::FromJson("panel", R"({"components": [
      {"type": "Quillory.LocalizationText", "fields": {"keyString": "title", "fontSize": 20}},
      {"type": "Quillory.AutoLocalizeSceneObjects"},
      {"type": "Quillory.AutoLocalizeUGUIImage", "fields": {"setNativeSize": true}}],
    "children": [{"name": "talk", "components": [
      {"type": "rt.Text"}, {"type": "Quillory.AutoLocalizeUGUIText", "fields": {"key": "hello"}},
      {"type": "Quillory.TypeWriter", "fields": {"maxCharPerFrame": 3}}]}]})");
  ASSERT_TRUE(prefab.ok()) << prefab.error();
  const rt::Ref<rt::SceneObject> panel = prefab.value()->Instantiate();
  ASSERT_TRUE(panel);
  const auto label = panel->GetComponent<Quillory::LocalizationText>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "Harbour town");
  EXPECT_EQ(label->fontSize(), 20);
  const rt::Ref<rt::SceneObject> talk = panel->transform()->Find("talk")->gameObject();
  // Built from the current user name because an earlier test may have changed it: after the
  // language switch test it is "Bo", giving "Hi Bo!".
  EXPECT_EQ(talk->GetComponent<rt::Text>()->text(),
            "Hi " + LogicContext::Instance().UserName() + "!");
  EXPECT_EQ(talk->GetComponent<Quillory::TypeWriter>()->maxCharPerFrame, 3);
  rt::Object::DestroyImmediate(panel);
}

}  // namespace
