// The video pieces in the composed host: scene files name the player, the controller and the
// dissolve, with the controller's authored fields.

#include <gtest/gtest.h>

#include <string>

#include "app/composition.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace {

TEST(VideoHostTest, TheHostAddsTheVideoTypesByName) {
  rt::Player player;
  Quillory::RegisterHostTypes();
  auto object = rt::SceneObject::Create("host");
  for (const char* name :
       {"rt.VideoPlayer", "Quillory.VideoController", "Quillory.VideoDissolveEffect"}) {
    SCOPED_TRACE(name);
    const rt::TypeInfo* type = rt::TypeRegistry::Global().Find(std::string(name));
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(rt::ComponentAdders::AddTo(*object, type->cpp_type()));
  }
  const rt::TypeInfo* controller = rt::TypeRegistry::Global().Find("Quillory.VideoController");
  for (const char* field : {"video", "captions", "cgImage", "noPlayAfterPrepare"}) {
    EXPECT_NE(controller->FindProperty(field), nullptr) << field;
  }
}

}  // namespace
