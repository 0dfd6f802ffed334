// The list pieces in the composed host: scene files and scripts name the scroll view, the
// recycling list and its cells, the pager and the scroll-view aids, and the host adds each by
// that name.

#include <gtest/gtest.h>

#include <string>

#include "app/composition.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace {

TEST(ListHostTest, TheHostAddsTheListTypesByName) {
  rt::Player player;
  Quillory::RegisterHostTypes();
  auto object = rt::SceneObject::Create("host");
  for (const char* name :
       {"rt.ScrollRect", "Quillory.UI.ScrollListRenderer", "Quillory.UI.ScrollListItem",
        "Quillory.UI.GridPageView", "ScrollViewItemSeeker", "DragableInScrollRect"}) {
    SCOPED_TRACE(name);
    const rt::TypeInfo* type = rt::TypeRegistry::Global().Find(std::string(name));
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(rt::ComponentAdders::AddTo(*object, type->cpp_type()));
  }
}

}  // namespace
