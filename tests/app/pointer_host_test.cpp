// The pointer pieces in the composed host: scene files and scripts name the pointer behaviours,
// the widgets and the animator a button adds, and the host can add each by that name.

#include <gtest/gtest.h>

#include <string>

#include "app/composition.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace {

TEST(PointerHostTest, TheHostAddsThePointerTypesByName) {
  rt::Player player;
  Quillory::RegisterHostTypes();
  auto object = rt::SceneObject::Create("host");
  for (const char* name :
       {"rt.EventSystem", "rt.EventTrigger", "rt.Slider", "rt.Scrollbar", "rt.InputField",
        "rt.Mask", "rt.Shadow", "rt.Animator", "Quillory.UIEventListener", "UILongPress",
        "UIInputChecker", "ImageMaskHoles", "Quillory.GuideMaskComponent",
        "Quillory.UICheckMask", "EmptyImage", "Hole", "HoleImage", "Quillory.ButtonComponent",
        "UIGray", "Quillory.ChestGraySetter", "SetColorGroup", "EventTriggerForLua"}) {
    SCOPED_TRACE(name);
    const rt::TypeInfo* type = rt::TypeRegistry::Global().Find(std::string(name));
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(rt::ComponentAdders::AddTo(*object, type->cpp_type()));
  }
}

}  // namespace
