/*
 * Checks that one component creates the engine, passes itself to it as the delay behaviour, and
 * moves its own object into the persistent scene.
 */
#include "engine/engine_behaviour.h"

#include <gtest/gtest.h>

#include "engine/engine_system.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "runtime/io/app_paths.h"
#include "temp_dir.h"

namespace {

TEST(EngineBehaviourTest, MakesOneEngineOnItselfAndKeepsItsObject) {
  test::TempDir folder;
  // Set before the component is added, because an engine derives its folders from these paths when
  // it is constructed.
  rt::AppPaths::SetCurrent({folder.path() / "app", folder.path() / "data"});
  rt::Player player;
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("Engine");
  rt::Ref<EngineBehaviour> behaviour = object->AddComponent<EngineBehaviour>();

  const auto& engine = behaviour->System();
  ASSERT_TRUE(engine);
  // The raw instance pointer must be the very engine the behaviour owns.
  EXPECT_EQ(Tessary::EngineSystem::Instance(), engine.get());
  EXPECT_EQ(engine->Delay().get(), behaviour.get());
  EXPECT_FALSE(engine->DevelopMode());
  EXPECT_EQ(engine->RelativePath(), "");
  EXPECT_TRUE(engine->TaskManager());
  EXPECT_EQ(object->scene().name(), rt::SceneManager::kPersistentSceneName);
}

}  // namespace
