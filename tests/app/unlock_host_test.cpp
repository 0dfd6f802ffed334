// The building order, occlusion fading and unlock pieces in the composed host: scene files and
// scripts name their behaviours, and the host can add each by that name; animator controllers
// name the unlock animations' state behaviour.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/composition.h"
#include "runtime/anim/animator.h"
#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace {

// Each name must resolve exactly as written, some with the Quillory prefix and some without,
// because the lookup is by string.
TEST(UnlockHostTest, TheHostAddsTheUnlockTypesByName) {
  rt::Player player;
  // The registry lookups below depend on this registration.
  Quillory::RegisterHostTypes();
  for (const char* name :
       {"BuildingSort", "Quillory.BuildingTransparentManager", "Quillory.PlayerRaycaster",
        "FloorsCtrl", "RoadsCtrl", "WallsCtrl", "RailsCtrl", "RubishCtrl", "BindingObject",
        "RegionEffect", "RegionEffectGUI"}) {
    SCOPED_TRACE(name);
    auto object = rt::SceneObject::Create(name);
    const rt::TypeInfo* type = rt::TypeRegistry::Global().Find(std::string(name));
    // Has to be an ASSERT, since type is dereferenced on the next line.
    ASSERT_NE(type, nullptr);
    // Adding goes by the C++ type found in the registry, so a behaviour needs a registered name
    // and an adder as well.
    EXPECT_TRUE(rt::ComponentAdders::AddTo(*object, type->cpp_type()));
  }
}

TEST(UnlockHostTest, AnUnlockAnimationsStateFadesTheHeapsSpritesByName) {
  rt::Player player;
  Quillory::RegisterHostTypes();
  Quillory::InstallAnimatorUpdates(player);
  // The trigger "open" leads from any state to the state "open", whose ChildrenFade behaviour is
  // given by type name and pointed at the child called "dirt".
  auto controller = std::make_shared<rt::RuntimeAnimatorController>("heap", R"({
    "parameters": [{"name": "open", "type": "Trigger"}],
    "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "open", "length": 1}],
    "layers": [{"name": "Base Layer", "states": [
      {"name": "idle", "clip": "idle"},
      {"name": "open", "clip": "open",
       "behaviours": [{"type": "ChildrenFade", "child_name": "dirt"}]}],
      "anyStateTransitions": [{"to": "open", "conditions": [{"parameter": "open"}]}]}]})");
  // The hierarchy is tile, dirt, stain: the animator sits on the tile, the behaviour names the
  // dirt, and the effect is read on the stain one level further down.
  auto tile = rt::SceneObject::Create("tile");
  auto dirt = rt::SceneObject::Create("dirt");
  dirt->transform()->SetParent(tile->transform());
  dirt->AddComponent<rt::SpriteRenderer>()->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  auto stain = rt::SceneObject::Create("stain");
  stain->transform()->SetParent(dirt->transform());
  auto stainSprite = stain->AddComponent<rt::SpriteRenderer>();
  stainSprite->SetColor({0.2f, 0.4f, 0.6f, 0.8f});

  // Capturing begins before the controller is assigned, so errors raised while its behaviours are
  // set up are counted too.
  rt::LogCapture log;
  auto animator = tile->AddComponent<rt::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  animator->SetTrigger("open");
  // Three steps make 0.375 seconds, well inside the one-second clip of "open".
  for (int i = 0; i < 3; ++i) player.Step(0.125f);
  ASSERT_EQ(animator->GetCurrentAnimatorStateInfo(0).name(), "open");
  // Only alpha changes: the dirt's 0.5 times the stain's own 0.8 gives 0.4, while red, green and
  // blue stay as they were set.
  EXPECT_EQ(stainSprite->color(), rt::Color(0.2f, 0.4f, 0.6f, 0.5f * 0.8f))
      << "the stain follows the dirt's alpha";
  EXPECT_EQ(log.Count(rt::LogType::Error), 0u);
}

}  // namespace
