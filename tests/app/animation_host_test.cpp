// Animation in the composed host: the animators step in the Animation phase, the brains hold a
// state on the application's scheduler, and the dynamic controllers play clips packed into
// content packages by the package tool.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/composition.h"
#include "app/main_application.h"
#include "asset_load_support.h"
#include "engine/scheduler.h"
#include "resources/asset_loader_util.h"
#include "runtime/anim/animator.h"
#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/scene_object.h"
#include "scene/dynamic_animator_ctrl.h"

namespace {

using test::EngineEnvironment;

// The variable exists so that the registration runs during static initialization; GoogleTest owns
// the environment and calls its SetUp before the first test.
const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new test::DeviceEngineEnvironment);

// A character with the three placeholder slots, a "wave" state and a resting state whose brain
// holds it for exactly two seconds.
constexpr const char* kHero = R"({
  "parameters": [{"name": "rest", "type": "Trigger"}],
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "wave", "length": 2},
            {"name": "dynamic_0", "length": 1}, {"name": "dynamic_1", "length": 1},
            {"name": "dynamic_2", "length": 1}],
  "layers": [{"name": "Base Layer", "states": [
    {"name": "idle", "clip": "idle"}, {"name": "wave", "clip": "wave"},
    {"name": "resting", "clip": "idle",
     "behaviours": [{"type": "PuppetBrain", "minDelay": 2, "maxDelay": 2}]},
    {"name": "dynamic_0", "clip": "dynamic_0"}, {"name": "dynamic_1", "clip": "dynamic_1"},
    {"name": "dynamic_2", "clip": "dynamic_2"}],
    "anyStateTransitions": [{"to": "resting", "conditions": [{"parameter": "rest"}]}]}]
})";

// Gives each test a fresh "Hero" object whose animator runs the controller above. The packed clips
// are shared by the whole suite.
class AnimationHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Quillory::RegisterHostTypes();
    Quillory::InstallUiServices();
    // Ties the animators to the environment's player, so the frames stepped by the tests also move
    // the animations.
    Quillory::InstallAnimatorUpdates(*EngineEnvironment::player);
    content_ = new test::ShippedContent();
    content_->Put("pack.json", R"({"packages": [{"name": "clips.x", "folders": ["Prefab"]}]})");
    // The lengths differ from one another and from the placeholders' 1 second, so a state's length
    // tells which clip it plays.
    for (const auto& [name, length] : {std::pair{"jump", "3"}, std::pair{"bow", "1.5"},
                                       std::pair{"spin", "0.5"}, std::pair{"nod", "4"}}) {
      content_->Put(std::string("Prefab/Art/AnimationClips/Hero/") + name + ".anim",
                    std::string(R"({"length": )") + length + "}");
    }
    // This file is packed like the others, but its text is no clip description: it can be found
    // and still not be loaded as a clip.
    content_->Put("Prefab/Art/AnimationClips/Hero/broken.anim", "not a clip");
    content_->PackAndLoadIndex();
  }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
  }

  void SetUp() override {
    controller_ = std::make_shared<rt::RuntimeAnimatorController>("hero", kHero);
    hero_ = rt::SceneObject::Create("Hero");
    animator_ = hero_->AddComponent<rt::Animator>();
    animator_->SetRuntimeAnimatorController(controller_);
  }
  void TearDown() override {
    rt::Object::Destroy(hero_);
    // Takes 44 frames of 0.25 s, which gives timers and delayed package releases time to run out
    // before the next test.
    test::StepSeconds(11.0f);
  }

  // The state that was asked for last: during a cross-fade the current state is still the old one,
  // and the target is the next state.
  std::string Playing() const {
    return animator_->IsInTransition(0) ? animator_->GetNextAnimatorStateInfo(0).name()
                                        : animator_->GetCurrentAnimatorStateInfo(0).name();
  }

  static inline test::ShippedContent* content_ = nullptr;
  std::shared_ptr<rt::RuntimeAnimatorController> controller_;
  rt::Ref<rt::SceneObject> hero_;
  rt::Ref<rt::Animator> animator_;
};

TEST_F(AnimationHostTest, AnimatorsStepInTheHostsFrames) {
  // Two frames of 0.25 s into the one-second "idle" clip give a normalized time of 0.5.
  test::StepSeconds(0.5f);
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimationHostTest, ABrainHoldsItsStateForItsDelayOnTheApplicationScheduler) {
  // The brain's delay runs on this static scheduler, so it has to be there before the trigger
  // leads into the "resting" state.
  Quillory::MainApplication::scheduler =
      rt::SceneObject::Create("root")->AddComponent<Quillory::Scheduler>();
  animator_->SetTrigger("rest");
  test::StepSeconds(0.25f);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo(0).name(), "resting");
  // The brain holds the state by stopping the animator, so a speed of 0 means held and 1 means
  // released.
  EXPECT_FLOAT_EQ(animator_->speed(), 0.0f);
  // This makes 2 seconds since the trigger, yet the hold is still on, because the first frame was
  // spent entering the state. The frame up to 2.25 s ends it.
  test::StepSeconds(1.75f);
  EXPECT_FLOAT_EQ(animator_->speed(), 0.0f);
  test::StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(animator_->speed(), 1.0f);
  // The object is destroyed through the static reference, so that has to happen before the
  // reference is cleared. Clearing it keeps the scheduler from leaking into later tests.
  rt::Object::Destroy(Quillory::MainApplication::scheduler->gameObject());
  Quillory::MainApplication::scheduler = nullptr;
}

TEST_F(AnimationHostTest, DynamicClipsRotateThroughTheThreeSlots) {
  // The clips' package is loaded (and its clips cached) before the controller takes them.
  bool loaded = false;
  const std::vector<std::string> names = {
      "Prefab/Art/AnimationClips/Hero/jump.anim", "Prefab/Art/AnimationClips/Hero/bow.anim",
      "Prefab/Art/AnimationClips/Hero/spin.anim", "Prefab/Art/AnimationClips/Hero/nod.anim",
      "Prefab/Art/AnimationClips/Hero/broken.anim"};
  Tessary::AssetLoaderUtil::LoadAssets(
      std::span<const std::string>(names), nullptr, [&loaded](const auto&) { loaded = true; },
      nullptr);
  // The load ends in a later frame; without the clips in the cache the plays below would have
  // nothing to put into the slots.
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return loaded; }));
  auto dynamic = hero_->AddComponent<Tessary::DynamicAnimatorCtrl>();
  test::StepSeconds(0.25f);  // starts it: the model is the object's name
  EXPECT_EQ(dynamic->modelName(), "Hero");
  ASSERT_TRUE(dynamic->OverrideCtrl());
  EXPECT_TRUE(animator_->runtimeAnimatorController() == dynamic->OverrideCtrl());

  dynamic->Play("wave", 0.1f, false);
  EXPECT_EQ(Playing(), "wave") << "a state of the controller plays as it is";
  // The first clip goes to dynamic_1, not dynamic_0, and the turn wraps round after dynamic_2.
  const std::pair<const char*, const char*> plays[] = {
      {"jump", "dynamic_1"}, {"bow", "dynamic_2"}, {"spin", "dynamic_0"}};
  for (const auto& [clip, slot] : plays) {
    dynamic->Play(clip, 0.1f, false);
    EXPECT_EQ(Playing(), slot) << clip;
    // The slot keeps its state name while the clip behind it is exchanged, so both the state and
    // the clip are checked.
    EXPECT_EQ(dynamic->OverrideCtrl()->Get(slot)->name(), clip);
    // One frame of 0.25 s outlasts the 0.1 s fade, so the next play starts from a settled state.
    test::StepSeconds(0.25f);
  }
  // "spin" was the last clip played and lasts 0.5 s, while the placeholder in dynamic_0 lasts 1 s:
  // the animator really uses the replaced clip.
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).length, 0.5f);
  // dynamic_1 is next in turn; with it playing, the slot after it is filled instead.
  animator_->Play("dynamic_1");
  dynamic->Play("nod", 0.1f, false);
  EXPECT_EQ(Playing(), "dynamic_2");
  // This slot held "bow" from the loop above, so a slot's earlier clip is replaced when its turn
  // comes again.
  EXPECT_EQ(dynamic->OverrideCtrl()->Get("dynamic_2")->name(), "nod");

  rt::LogCapture log;
  // Two ways to fail: "broken" has a file that is no clip, and "absent" has no file at all.
  dynamic->Play("broken", 0.1f, false);
  dynamic->Play("absent", 0.1f, false);
  EXPECT_TRUE(
      log.Contains(rt::LogType::Warning,
                   "DynamicAnimatorCtrl:load failed:Prefab/Art/AnimationClips/Hero/absent.anim"));
  EXPECT_EQ(Playing(), "dynamic_2") << "a clip that does not load plays nothing";
}

TEST_F(AnimationHostTest, CreaturesTakeTheirModelFromTheParentWithoutTheCloneSuffix) {
  // The model name comes from the parent here, with the suffix cut off: "Dragon(Clone)" gives
  // "Dragon".
  rt::Ref<rt::SceneObject> parent = rt::SceneObject::Create("Dragon(Clone)");
  hero_->transform()->SetParent(parent->transform());
  auto creature = hero_->AddComponent<Tessary::TobrinDynamicAnimatorCtrl>();
  rt::Ref<rt::SceneObject> lone = rt::SceneObject::Create("Owl");
  lone->AddComponent<rt::Animator>()->SetRuntimeAnimatorController(controller_);
  auto root = lone->AddComponent<Tessary::TobrinDynamicAnimatorCtrl>();
  // The model names are worked out when the components start, which takes a frame.
  test::StepSeconds(0.25f);
  EXPECT_EQ(creature->modelName(), "Dragon");
  EXPECT_EQ(root->modelName(), "Owl") << "a root object names its model itself";
  // "rest" is a trigger parameter of the controller, so this play sets the trigger and loads no
  // clip.
  creature->Play("rest", 0.1f, false);
  EXPECT_EQ(creature->triggers(), (std::vector<std::string>{"rest"}));
  test::StepSeconds(0.25f);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo(0).name(), "resting") << "a trigger fires";
  rt::LogCapture log;
  // "wave" is a state of this controller, but this component takes the name for a clip and looks
  // in the folder of its model, "Dragon". The warning shows the path it built.
  creature->Play("wave", 0.1f, false);
  EXPECT_TRUE(log.Contains(
      rt::LogType::Warning,
      "DynamicAnimatorCtrl:load failed:Prefab/MagicalCreatures/Animation/Dragon/wave.anim"))
      << "no state test: every other name is a clip to load";
  rt::Object::Destroy(parent);
  rt::Object::Destroy(lone);
}

}  // namespace
