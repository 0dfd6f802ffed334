// The region unlock in the composed host: a region scene file whose floor controller names its
// tiles by id and its animation controller by the path of a packaged asset, loaded additively
// and unlocked by a script.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "../runtime/lua/lua_test_util.h"
#include "app/composition.h"
#include "app/main_application.h"
#include "asset_load_support.h"
#include "engine/scheduler.h"
#include "lua/bindings.h"
#include "resources/asset_loader_util.h"
#include "runtime/anim/animator.h"
#include "runtime/assets/scene_file.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/state.h"
#include "scene/group_effect_ctrl.h"
#include "scene/region_effect.h"

namespace {

using test::EngineEnvironment;

// Registered during static initialisation, so the environment is set up before SetUpTestSuite uses
// its player. GoogleTest owns and deletes the object; the variable exists to make the call happen.
const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::DeviceEngineEnvironment);

// The same path is written out inside kRegion, and it must stay under Prefab, the folder that
// pack.json puts into region.x.
constexpr const char* kControllerPath = "Prefab/Region/tile.controller";

// The trigger "open" leads from any state to the state "open", and its name must match the group's
// trigger in kRegion. The idle clip loops, while the open clip runs 0.5 seconds without looping,
// so that state can finish and the test can wait for what follows.
constexpr const char* kTileController = R"({
  "parameters": [{"name": "open", "type": "Trigger"}],
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "open", "length": 0.5}],
  "layers": [{"name": "Base Layer", "states": [
    {"name": "idle", "clip": "idle"}, {"name": "open", "tag": "open", "clip": "open"}],
    "anyStateTransitions": [{"to": "open", "conditions": [{"parameter": "open"}]}]}]
})";

// Region 12: three floor tiles in one group swept by one step, and walls with nothing to do.
constexpr const char* kRegion = R"({"objects": [
  {"name": "floors", "components": [{"type": "FloorsCtrl", "fields": {
     "groups": [{"trigger": "open", "controller": {"asset": "Prefab/Region/tile.controller"},
                 "objects": [{"object": "t35"}, {"object": "t36"}, {"object": "t45"}]}],
     "unlockActions": [{"type": "X_Forward",
                        "args": "{\"start\": -1, \"end\": 1, \"duration\": 0.5}"}]}}],
   "children": [{"name": "3x5", "id": "t35"}, {"name": "3x6", "id": "t36"},
                {"name": "4x5", "id": "t45"}]},
  {"name": "walls", "components": [{"type": "WallsCtrl"}]}]})";

// The packed content is built once for the suite, while each test gets its own Lua state and
// scheduler. Time moves when the environment's player is stepped, which also drives the tweens and
// animators installed on it.
class RegionHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Quillory::RegisterHostTypes();
    Quillory::InstallUiServices();
    Quillory::InstallTweenUpdates(*EngineEnvironment::player);
    Quillory::InstallAnimatorUpdates(*EngineEnvironment::player);
    content_ = new test::ShippedContent();
    // Both files have to be in place before PackAndLoadIndex, which packs what has been put so
    // far.
    content_->Put("pack.json", R"({"packages": [{"name": "region.x", "folders": ["Prefab"]}]})");
    content_->Put(kControllerPath, kTileController);
    content_->PackAndLoadIndex();
  }
  static void TearDownTestSuite() {
    // Deleted by hand so that the content goes while the global environment is still up; a static
    // object would last until after its teardown.
    delete content_;
    content_ = nullptr;
  }
  void SetUp() override {
    Quillory::MainApplication::scheduler =
        rt::SceneObject::Create("root")->AddComponent<Quillory::Scheduler>();
    Tessary::OpenBindings(L);
  }
  void TearDown() override {
    // The object is reached through the scheduler, so it is destroyed before the shared pointer is
    // cleared.
    rt::Object::Destroy(Quillory::MainApplication::scheduler->gameObject());
    Quillory::MainApplication::scheduler = nullptr;
  }
  // Looks a tile up by its name under "floors", such as "floors/3x5"; the ids like t35 serve
  // references inside the scene file.
  static rt::Ref<rt::SceneObject> Tile(const char* name) {
    return rt::SceneObject::Find(std::string("floors/") + name);
  }

  static inline test::ShippedContent* content_ = nullptr;
  rt::lua::State L;
};

TEST_F(RegionHostTest, AScriptUnlocksARegionSceneWhoseControllerTheFileFilled) {
  bool loaded = false;
  const std::vector<std::string> names = {kControllerPath};
  // The controller is loaded before the scene so that its path can be resolved when the scene file
  // fills the floor controller. The span does not own the names, so the vector has to outlive the
  // load.
  Tessary::AssetLoaderUtil::LoadAssets(
      std::span<const std::string>(names), nullptr, [&loaded](const auto&) { loaded = true; },
      nullptr);
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return loaded; }));
  const rt::Ref<rt::Object> controller = Tessary::AssetLoaderUtil::GetAsset(kControllerPath);
  ASSERT_TRUE(controller);

  ASSERT_TRUE(rt::SceneFile::Register("12", kRegion)) << "the region file reads";
  rt::SceneManager::LoadScene("12", rt::LoadSceneMode::Additive);
  // The scene is not taken as loaded when LoadScene returns; the player is stepped until it
  // reports so.
  ASSERT_TRUE(
      EngineEnvironment::StepUntil([] { return RegionEffect::RegionScene(12).isLoaded(); }));
  rt::SceneObject::Create("city");

  // The rectangle starts at 3, 5 and is one tile by one, so it takes 3x5 out of the group and
  // leaves 3x6 and 4x5: three tiles become two. RunLua gives back the error text, so an empty
  // string means that the chunk ran through.
  ASSERT_EQ(test::RunLua(L, R"(
    local floors = SceneObject.Find("floors"):GetComponent(typeof(FloorsCtrl))
    tiles = floors:GetObjectCount()
    effect = SceneObject.Find("city"):AddComponent(typeof(RegionEffect))
    effect:UnlockRect(12, 3, 5, 1, 1, false)
    left = floors:GetObjectCount()
    done = 0
    effect:UnlockRegion(12, false, function() done = done + 1 end)
    pending = effect.groupCount
  )"),
            "");
  EXPECT_EQ(test::EvalLua(L, "tiles"), "3") << "the group holds the file's tiles";
  EXPECT_EQ(test::EvalLua(L, "left"), "2") << "the rectangle's tile left its group";
  EXPECT_EQ(test::EvalLua(L, "pending"), "1") << "the walls report at once; the floors sweep";
  EXPECT_EQ(test::EvalLua(L, "done"), "0");

  // The sweep runs from -1 to 1 over 0.5 seconds and a tile has no animator until it is reached,
  // so the test steps until 4x5 has one.
  ASSERT_TRUE(EngineEnvironment::StepUntil(
      [] { return static_cast<bool>(Tile("4x5")->GetComponent<rt::Animator>()); }));
  for (const char* name : {"3x5", "4x5"}) {
    SCOPED_TRACE(name);
    // Compares identity, so the tiles must share the controller loaded above. The two tiles cover
    // both ways in: 3x5 through UnlockRect, 4x5 through UnlockRegion.
    EXPECT_TRUE(Tile(name)->GetComponent<rt::Animator>()->runtimeAnimatorController() == controller)
        << "the packaged controller the file names";
  }
  ASSERT_TRUE(EngineEnvironment::StepUntil([this] { return test::EvalLua(L, "done") != "0"; }));
  // The extra second would expose a second call of the callback, as done would then read 2. It
  // also outlasts the 0.5-second open clip, after which the animator on 4x5 should be gone.
  test::StepSeconds(1.0f);
  EXPECT_EQ(test::EvalLua(L, "done"), "1");
  EXPECT_FALSE(Tile("4x5")->GetComponent<rt::Animator>()) << "removed once its state finished";
  EXPECT_TRUE(Tile("3x5")->GetComponent<rt::Animator>()) << "the single-tile path keeps it";

  ASSERT_EQ(test::RunLua(L, "effect:SetSceneVisible(12, false)"), "");
  for (const auto& root : RegionEffect::RegionScene(12).GetRootGameObjects()) {
    EXPECT_FALSE(root->activeSelf()) << root->name();
  }
}

}  // namespace
