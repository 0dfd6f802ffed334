/*
 * Registers scenes described in JSON, loads them through the scene manager and checks the objects
 * that come out. Register returns a result holding the scene's index or an error, and a scene can
 * then be loaded by name or by that index. The tests step the player after LoadScene and look at
 * the active scene only after that step.
 */
#include "runtime/assets/scene_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"

namespace {

// Holds a list of references, used to see whether ids resolve across the roots of a scene.
class Watch : public rt::Behaviour {
 public:
  std::vector<rt::Ref<rt::SceneObject>> watched;
};

// Runs during static initialization, so "test.Watch" is known before a scene that names it is
// built.
const bool kRegistered = [] {
  rt::TypeRegistry::Register<Watch>("test.Watch").Property("watched", &Watch::watched);
  rt::ComponentAdders::Register<Watch>();
  return true;
}();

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
  // Roots come in the order of the description and keep their plain names, without the suffix that
  // prefab copies get.
  EXPECT_EQ(roots[0]->name(), "Canvas");
  EXPECT_EQ(roots[1]->name(), "Camera");
  EXPECT_EQ(roots[1]->transform()->position(), rt::Vector3(1, 2, 3));
  auto panel = rt::SceneObject::Find("Canvas/LoginPanel");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->CompareTag("Panel"));

  // Loading the scene again builds it anew.
  rt::SceneManager::LoadScene(index.value());
  player.Step(0.02f);
  // Two roots, not four: those of the first load are gone.
  EXPECT_EQ(rt::SceneManager::GetActiveScene().GetRootGameObjects().size(), 2u);
}

// Guard comes first but refers to objects under the second root, one of them a child, so
// references must be resolved across the whole scene. The inactive Dock and its child can still be
// referenced.
TEST(SceneFileTest, ReferencesReachObjectsUnderEveryRoot) {
  rt::Player player;
  auto index = rt::SceneFile::Register("Port", R"({"objects": [
      {"name": "Guard", "components": [{"type": "test.Watch",
          "fields": {"watched": [{"object": "ship"}, {"object": "gate"}]}}]},
      {"name": "Dock", "id": "gate", "active": false, "children": [{"name": "Ship", "id": "ship"}]}]})");
  ASSERT_TRUE(index) << index.error();
  rt::SceneManager::LoadScene("Port");
  player.Step(0.02f);
  auto watch = rt::SceneObject::Find("Guard")->GetComponent<Watch>();
  const auto roots = rt::SceneManager::GetActiveScene().GetRootGameObjects();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[1]->name(), "Dock");
  EXPECT_FALSE(roots[1]->activeSelf());
  // The order follows the list in the JSON, ship before gate, not the order of the objects.
  EXPECT_EQ(watch->watched, (std::vector<rt::Ref<rt::SceneObject>>{
                                roots[1]->transform()->GetChild(0)->gameObject(), roots[1]}));
}

// In the last case the two equal ids sit under different roots, so ids must be unique in the whole
// scene. Every error has to name the scene.
TEST(SceneFileTest, RefusesMalformedDescriptions) {
  for (const char* json : {"{", "[]", R"({"objects": 3})", R"({"objects": [{"children": 1}]})",
                           R"({"objects": [{"id": "a"}, {"children": [{"id": "a"}]}]})"}) {
    SCOPED_TRACE(json);
    auto index = rt::SceneFile::Register("Broken", json);
    ASSERT_FALSE(index);
    EXPECT_NE(index.error().find("scene 'Broken'"), std::string::npos);
  }
}

}  // namespace
