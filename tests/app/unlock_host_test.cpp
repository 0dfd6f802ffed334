// The building order, occlusion fading and unlock pieces in the composed host: scene files and
// scripts name their behaviours, and the host can add each by that name.

#include <gtest/gtest.h>

#include <string>

#include "app/composition.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace {

TEST(UnlockHostTest, TheHostAddsTheUnlockTypesByName) {
  rt::Player player;
  Quillory::RegisterHostTypes();
  for (const char* name :
       {"BuildingSort", "Quillory.BuildingTransparentManager", "Quillory.PlayerRaycaster",
        "FloorsCtrl", "RoadsCtrl", "WallsCtrl", "RailsCtrl", "RubishCtrl", "BindingObject"}) {
    SCOPED_TRACE(name);
    auto object = rt::SceneObject::Create(name);
    const rt::TypeInfo* type = rt::TypeRegistry::Global().Find(std::string(name));
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(rt::ComponentAdders::AddTo(*object, type->cpp_type()));
  }
}

}  // namespace
