// The skeleton controllers in the composed host: scene files name them and the host adds each
// by that name; model clips' events reach the animation event relay by method name.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/composition.h"
#include "runtime/anim/animator.h"
#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"
#include "ui/animation_event_handler.h"

namespace {

// Takes the two steps that lead from a name to a component: the type registry turns the text into
// a C++ type, and the adders create a component of that type. A controller has to be known to
// both.
TEST(SkeletonCtrlsHostTest, TheHostAddsTheSkeletonControllersByName) {
  rt::Player player;
  Quillory::RegisterHostTypes();
  auto object = rt::SceneObject::Create("host");
  // Names have to match exactly; some carry the namespace and others stand bare.
  for (const char* name : {"Quillory.SkeletonAnimationCtrl", "Quillory.SkeletonGraphicCtrl",
                           "SkeletonRandomDelay", "Quillory.AnimationEventHandler", "BoneFollower",
                           "FbxTransparency", "RotationController", "UVScroll"}) {
    SCOPED_TRACE(name);
    const rt::TypeInfo* type = rt::TypeRegistry::Global().Find(std::string(name));
    // ASSERT, since the next line reads through the pointer; a missing name thus ends the whole
    // test, and the trace tells which one it was.
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(rt::ComponentAdders::AddTo(*object, type->cpp_type()));
  }
}

TEST(SkeletonCtrlsHostTest, ClipEventsCallTheRelayByMethodName) {
  rt::Player player;
  Quillory::RegisterHostTypes();
  // Connects animators to this player, whose steps then move the clip forward.
  Quillory::InstallAnimatorUpdates(player);
  auto hero = rt::SceneObject::Create("hero");
  auto relay = hero->AddComponent<Quillory::AnimationEventHandler>();
  std::string seen;
  // Both callbacks append to one string, so the check at the end covers order and number as well
  // as arrival.
  relay->SetStartCallback([&seen] { seen += "start "; });
  relay->SetCompleteCallback([&seen] { seen += "complete"; });
  auto controller = std::make_shared<rt::RuntimeAnimatorController>("hero", R"({
    "clips": [{"name": "jump", "length": 1, "events": [
      {"time": 0.1, "functionName": "OnAnimationStart"},
      {"time": 0.9, "functionName": "OnAnimationComplete"}]}],
    "layers": [{"name": "Base Layer", "states": [{"name": "jump", "clip": "jump"}]}]})");
  // A mistake in the JSON above would show here, before it could look like events that never
  // fired.
  ASSERT_EQ(controller->error(), "");
  hero->AddComponent<rt::Animator>()->SetRuntimeAnimatorController(controller);
  // Twelve frames of 0.1 s make 1.2 s, past the events at 0.1 and 0.9 and past the clip's length
  // of 1; each event is still expected just once.
  for (int frame = 0; frame < 12; ++frame) player.Step(0.1f);
  EXPECT_EQ(seen, "start complete");
}

}  // namespace
