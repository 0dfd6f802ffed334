/*
 * Drives an Animator through a small door controller written as JSON, and checks what it plays,
 * logs and calls as time passes. The fixture parses the controller, puts an Animator on a scene
 * object and attaches the animators to a player, so that stepping the player moves the animation
 * on. Recorder behaviours note the states entered and left in a journal shared by the whole
 * process, which the fixture empties before a test. A last test, without the fixture, feeds the
 * parser descriptions it has to refuse.
 */
#include "runtime/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/animation_event_receivers.h"
#include "runtime/anim/animator_override_controller.h"
#include "runtime/anim/state_machine_behaviour.h"
#include "runtime/assets/animator_definition.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"

namespace {

using rt::Animator;
using rt::AnimatorCullingMode;
using rt::Ref;

// idle (loops, 1 s) --open--> opening (0.5 s, 0.25 s fade) --exit time--> opened (2 s);
// any state --reset--> idle at once. A second layer plays "wave" (loops, 0.8 s).
constexpr const char* kDoor = R"({
  "parameters": [{"name": "open", "type": "Trigger"}, {"name": "reset", "type": "Trigger"},
                 {"name": "speed", "type": "Float", "default": 1.5},
                 {"name": "count", "type": "Int"}, {"name": "locked", "type": "Bool"}],
  "clips": [{"name": "idle", "length": 1, "loop": true,
             "events": [{"time": 0.5, "functionName": "Blink"}]},
            {"name": "opening", "length": 0.5}, {"name": "opened", "length": 2},
            {"name": "wave", "length": 0.8, "loop": true}],
  "layers": [
    {"name": "Base Layer", "defaultState": "idle",
     "states": [
       {"name": "idle", "clip": "idle", "behaviours": [{"type": "Recorder", "label": "idle"}],
        "transitions": [{"to": "opening", "duration": 0.25,
                         "conditions": [{"parameter": "open", "mode": "If"},
                                        {"parameter": "locked", "mode": "IfNot"}]}]},
       {"name": "opening", "tag": "open", "clip": "opening",
        "behaviours": [{"type": "Recorder", "label": "opening"}],
        "transitions": [{"to": "opened", "hasExitTime": true, "exitTime": 1}]},
       {"name": "opened", "clip": "opened"}],
     "anyStateTransitions": [{"to": "idle", "conditions": [{"parameter": "reset"}]}]},
    {"name": "Wave", "weight": 0.5, "states": [{"name": "wave", "clip": "wave"}]}]
})";

// What state behaviours saw, in order.
std::vector<std::string>& Journal() {
  // A static because the recorders are made by a registered factory, which has no link to the
  // running test. It outlives a test, so SetUp has to clear it.
  static std::vector<std::string> journal;
  return journal;
}

// Writes its label with each entry, so that one journal can tell apart the states that carry a
// recorder. The label comes from the "behaviours" lists of the JSON.
class Recorder : public rt::StateMachineBehaviour {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void OnStateEnter(Animator&, const rt::AnimatorStateInfo&, int) override {
    Journal().push_back("enter " + label_);
  }
  void OnStateExit(Animator&, const rt::AnimatorStateInfo&, int) override {
    Journal().push_back("exit " + label_);
  }

 private:
  std::string label_;
};

class AnimatorTest : public testing::Test {
 protected:
  void SetUp() override {
    // Comes before the controller is made and assigned, so that the type name "Recorder" is known
    // by the time a state needs its behaviour.
    rt::StateMachineBehaviour::Register("Recorder", [](const rt::StateBehaviourDefinition& e) {
      return std::make_unique<Recorder>(e.strings.at("label"));
    });
    Journal().clear();
    controller_ = std::make_shared<rt::RuntimeAnimatorController>("door", kDoor);
    // A mistake in kDoor stops the set-up here, and GoogleTest then skips the test body instead of
    // running it without an animator.
    ASSERT_EQ(controller_->error(), "");
    go_ = rt::SceneObject::Create("door");
    animator_ = go_->AddComponent<Animator>();
    animator_->SetRuntimeAnimatorController(controller_);
  }

  // Advances in separate frames: Step(0.1f, 2) is two frames of 0.1 s and not one of 0.2 s, which
  // matters because transitions are taken frame by frame.
  void Step(float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) player_.Step(seconds);
  }

  rt::Player player_{};
  // A member used to run a call during construction: the comma operator drops the result of Attach
  // and yields 0. Members are initialized in the order they are declared, so this has to stay
  // below player_.
  int attached_ = (rt::Animators::Attach(player_), 0);
  std::shared_ptr<rt::RuntimeAnimatorController> controller_;
  Ref<rt::SceneObject> go_;
  Ref<Animator> animator_;
};

TEST_F(AnimatorTest, TriggerCrossFadesThenExitTimeMovesOn) {
  Step(0.1f);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
  animator_->SetTrigger("open");
  // The frame that takes the transition starts the fade at 0 s. The frames after it bring the fade
  // to 0.1, 0.2 and 0.3 s, and the last of them passes its length of 0.25 s.
  Step(0.1f);
  ASSERT_TRUE(animator_->IsInTransition(0));
  EXPECT_TRUE(animator_->GetNextAnimatorStateInfo(0).IsTag("open"));
  EXPECT_FALSE(animator_->GetBool("open")) << "the transition consumes its trigger";
  Step(0.1f, 2);  // 0.2 s of the 0.25 s fade
  EXPECT_TRUE(animator_->IsInTransition(0));
  Step(0.1f);
  EXPECT_FALSE(animator_->IsInTransition(0));
  const rt::AnimatorStateInfo opening = animator_->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(opening.IsName("opening"));
  EXPECT_NEAR(opening.normalizedTime, 0.6f, 1e-4f);  // 0.3 s of 0.5 s
  EXPECT_FLOAT_EQ(opening.length, 0.5f);
  // Two more frames bring "opening" to 0.5 s of 0.5 s, which is its exit time of 1. That
  // transition gives no duration, so "opened" is current at once.
  Step(0.1f, 2);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("opened"));
  // A fade enters the next state before it leaves the old one, hence "enter opening" ahead of
  // "exit idle". "opened" has no recorder and leaves no entry.
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"enter idle", "enter opening", "exit idle", "exit opening"}));
}

// Leaving "idle" takes both conditions, "open" set and "locked" not set, so the trigger alone does
// nothing here.
TEST_F(AnimatorTest, ConditionsAnyStateAndLayersRunTogether) {
  animator_->SetBool("locked", true);
  animator_->SetTrigger("open");
  Step(0.1f, 3);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("idle")) << "locked holds it";
  EXPECT_TRUE(animator_->GetBool("open")) << "an unused trigger stays set";
  // Play jumps to the state without asking for a transition. "opened" has no transitions of its
  // own, so the way back to "idle" is the any-state one.
  animator_->Play("opened");
  animator_->SetTrigger("reset");
  Step(0.1f);
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  ASSERT_EQ(animator_->layerCount(), 2);
  EXPECT_EQ(animator_->GetLayerName(1), "Wave");
  EXPECT_FLOAT_EQ(animator_->GetLayerWeight(1), 0.5f);
  // The second layer keeps its own time, untouched by what happens on the first: 3 + 1 frames of
  // 0.1 s are 0.4 s of the 0.8 s clip.
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ParametersAreCheckedByNameAndType) {
  rt::LogCapture log;
  EXPECT_FLOAT_EQ(animator_->GetFloat("speed"), 1.5f);
  animator_->SetInteger("count", 3);
  EXPECT_EQ(animator_->GetInteger("count"), 3);
  // Counted before the wrong calls below, to show that the correct ones log no warning.
  EXPECT_EQ(log.Count(rt::LogType::Warning), 0u);
  animator_->SetFloat("missing", 1.0f);
  // The wrong type is refused and not converted: "count" keeps its 3 and does not become 2.
  animator_->SetFloat("count", 2.0f);
  EXPECT_EQ(animator_->GetInteger("count"), 3);
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "'missing' does not exist"));
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "'count' of 'door' is a Int, not a Float"));
  EXPECT_TRUE(animator_->HasParameter("open", rt::AnimatorControllerParameterType::Trigger));
  EXPECT_FALSE(animator_->HasParameter("open", rt::AnimatorControllerParameterType::Bool));
  animator_->Play("nowhere");
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "the state 'nowhere' could not be found"));
}

// "idle" lasts 1 s, so normalized time equals seconds played: two frames of 0.1 s give 0.2 times
// the speed. Visibility counts under CullCompletely and makes no difference under AlwaysAnimate.
TEST_F(AnimatorTest, SpeedDisabledAndCullingDecideWhetherTimeAdvances) {
  struct Case {
    float speed;
    bool enabled;
    AnimatorCullingMode culling;
    bool visible;
    float expected;
  };
  const Case cases[] = {
      {1.0f, true, AnimatorCullingMode::AlwaysAnimate, false, 0.2f},
      {2.0f, true, AnimatorCullingMode::AlwaysAnimate, true, 0.4f},
      {0.0f, true, AnimatorCullingMode::AlwaysAnimate, true, 0.0f},
      {1.0f, false, AnimatorCullingMode::AlwaysAnimate, true, 0.0f},
      {1.0f, true, AnimatorCullingMode::CullCompletely, false, 0.0f},
      {1.0f, true, AnimatorCullingMode::CullCompletely, true, 0.2f},
  };
  for (const Case& c : cases) {
    // Rewinds to the start, so that a case does not go on from the time the previous one reached.
    animator_->Play("idle", 0, 0.0f);
    animator_->SetSpeed(c.speed);
    animator_->SetEnabled(c.enabled);
    animator_->SetCullingMode(c.culling);
    animator_->SetVisible(c.visible);
    Step(0.1f, 2);
    EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, c.expected, 1e-4f)
        << "speed " << c.speed << " enabled " << c.enabled << " visible " << c.visible;
  }
}

TEST_F(AnimatorTest, CrossFadeIntoThePlayingStateRestartsIt) {
  Step(0.1f, 6);
  animator_->CrossFadeInFixedTime("idle", 0.2f, 0);
  ASSERT_TRUE(animator_->IsInTransition(0));
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);
  EXPECT_FLOAT_EQ(animator_->GetNextAnimatorStateInfo(0).normalizedTime, 0.0f);
  Step(0.1f, 2);
  EXPECT_FALSE(animator_->IsInTransition(0));
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
}

// "Blink" sits at 0.5 s of a clip that loops each second, so it is due at 0.5, 1.5 and 2.5 s. The
// steps reach 0.4 (none yet), 0.6 (one), 1.8 (two) and 2.8 s (three).
TEST_F(AnimatorTest, EventsFireOncePerPassOfTheirTime) {
  std::vector<std::string> fired;
  // The listener refers to a local list while the animator belongs to the fixture, so the animator
  // must not be stepped once the body has ended.
  animator_->animationEvents().AddListener(
      [&fired](const rt::AnimationEvent& event) { fired.push_back(event.functionName); });
  Step(0.2f, 2);
  EXPECT_TRUE(fired.empty());
  Step(0.2f);
  EXPECT_EQ(fired.size(), 1u);
  Step(0.3f, 4);  // to 1.8: passes 1.5
  EXPECT_EQ(fired.size(), 2u);
  animator_->Step(1.0f);  // a whole loop in one step: 2.5 once
  EXPECT_EQ(fired.size(), 3u);
}

// Clip events call the named method on the components of the animator's object that
// registered it; other components and other objects are left alone.
class Blinker : public rt::Behaviour {
 public:
  void Blink() { ++blinks; }
  int blinks = 0;
};
// Has a method of the same name as Blinker but is not registered, which shows that a matching name
// is not enough to be called.
class Sleeper : public rt::Behaviour {
 public:
  void Blink() { ++blinks; }
  int blinks = 0;
};

TEST_F(AnimatorTest, EventsCallTheNamedMethodOnTheObjectsReceivers) {
  rt::AnimationEventReceivers::Register("Blink", &Blinker::Blink);
  auto first = go_->AddComponent<Blinker>();
  auto second = go_->AddComponent<Blinker>();
  auto unregistered = go_->AddComponent<Sleeper>();
  // A registered type, but on another object, so the event must not reach it.
  auto elsewhere = rt::SceneObject::Create("window")->AddComponent<Blinker>();
  Step(0.3f, 2);
  EXPECT_EQ(first->blinks, 1);
  EXPECT_EQ(second->blinks, 1);
  EXPECT_EQ(unregistered->blinks, 0);
  EXPECT_EQ(elsewhere->blinks, 0);

  rt::LogCapture log;
  // Nothing on this object can receive the event, so a single step past 0.5 s has to log the
  // error.
  auto bare = rt::SceneObject::Create("bare")->AddComponent<Animator>();
  bare->SetRuntimeAnimatorController(controller_);
  bare->Step(0.6f);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "AnimationEvent 'Blink'"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "has no receiver"));
}

TEST_F(AnimatorTest, OverrideControllerSwapsAClipWhilePlaying) {
  auto over = std::make_shared<rt::AnimatorOverrideController>(
      Ref<rt::RuntimeAnimatorController>(controller_));
  // With no clip replaced yet, the override plays the original clips, so "idle" still lasts 1 s.
  animator_->SetRuntimeAnimatorController(over);
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).length, 1.0f);
  auto longer = std::make_shared<rt::AnimationClip>("stretch", 4.0f, true);
  // Takes effect without assigning the controller again: the state already playing reports the new
  // length at once. The new clip also takes the place of "idle" in the clip list, whose order
  // stays that of the original.
  over->Set("idle", Ref<rt::AnimationClip>(longer));
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).length, 4.0f);
  EXPECT_TRUE(over->Get("idle") == Ref<rt::AnimationClip>(longer));
  std::vector<std::string> names;
  for (const auto& clip : over->animationClips()) names.push_back(clip->name());
  EXPECT_EQ(names, (std::vector<std::string>{"stretch", "opening", "opened", "wave"}));
  auto again =
      std::make_shared<rt::AnimatorOverrideController>(Ref<rt::RuntimeAnimatorController>(over));
  EXPECT_TRUE(again->runtimeAnimatorController() == Ref<rt::RuntimeAnimatorController>(controller_))
      << "an override of an override runs the original";
}

// The error text is a fragment to look for in the parser's message. The last two cases have an
// empty "layers" list as well, yet the message must be about the parameter or the clip event.
TEST(AnimatorDefinitionTest, RefusesDescriptionsThatDoNotHoldTogether) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {"[]", "not a JSON object"},
      {R"({"layers": []})", "at least one layer"},
      {R"({"layers": [{"name": "L", "states": []}]})", "at least one state"},
      {R"({"layers": [{"name": "L", "states": [{"name": "a"}, {"name": "a"}]}]})",
       "state 'a' is listed twice"},
      {R"({"layers": [{"name": "L", "states": [{"name": "a", "clip": "x"}]}]})",
       "the clip 'x' is not among the clips"},
      {R"({"layers": [{"name": "L", "states": [{"name": "a", "transitions": [{"to": "b"}]}]}]})",
       "the state 'b' is not on the layer"},
      {R"({"layers": [{"name": "L", "states": [{"name": "a", "transitions": [{"to": "a",
           "conditions": [{"parameter": "p"}]}]}]}]})",
       "the parameter 'p' does not exist"},
      {R"({"parameters": [{"name": "p", "type": "Float"}], "layers": [{"name": "L",
           "states": [{"name": "a", "transitions": [{"to": "a",
           "conditions": [{"parameter": "p", "mode": "If"}]}]}]}]})",
       "the mode If cannot test the parameter 'p'"},
      {R"({"parameters": [{"name": "p", "type": "Vector"}], "layers": []})", "\"type\" must be"},
      {R"({"clips": [{"name": "c", "length": 1, "events": [{"time": 2, "functionName": "f"}]}],
           "layers": []})",
       "within the clip's length"},
  };
  for (const Case& c : cases) {
    auto parsed = rt::AnimatorDefinition::Parse(c.json);
    // An ASSERT, because error() is read next and makes sense only once parsing has failed.
    ASSERT_FALSE(parsed) << c.json;
    EXPECT_NE(parsed.error().find(c.error), std::string::npos) << parsed.error();
  }
  // A controller made from unreadable JSON is still a usable object: it keeps the error and has a
  // definition without layers, not a null one.
  rt::RuntimeAnimatorController broken("broken", "{");
  EXPECT_NE(broken.error(), "");
  EXPECT_TRUE(broken.definition()->layers.empty());
}

}  // namespace
