/*
 * Pins the order in which a player calls lifecycle callbacks, by comparing a journal of strings
 * with an expected list. Recorder behaviours write to the journal from their callbacks, and
 * scenarios add marks such as "|" between steps to show during which step a callback came. The
 * parameterized test runs one scenario per case against its own player; two plain tests cover
 * exceptions and the active-and-enabled state. Callbacks that run inside a call, such as Awake in
 * AddComponent, land before the next mark, while deferred ones land after it.
 */
#include "runtime/core/behaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Shared by the recorders and the scenarios so that their entries interleave in true call order.
// It outlives each test, so a test that compares it must clear it first.
std::vector<std::string> g_journal;

void Note(const std::string& entry) { g_journal.push_back(entry); }

// Writes "<object name>:<callback>" for every lifecycle callback; an optional action runs
// after a chosen callback.
class Recorder : public rt::Behaviour {
 public:
  // Matched against the text given to Record, not the method's name: "Update" matches, but a pause
  // callback needs "Pause(true)" and quitting needs "Quit".
  std::string when;
  std::function<void(Recorder&)> action;

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Record(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationFocus(bool focused) override {
    Record(focused ? "Focus(true)" : "Focus(false)");
  }
  void OnApplicationQuit() override { Record("Quit"); }

 private:
  // The entry is written before the action runs, so whatever the action triggers appears after the
  // callback that caused it.
  void Record(const std::string& callback) {
    Note(name() + ":" + callback);
    if (action && callback == when) {
      // The action may clear or replace itself through the Recorder it is given, which would
      // destroy the function object while it runs. Calling a copy keeps the running one alive.
      auto run = action;
      run(*this);
    }
  }
};

// Pass false for active to add components without waking them; Awake then waits for a later
// SetActive(true).
rt::Ref<rt::SceneObject> Make(const std::string& name, bool active = true) {
  auto object = rt::SceneObject::Create(name);
  object->SetActive(active);
  return object;
}

// A scenario steps a handful of these at most, so its total stays far below the ten-second fixed
// step set by the tests.
constexpr float kFrame = 0.01f;

// One scenario and the complete journal it must leave. The name becomes part of the test's name,
// so it must be unique among the cases and use only letters and digits.
struct LifecycleCase {
  const char* name;
  std::function<void(rt::Player&)> run;
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Failures then show the case's name instead of its raw bytes.
void PrintTo(const LifecycleCase& lifecycle_case, std::ostream* os) { *os << lifecycle_case.name; }

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, CallsCallbacksInEngineOrder) {
  g_journal.clear();
  {
    rt::Player player;
    // Set anew for each case, so a scenario that picks its own step does not hand it on to the
    // next one.
    rt::Time::SetFixedDeltaTime(10.0f);  // no fixed steps unless a case asks for them
    GetParam().run(player);
  }
  // Compared after the player's scope has closed. The expected lists hold no OnDisable or
  // OnDestroy for objects still alive at that point, so ending the player must journal nothing.
  EXPECT_THAT(g_journal, ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, LifecycleTest,
    ::
        testing::Values(LifecycleCase{"AddToActiveObject",
                                      [](rt::Player& player) {
                                        // Neither handle is kept, yet the frames below still reach
                                        // the recorder: a Ref is not what keeps an object in the
                                        // scene.
                                        Make("a")->AddComponent<Recorder>();
                                        Note("|");
                                        // Start comes in the first frame ahead of Update and does
                                        // not come again in the second.
                                        player.Step(kFrame);
                                        Note("|");
                                        player.Step(kFrame);
                                      },
                                      {"a:Awake", "a:OnEnable", "|", "a:Start", "a:Update",
                                       "a:LateUpdate", "|", "a:Update", "a:LateUpdate"}},
                        LifecycleCase{"FixedStepComesAfterStartAndBeforeUpdate",
                                      [](rt::Player& player) {
                                        rt::Time::SetFixedDeltaTime(0.02f);
                                        Make("a")->AddComponent<Recorder>();
                                        Note("|");
                                        // 0.05 s holds two whole steps of 0.02 s and leaves 0.01
                                        // s, too little for a third. Start must come before the
                                        // first of them.
                                        player.Step(0.05f);  // two fixed steps of 0.02 s
                                      },
                                      {"a:Awake", "a:OnEnable", "|", "a:Start", "a:FixedUpdate",
                                       "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
                        LifecycleCase{"AddToInactiveObjectWaitsForActivation",
                                      [](rt::Player& player) {
                                        auto object = Make("a", false);
                                        object->AddComponent<Recorder>();
                                        // Adds nothing to the journal, as the component has not
                                        // been woken.
                                        player.Step(kFrame);
                                        Note("|");
                                        // Awake and OnEnable run inside this call, so they fall
                                        // between the marks; Start waits for the next frame.
                                        object->SetActive(true);
                                        Note("|");
                                        player.Step(kFrame);
                                      },
                                      {"|", "a:Awake", "a:OnEnable", "|", "a:Start", "a:Update",
                                       "a:LateUpdate"}},
                        LifecycleCase{"DisabledBeforeFirstFrameStartsWhenEnabled",
                                      [](rt::Player& player) {
                                        auto recorder = Make("a")->AddComponent<Recorder>();
                                        // Awake and OnEnable have already run inside AddComponent,
                                        // so this brings OnDisable at once. The frame that follows
                                        // passes the recorder by and leaves its Start still due.
                                        recorder->SetEnabled(false);
                                        player.Step(kFrame);
                                        Note("|");
                                        recorder->SetEnabled(true);
                                        player.Step(kFrame);
                                        // Once started, switching off and on brings OnDisable and
                                        // OnEnable but no second Start.
                                        recorder->SetEnabled(false);
                                        recorder->SetEnabled(true);
                                        Note("|");
                                        player.Step(kFrame);
                                      },
                                      {"a:Awake", "a:OnEnable", "a:OnDisable", "|", "a:OnEnable",
                                       "a:Start", "a:Update", "a:LateUpdate", "a:OnDisable",
                                       "a:OnEnable", "|", "a:Update", "a:LateUpdate"}},
                        LifecycleCase{"DestroyedDuringUpdate",
                                      [](rt::Player& player) {
                                        auto recorder = Make("a")->AddComponent<Recorder>();
                                        player.Step(kFrame);
                                        // Armed after the first frame, so that frame runs as usual
                                        // and the second one's Update triggers the action.
                                        recorder->when = "Update";
                                        recorder->action = [](Recorder& self) {
                                          // Destroy is deferred: the object still tests as alive
                                          // here and gets its LateUpdate, then OnDisable and
                                          // OnDestroy come at the end of the same frame.
                                          rt::Object::Destroy(&self);
                                          Note(rt::Ref<Recorder>(&self) ? "still-alive" : "none");
                                        };
                                        Note("|");
                                        player.Step(kFrame);
                                        // The handle kept from before the frame now tests false,
                                        // although nothing reset it.
                                        Note(recorder ? "alive" : "destroyed");
                                        player.Step(kFrame);
                                      },
                                      {"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                       "a:LateUpdate", "|", "a:Update", "still-alive",
                                       "a:LateUpdate", "a:OnDisable", "a:OnDestroy", "destroyed"}},
                        LifecycleCase{
                            "ObjectDestroyedDuringUpdateOfAnother",
                            [](rt::Player& player) {
                              // Created before the killer, so its Update has already run when the
                              // killer's begins.
                              auto victim = Make("victim");
                              victim->AddComponent<Recorder>();
                              auto killer = Make("killer")->AddComponent<Recorder>();
                              player.Step(kFrame);
                              killer->when = "Update";
                              killer->action = [victim](Recorder&) {
                                // Takes effect inside the killer's Update: OnDisable and OnDestroy
                                // are journaled at once, and the victim is left out of this
                                // frame's LateUpdate.
                                rt::Object::DestroyImmediate(victim);
                              };
                              Note("|");
                              player.Step(kFrame);
                            },
                            {"victim:Awake", "victim:OnEnable", "killer:Awake", "killer:OnEnable",
                             "victim:Start", "killer:Start", "victim:Update", "killer:Update",
                             "victim:LateUpdate", "killer:LateUpdate", "|", "victim:Update",
                             "killer:Update", "victim:OnDisable", "victim:OnDestroy",
                             "killer:LateUpdate"}},
                        LifecycleCase{"DeactivatingParentDisablesChildren",
                                      [](rt::Player& player) {
                                        auto parent = Make("parent");
                                        auto child = Make("child");
                                        child->transform()->SetParent(parent->transform());
                                        child->AddComponent<Recorder>();
                                        player.Step(kFrame);
                                        Note("|");
                                        // The child's own active flag stays set, but an inactive
                                        // parent makes it inactive in the hierarchy, so it gets
                                        // OnDisable and no updates.
                                        parent->SetActive(false);
                                        player.Step(kFrame);
                                        Note("|");
                                        // The child was woken and started before, so it gets
                                        // OnEnable again without a second Awake or Start.
                                        parent->SetActive(true);
                                        player.Step(kFrame);
                                      },
                                      {"child:Awake", "child:OnEnable", "child:Start",
                                       "child:Update", "child:LateUpdate", "|", "child:OnDisable",
                                       "|", "child:OnEnable", "child:Update", "child:LateUpdate"}},
                        LifecycleCase{"ChildInactiveItselfStaysAsleepWhenParentActivates",
                                      [](rt::Player&) {
                                        auto parent = Make("parent", false);
                                        auto child = Make("child", false);
                                        child->transform()->SetParent(parent->transform());
                                        parent->AddComponent<Recorder>();
                                        child->AddComponent<Recorder>();
                                        // Wakes the parent alone, since the child's own flag is
                                        // still off.
                                        parent->SetActive(true);
                                        Note("|");
                                        // With parent and child both active, the child wakes
                                        // within this call; no frame is needed.
                                        child->SetActive(true);
                                      },
                                      {"parent:Awake", "parent:OnEnable", "|", "child:Awake",
                                       "child:OnEnable"}},
                        LifecycleCase{
                            "DestroyingHierarchyDisablesAllThenDestroysAll",
                            [](rt::Player& player) {
                              auto parent = Make("parent");
                              auto child = Make("child");
                              child->transform()->SetParent(parent->transform());
                              parent->AddComponent<Recorder>();
                              child->AddComponent<Recorder>();
                              Note("|");
                              // Deferred as for a component, so the coming frame still runs from
                              // Start to LateUpdate. Then the whole hierarchy is disabled, parent
                              // first, before OnDestroy reaches either object, so an OnDestroy
                              // never finds a sibling behaviour here still enabled.
                              rt::Object::Destroy(parent);
                              player.Step(kFrame);
                            },
                            {"parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable",
                             "|", "parent:Start", "child:Start", "parent:Update", "child:Update",
                             "parent:LateUpdate", "child:LateUpdate", "parent:OnDisable",
                             "child:OnDisable", "parent:OnDestroy", "child:OnDestroy"}},
                        LifecycleCase{"NeverAwokenBehaviourGetsNoOnDestroy",
                                      [](rt::Player& player) {
                                        auto object = Make("a", false);
                                        object->AddComponent<Recorder>();
                                        // The object was never active, so its recorder had no
                                        // Awake, and OnDestroy is kept for behaviours that did.
                                        // The step lets the deferred destruction happen, and the
                                        // journal must still be empty.
                                        rt::Object::Destroy(object);
                                        player.Step(kFrame);
                                      },
                                      {}},
                        LifecycleCase{"DestroyImmediateOfComponent",
                                      [](rt::Player&) {
                                        auto recorder = Make("a")->AddComponent<Recorder>();
                                        Note("|");
                                        // Removes just the component. Both callbacks run inside
                                        // the call and the handle tests false straight after, with
                                        // no frame stepped.
                                        rt::Object::DestroyImmediate(recorder);
                                        Note(recorder ? "alive" : "destroyed");
                                      },
                                      {"a:Awake", "a:OnEnable", "|", "a:OnDisable", "a:OnDestroy",
                                       "destroyed"}},
                        LifecycleCase{
                            "ComponentAddedDuringUpdateStartsNextFrame",
                            [](rt::Player& player) {
                              auto first = Make("a")->AddComponent<Recorder>();
                              player.Step(kFrame);
                              first->when = "Update";
                              first->action = [](Recorder& self) {
                                // Without this, the next frame's Update would create a second "b".
                                // Clearing it here is allowed because Record runs a copy.
                                self.action = nullptr;
                                auto late = rt::SceneObject::Create("b");
                                // Awake and OnEnable run inside this call, in the middle of a's
                                // Update, but "b" joins neither Update nor LateUpdate until the
                                // next frame. There its Start comes ahead of a's Update, because
                                // due Starts run before the updates begin.
                                late->AddComponent<Recorder>();
                              };
                              Note("|");
                              player.Step(kFrame);
                              Note("|");
                              player.Step(kFrame);
                            },
                            {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "|",
                             "a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate", "|",
                             "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}},
                        LifecycleCase{"AwakeDeactivatingItsObjectSkipsOnEnable",
                                      [](rt::Player& player) {
                                        // Starts inactive so that the action can be set before
                                        // Awake runs.
                                        auto object = Make("a", false);
                                        auto recorder = object->AddComponent<Recorder>();
                                        recorder->when = "Awake";
                                        recorder->action = [](Recorder& self) {
                                          // By the time Awake returns the object is inactive, so
                                          // OnEnable is skipped. With no OnEnable there is no
                                          // OnDisable to match it, and the frame below brings no
                                          // Start.
                                          self.gameObject()->SetActive(false);
                                        };
                                        object->SetActive(true);
                                        player.Step(kFrame);
                                      },
                                      {"a:Awake"}},
                        LifecycleCase{"PauseFocusAndQuitReachActiveEnabledBehaviours",
                                      [](rt::Player& player) {
                                        Make("a")->AddComponent<Recorder>();
                                        // Awake but disabled: it hears nothing of pause, focus or
                                        // quit, yet still gets OnDestroy on quitting. Its
                                        // OnDisable came here, so quitting does not repeat it.
                                        Make("b")->AddComponent<Recorder>()->SetEnabled(false);
                                        Note("|");
                                        player.SetApplicationPaused(true);
                                        player.SetApplicationFocused(false);
                                        player.SetApplicationFocused(true);
                                        player.SetApplicationPaused(false);
                                        Note("|");
                                        // Outside a frame, Quit does all its work before it
                                        // returns: the quit callback, then OnDisable, then
                                        // OnDestroy for both. The later Step adds nothing.
                                        player.Quit();
                                        Note(player.isQuitting() ? "quitting" : "running");
                                        player.Step(kFrame);
                                      },
                                      {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable",
                                       "b:OnDisable", "|", "a:Pause(true)", "a:Focus(false)",
                                       "a:Focus(true)", "a:Pause(false)", "|", "a:Quit",
                                       "a:OnDisable", "a:OnDestroy", "b:OnDestroy", "quitting"}},
                        LifecycleCase{"QuitDuringFrameWaitsForTheFrameToEnd",
                                      [](rt::Player& player) {
                                        auto recorder = Make("a")->AddComponent<Recorder>();
                                        recorder->when = "Update";
                                        // Called in the middle of a frame, Quit is put off:
                                        // LateUpdate still runs, and the quit, disable and destroy
                                        // callbacks follow before Step returns. Capturing the
                                        // player by reference works because the action runs within
                                        // this scenario's own steps.
                                        recorder->action = [&player](Recorder&) { player.Quit(); };
                                        player.Step(kFrame);
                                        Note("|");
                                        player.Step(kFrame);
                                      },
                                      {"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                       "a:LateUpdate", "a:Quit", "a:OnDisable", "a:OnDestroy",
                                       "|"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& info) { return info.param.name; });

// Fails in each Update, to show that an exception neither escapes Step nor stops its own later
// updates.
class Thrower : public rt::Behaviour {
 protected:
  void Update() override { throw std::runtime_error("update failed"); }
};

TEST(BehaviourTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  g_journal.clear();
  rt::LogCapture log;
  rt::Player player;
  rt::Time::SetFixedDeltaTime(10.0f);
  auto object = Make("a");
  // Added ahead of the Recorder on the same object, so the exception comes before the Recorder's
  // Update and would cut it off if it were not caught for each behaviour.
  object->AddComponent<Thrower>();
  object->AddComponent<Recorder>();
  player.Step(kFrame);
  player.Step(kFrame);
  EXPECT_THAT(g_journal, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                     "a:Update", "a:LateUpdate"));
  // One per frame: the throwing behaviour stays enabled and is called again in the second frame.
  EXPECT_EQ(log.Count(rt::LogType::Exception), 2u);
  EXPECT_TRUE(log.Contains(rt::LogType::Exception, "std::runtime_error: update failed"));
}

TEST(BehaviourTest, ActiveAndEnabledFollowsObjectAndFlag) {
  rt::Player player;
  auto parent = Make("parent");
  auto child = Make("child");
  child->transform()->SetParent(parent->transform());
  auto behaviour = child->AddComponent<Recorder>();
  EXPECT_TRUE(behaviour->isActiveAndEnabled());
  // The child's own flags do not change; isActiveAndEnabled also looks up the hierarchy, while
  // enabled reports just the behaviour's own flag.
  parent->SetActive(false);
  EXPECT_FALSE(behaviour->isActiveAndEnabled());
  EXPECT_TRUE(behaviour->enabled());
  parent->SetActive(true);
  // The parent is active again, so the behaviour's own flag is now the sole reason for the false
  // result.
  behaviour->SetEnabled(false);
  EXPECT_FALSE(behaviour->isActiveAndEnabled());
}

}  // namespace
