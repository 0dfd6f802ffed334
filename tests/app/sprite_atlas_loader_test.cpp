/*
 * Checks that atlas requests raised on the sprite atlas manager are answered from asset packages.
 * The fixture packs one package that holds its atlas and one that does not, sets up a resource
 * manager over them and attaches the loader to a scene object, but the loader gets the manager
 * only when a test calls SetDelegate. Tests raise requests with a recording callback and then step
 * frames until the answers arrive. Package reference counts show what the answers keep loaded.
 */
#include "resources/sprite_atlas_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "asset_load_support.h"
#include "resources/resource_manager.h"
#include "runtime/assets/sprite_atlas_manager.h"
#include "runtime/assets/texture2d.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"

namespace {

using Tessary::SpriteAtlasLoader;
using test::EngineEnvironment;
using ::testing::IsEmpty;

// Registered during static initialisation, so it is in place before the tests run. GoogleTest
// takes ownership of the environment, which is why nothing here deletes it.
const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::DeviceEngineEnvironment);

// The atlases a request was answered with, by the tag it asked for.
struct Answers {
  std::vector<std::string> got;  // the answering atlas's name, "<none>" for none

  // The lambda captures this, so an Answers object must stay in place and alive for as long as a
  // request holding its callback can still be answered.
  rt::SpriteAtlasManager::AtlasCallback Callback() {
    return [this](const rt::Ref<rt::SpriteAtlas>& atlas) {
      got.push_back(atlas ? atlas->name() : "<none>");
    };
  }
};

class SpriteAtlasLoaderTest : public ::testing::Test {
 protected:
  // The atlas UI_Main in its own package; the package of "Empty" lacks its atlas.
  void SetUp() override {
    content_.Put("pack.json", R"({"packages": [
        {"name": "prefab/spriteatlas/ui_main.x", "globs": ["prefab/spriteatlas/UI_Main.*"]},
        {"name": "prefab/spriteatlas/empty.x", "globs": ["prefab/spriteatlas/Empty.*"]}]})");
    // The atlas is an 8x4 PNG page stored under the .spriteatlas name, and the .meta beside it
    // cuts the sprites: "a" takes 4x4 pixels from x 0, half of the page.
    rt::Texture2D page(8, 4);
    content_.Put("prefab/spriteatlas/UI_Main.spriteatlas", page.EncodeToPNG());
    content_.Put(
        "prefab/spriteatlas/UI_Main.spriteatlas.meta",
        R"({"sprites": [{"name": "a", "rect": {"x": 0, "y": 0, "width": 4, "height": 4}}]})");
    // Empty.bytes matches the glob Empty.*, so the package exists and can load, yet there is no
    // Empty.spriteatlas in it.
    content_.Put("prefab/spriteatlas/Empty.bytes", "no atlas here");
    content_.Pack(true);
    manager_->Init(*EngineEnvironment::engine);
    manager_->SetResIndices(content_.indices);
    loader_ = rt::SceneObject::Create("__EngineRoot__")->AddComponent<SpriteAtlasLoader>();
  }
  // A loader left alive would go on answering the shared request event in later tests. The check
  // skips a loader that the test destroyed and cleared itself.
  void TearDown() override {
    if (loader_) rt::Object::DestroyImmediate(loader_->gameObject());
  }

  static void Request(const std::string& tag, Answers& answers) {
    rt::SpriteAtlasManager::atlasRequested().Invoke(tag, answers.Callback());
  }
  int AtlasPackageReferences() {
    // CreateProxy takes a reference of its own, hence the minus one: with two answered requests
    // RefCount reads 3 and the result is 2. The count has to be read before the proxy is released.
    const auto proxy = manager_->GetBundleCache()->CreateProxy("prefab/spriteatlas/ui_main.x");
    const int count = proxy->RefCount() - 1;
    manager_->GetBundleCache()->ReleaseProxy(proxy);
    return count;
  }

  test::PackedContent content_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::shared_ptr<Tessary::ResourceManager> manager_ = std::make_shared<Tessary::ResourceManager>();
  rt::Ref<SpriteAtlasLoader> loader_;
};

TEST_F(SpriteAtlasLoaderTest, NamesThePackageInLowerCaseAndTheAtlasInTheTagsCase) {
  EXPECT_EQ(SpriteAtlasLoader::PackageName("UI_Main"), "prefab/spriteatlas/ui_main.x");
  EXPECT_EQ(SpriteAtlasLoader::AtlasPath("UI_Main"),
            "assets/wendmoor/prefab/spriteatlas/UI_Main.spriteatlas");
}

TEST_F(SpriteAtlasLoaderTest, ARequestBeforeTheManagerIsAnsweredOnceItComes) {
  Answers first;
  Answers second;
  Request("UI_Main", first);
  Request("UI_Main", second);
  for (int frame = 0; frame < 3; ++frame) EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_THAT(first.got, IsEmpty()) << "held";
  loader_->SetDelegate(manager_);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return second.got.size() == 1; }));
  EXPECT_EQ(first.got, std::vector<std::string>{"UI_Main"});
  EXPECT_EQ(second.got, std::vector<std::string>{"UI_Main"}) << "every held callback is kept";
  EXPECT_EQ(AtlasPackageReferences(), 2) << "one per answered request";

  // Replayed once only.
  for (int frame = 0; frame < 5; ++frame) EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_EQ(first.got.size(), 1u);
}

TEST_F(SpriteAtlasLoaderTest, TwoRequestsShareOnePackageLoadAndKeepItLoaded) {
  loader_->SetDelegate(manager_);
  rt::LogCapture log;
  Answers first;
  Answers second;
  Request("UI_Main", first);
  Request("UI_Main", second);
  // Both requests were raised before any frame ran, so the second one arrives while the first is
  // still waiting for the package.
  ASSERT_TRUE(EngineEnvironment::StepUntil(
      [&] { return first.got.size() == 1 && second.got.size() == 1; }));
  EXPECT_EQ(first.got.front(), "UI_Main");
  EXPECT_EQ(second.got.front(), "UI_Main");
  EXPECT_THAT(log.Messages(rt::LogType::Warning), IsEmpty()) << "requested once";
  EXPECT_THAT(log.Messages(rt::LogType::Error), IsEmpty());
  test::StepSeconds(11.0f);
  EXPECT_TRUE(manager_->GetBundleCache()->IsLoaded("prefab/spriteatlas/ui_main.x"));
  EXPECT_EQ(AtlasPackageReferences(), 2);
}

TEST_F(SpriteAtlasLoaderTest, UnknownTagsStayUnansweredAndAPackageWithoutItsAtlasGivesNone) {
  loader_->SetDelegate(manager_);
  rt::LogCapture log;
  Answers unknown;
  Answers empty;
  // The two failures differ. No package is indexed for "Nowhere", so an error is logged and its
  // callback is not called; the package of "Empty" loads, and the callback gets a null atlas.
  Request("Nowhere", unknown);
  Request("Empty", empty);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return empty.got.size() == 1; }));
  EXPECT_EQ(empty.got.front(), "<none>");
  for (int frame = 0; frame < 10; ++frame) EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_THAT(unknown.got, IsEmpty());
  EXPECT_TRUE(
      log.Contains(rt::LogType::Error,
                   "LoadBundles: Can not find file in ResIndices prefab/spriteatlas/nowhere.x"));
}

TEST_F(SpriteAtlasLoaderTest, AnswersArriveEvenAfterTheLoaderIsGoneAndItListensNoMore) {
  loader_->SetDelegate(manager_);
  Answers early;
  Request("UI_Main", early);
  // Destroyed before any frame has run, so the answer to the early request is still outstanding.
  rt::Object::DestroyImmediate(loader_->gameObject());
  // Clearing the handle makes TearDown skip the object destroyed above.
  loader_ = {};
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return early.got.size() == 1; }));

  Answers late;
  Request("UI_Main", late);
  for (int frame = 0; frame < 10; ++frame) EngineEnvironment::player->Step(1.0f / 60.0f);
  EXPECT_THAT(late.got, IsEmpty());
}

}  // namespace
