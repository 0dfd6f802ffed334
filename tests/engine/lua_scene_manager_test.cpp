#include "engine/lua_scene_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/object.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"
#include "runtime/types/type_registry.h"

namespace {

using Quillory::LuaSceneManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> g_journal;

// Notes "label name value@frame", the value with two decimals.
ACTION_STRING_FLOAT Noting(std::string label) {
  return [label = std::move(label)](const std::string& name, float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    g_journal.push_back(label + " " + name + " " + text + "@" +
                        std::to_string(rt::Time::frameCount()));
  };
}

class LuaSceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_journal.clear();
    for (const char* name : {"A", "B"}) {
      rt::SceneManager::AddScene(name, [](rt::Scene scene) {
        g_journal.push_back("build " + scene.name() + "@" + std::to_string(rt::Time::frameCount()));
        rt::SceneObject::Create("in " + scene.name());
      });
    }
    auto root = rt::SceneObject::Create("__EngineRoot__");
    rt::Object::DontDestroyOnLoad(root);
    manager = root->AddComponent<LuaSceneManager>();
  }

  void Load(const std::string& name, int mode, bool isPreLoad) {
    manager->LoadSceneAsync(name, mode, Noting("finish"), Noting("process"), isPreLoad);
  }
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) player.Step(0.1f);
  }

  rt::Player player;
  rt::Ref<LuaSceneManager> manager;
};

TEST_F(LuaSceneManagerTest, APreloadedSceneIsClaimedOnceWithoutASecondLoad) {
  Load("A", 1, true);
  Frames(2);
  EXPECT_THAT(g_journal, ElementsAre("process A 0.00@0", "build A@1", "finish A 1.00@1"));
  EXPECT_THAT(manager->loadSceneList, ElementsAre("A"));

  g_journal.clear();
  Load("A", 1, false);
  EXPECT_THAT(g_journal, ElementsAre("finish A 1.00@2"));  // at once, in the same call
  EXPECT_THAT(manager->loadSceneList, IsEmpty());
  Frames(2);
  EXPECT_THAT(g_journal, ElementsAre("finish A 1.00@2"));

  g_journal.clear();
  Load("A", 1, false);
  Frames(2);
  EXPECT_THAT(g_journal, ElementsAre("process A 0.00@4", "build A@5", "finish A 1.00@5"));
  EXPECT_THAT(manager->loadSceneList, IsEmpty());
}

TEST_F(LuaSceneManagerTest, EachPreloadIsClaimedByOneLoad) {
  manager->loadSceneList.AddItem("B");
  manager->loadSceneList.AddItem("A");
  manager->loadSceneList.AddItem("B");
  manager->LoadSceneAsync("B", 0, nullptr, nullptr, false);
  EXPECT_THAT(manager->loadSceneList, ElementsAre("A", "B"));
  // A callback that loads the same scene again finds the claimed entry gone.
  manager->LoadSceneAsync(
      "B", 0,
      [this](const std::string& name, float) {
        manager->LoadSceneAsync(name, 0, Noting("inner finish"), Noting("inner process"), false);
      },
      nullptr, false);
  EXPECT_THAT(manager->loadSceneList, ElementsAre("A"));
  EXPECT_THAT(g_journal, ElementsAre("inner process B 0.00@0"));
}

TEST_F(LuaSceneManagerTest, ReportsProgressEachFrameUntilTheLoadIsDone) {
  // A load ahead that waits for activation holds this one back.
  auto ahead = rt::SceneManager::LoadSceneAsync("B", rt::LoadSceneMode::Additive);
  ahead->SetAllowSceneActivation(false);
  Load("A", 1, false);
  Frames(2);
  ahead->SetAllowSceneActivation(true);
  Frames(2);
  EXPECT_THAT(g_journal, ElementsAre("process A 0.00@0", "process A 0.00@1", "process A 0.00@2",
                                     "build B@3", "build A@3", "finish A 1.00@3"));
}

TEST_F(LuaSceneManagerTest, ModeZeroReplacesTheScenesAndModeOneAddsTo) {
  Load("A", 0, false);
  Frames(1);
  EXPECT_EQ(rt::SceneManager::sceneCount(), 1);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name(), "A");

  Load("B", 1, false);
  Frames(1);
  EXPECT_EQ(rt::SceneManager::sceneCount(), 2);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name(), "A");
  EXPECT_TRUE(rt::SceneObject::Find("in A"));

  Load("B", 0, false);
  Frames(1);
  EXPECT_EQ(rt::SceneManager::sceneCount(), 1);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name(), "B");
  EXPECT_FALSE(rt::SceneObject::Find("in A"));
  EXPECT_TRUE(manager);  // the persistent root stays
  EXPECT_EQ(g_journal.back(), "finish B 1.00@3");
}

TEST_F(LuaSceneManagerTest, WhatCannotBeLoadedCallsNothing) {
  rt::LogCapture log;
  Load("Nowhere", 1, true);
  Load("A", 2, true);
  Load("A", -1, false);
  Frames(2);
  EXPECT_THAT(g_journal, IsEmpty());
  EXPECT_THAT(manager->loadSceneList, IsEmpty());
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "Scene 'Nowhere' couldn't be loaded because it has not been added to "
                           "the build settings."));
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "LuaSceneManager: load mode 2 of scene 'A' is neither 0 (single) nor "
                           "1 (additive)"));
  EXPECT_EQ(log.Count(rt::LogType::Error), 3u);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(LuaSceneManagerTest, UnloadCallsBackOnceTheSceneIsGone) {
  Load("B", 1, false);
  Frames(1);
  g_journal.clear();

  manager->UnloadSceneAsync("B", Noting("unloaded"));
  EXPECT_THAT(g_journal, IsEmpty());
  EXPECT_TRUE(rt::SceneManager::GetSceneByName("B").isLoaded());
  Frames(1);
  EXPECT_THAT(g_journal, ElementsAre("unloaded B 1.00@2"));
  EXPECT_FALSE(rt::SceneManager::GetSceneByName("B").IsValid());
  EXPECT_EQ(rt::SceneManager::sceneCount(), 1);
}

TEST_F(LuaSceneManagerTest, AnUnloadTheEngineRefusesCallsNothing) {
  rt::LogCapture log;
  manager->UnloadSceneAsync("A", Noting("unloaded"));         // not loaded
  manager->UnloadSceneAsync("Untitled", Noting("unloaded"));  // the last loaded scene
  Frames(2);
  EXPECT_THAT(g_journal, IsEmpty());
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Scene to unload is invalid"));
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "Unloading the last loaded scene Untitled"));
}

TEST_F(LuaSceneManagerTest, IsARegisteredType) {
  Quillory::RegisterLuaSceneManagerType();
  Quillory::RegisterLuaSceneManagerType();
  const rt::TypeInfo* type = rt::TypeRegistry::Global().Find("Quillory.LuaSceneManager");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->cpp_type(), std::type_index(typeid(LuaSceneManager)));
}

}  // namespace
