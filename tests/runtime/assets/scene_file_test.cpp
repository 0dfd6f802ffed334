#include "runtime/assets/scene_file.h"

#include <gtest/gtest.h>

#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"

namespace {

TEST(SceneFileTest, BuildsRootsWithTheirNamesChildrenAndPoses) {
  rt::Player player;
  auto index = rt::SceneFile::Register("Town", R"({"objects": [
      {"name": "Canvas", "children": [{"name": "LoginPanel", "tag": "Panel"}]},
      {"name": "Camera", "components": [{"type": "rt.Transform",
          "fields": {"localPosition": {"x": 1, "y": 2, "z": 3}}}]}]})");
  ASSERT_TRUE(index) << index.error();

  rt::SceneManager::LoadScene("Town");
  player.Step(0.02f);

  rt::Scene scene = rt::SceneManager::GetActiveScene();
  EXPECT_EQ(scene.name(), "Town");
  auto roots = scene.GetRootGameObjects();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "Canvas");
  EXPECT_EQ(roots[1]->name(), "Camera");
  EXPECT_EQ(roots[1]->transform()->position(), rt::Vector3(1, 2, 3));
  auto panel = rt::SceneObject::Find("Canvas/LoginPanel");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->CompareTag("Panel"));

  // Loading the scene again builds it anew.
  rt::SceneManager::LoadScene(index.value());
  player.Step(0.02f);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().GetRootGameObjects().size(), 2u);
}

TEST(SceneFileTest, RefusesMalformedDescriptions) {
  for (const char* json : {"{", "[]", R"({"objects": 3})", R"({"objects": [{"children": 1}]})"}) {
    SCOPED_TRACE(json);
    auto index = rt::SceneFile::Register("Broken", json);
    ASSERT_FALSE(index);
    EXPECT_NE(index.error().find("scene 'Broken'"), std::string::npos);
  }
}

}  // namespace
