/*
 * Runs the scene manager through the player's frames: scenes are registered as builder functions,
 * loads and unloads are requested, and player.Step carries the requests out. The fixture's
 * builders, listeners and Resident components append to one global journal, so a test can compare
 * the whole order of destroying, building, waking and event calls with a single list. Requests are
 * checked twice in several tests, before the step to show that nothing has happened yet and after
 * it for the result. Expected build indexes rest on the order in which SetUp registers the scenes.
 */
#include "runtime/core/scene_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/time.h"

namespace {

using ::testing::ElementsAre;

// Global because the captureless builders and listeners and the Resident components have no
// reference to the fixture. It outlives a test, so SetUp has to empty it.
std::vector<std::string> g_journal;

class Resident : public rt::Behaviour {
 protected:
  void Awake() override { g_journal.push_back("Awake " + name()); }
  void OnDestroy() override { g_journal.push_back("OnDestroy " + name()); }
};

std::vector<std::string> RootNames(rt::Scene scene) {
  std::vector<std::string> names;
  for (const auto& root : scene.GetRootGameObjects()) {
    names.push_back(root->name());
  }
  return names;
}

class SceneManagerTest : public ::testing::Test {
 protected:
  // Town is registered first and gets build index 0, Farm gets 1. Swapping the two calls would
  // break the tests that load by index.
  void SetUp() override {
    g_journal.clear();
    rt::SceneManager::AddScene("Town", [](rt::Scene scene) {
      // This entry and "built" bracket the creation of the objects, so an Awake that ran during
      // building would show up between them.
      g_journal.push_back("build " + scene.name());
      rt::SceneObject::Create("hall")->AddComponent<Resident>();
      rt::SceneObject::Create("well")->AddComponent<Resident>();
      g_journal.push_back("built");
    });
    // This builder journals nothing itself, so loading Farm leaves only the entries of barn and of
    // the listeners.
    rt::SceneManager::AddScene(
        "Farm", [](rt::Scene) { rt::SceneObject::Create("barn")->AddComponent<Resident>(); });
    rt::SceneManager::sceneLoaded().AddListener([](rt::Scene scene, rt::LoadSceneMode mode) {
      g_journal.push_back(std::string("loaded ") + scene.name() +
                          (mode == rt::LoadSceneMode::Single ? " single" : " additive"));
    });
    rt::SceneManager::sceneUnloaded().AddListener([](rt::Scene scene) {
      // The suffix appears only if the scene still reports itself loaded while the event runs. The
      // expected lists hold the plain text, which pins isLoaded() to false at that moment.
      g_journal.push_back("unloaded " + scene.name() + (scene.isLoaded() ? " (still)" : ""));
    });
  }

  // As a member it is constructed before SetUp runs, so the player exists when the scenes and
  // listeners are registered.
  rt::Player player;
};

TEST_F(SceneManagerTest, BuildList) {
  EXPECT_EQ(rt::SceneManager::sceneCountInBuildSettings(), 2);
  // The return value is the new build index: Town and Farm hold 0 and 1, so the third scene gets
  // 2.
  EXPECT_EQ(rt::SceneManager::AddScene("Sea", [](rt::Scene) {}), 2);
  EXPECT_THROW(rt::SceneManager::AddScene("Town", [](rt::Scene) {}), std::invalid_argument);
  EXPECT_THROW(rt::SceneManager::AddScene("", [](rt::Scene) {}), std::invalid_argument);
  EXPECT_THROW(rt::SceneManager::AddScene("Void", nullptr), std::invalid_argument);
  // Registering loads nothing; the untitled starting scene is still the only one.
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name(), "Untitled");
  EXPECT_EQ(rt::SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesAndKeepsPersistentObjects) {
  auto stays = rt::SceneObject::Create("stays");
  stays->AddComponent<Resident>();
  rt::Object::DontDestroyOnLoad(stays);
  auto goes = rt::SceneObject::Create("goes");
  goes->AddComponent<Resident>();
  // Kept across the load to show what an old handle gives afterwards: it is no longer valid but
  // can still tell its name.
  rt::Scene first = rt::SceneManager::GetActiveScene();
  // Drops whatever creating the two objects journaled, so the list below covers the load alone.
  g_journal.clear();

  rt::SceneManager::LoadScene("Town");
  EXPECT_EQ(rt::SceneManager::GetActiveScene(), first);  // not before the next frame
  player.Step(0.25f);
  // The first step performs the load at time 0.25. The second moves the clock to 0.5, which leaves
  // 0.25 since the level load.
  player.Step(0.25f);

  rt::Scene town = rt::SceneManager::GetActiveScene();
  EXPECT_EQ(town.name(), "Town");
  EXPECT_EQ(town.buildIndex(), 0);
  EXPECT_TRUE(town.isLoaded());
  // The old scene is destroyed and reported unloaded before the new builder runs. "stays" has a
  // Resident too, so its missing OnDestroy entry shows that it was left alone.
  EXPECT_THAT(g_journal, ElementsAre("OnDestroy goes", "unloaded Untitled", "build Town", "built",
                                     "Awake hall", "Awake well", "loaded Town single"));
  EXPECT_THAT(RootNames(town), ElementsAre("hall", "well"));
  EXPECT_TRUE(stays);
  EXPECT_FALSE(goes);
  EXPECT_FALSE(first.IsValid());
  EXPECT_EQ(first.name(), "Untitled");
  // The persistent object lives on outside Town, yet its scene is not counted.
  EXPECT_EQ(rt::SceneManager::sceneCount(), 1);
  EXPECT_FLOAT_EQ(rt::Time::timeSinceLevelLoad(), 0.25f);
  EXPECT_FLOAT_EQ(rt::Time::time(), 0.5f);
  EXPECT_EQ(rt::SceneObject::Find("stays"), stays);
  EXPECT_EQ(rt::SceneObject::Find("hall")->scene(), town);
}

TEST_F(SceneManagerTest, AdditiveLoadAndUnload) {
  rt::SceneManager::LoadScene(0);
  player.Step(0.1f);
  rt::SceneManager::LoadScene("Farm", rt::LoadSceneMode::Additive);
  player.Step(0.1f);
  rt::Scene town = rt::SceneManager::GetSceneByName("Town");
  rt::Scene farm = rt::SceneManager::GetSceneByName("Farm");
  EXPECT_EQ(rt::SceneManager::sceneCount(), 2);
  EXPECT_EQ(rt::SceneManager::GetSceneAt(0), town);
  EXPECT_EQ(rt::SceneManager::GetSceneAt(1), farm);
  EXPECT_THROW(rt::SceneManager::GetSceneAt(2), std::out_of_range);
  EXPECT_EQ(rt::SceneManager::GetActiveScene(), town);
  // New objects go to the active scene, and an additive load does not change which one that is.
  EXPECT_EQ(rt::SceneObject::Create("new")->scene(), town);
  EXPECT_TRUE(rt::SceneManager::SetActiveScene(farm));
  EXPECT_EQ(rt::SceneObject::Create("newer")->scene(), farm);
  // hall, well and barn; "new" and "newer" carry no Resident.
  EXPECT_EQ(rt::Object::FindObjectsOfType<Resident>().size(), 3u);

  g_journal.clear();
  auto unload = rt::SceneManager::UnloadSceneAsync(farm);
  ASSERT_TRUE(unload);
  // Unloading is only requested here; the objects go during the next step.
  EXPECT_FALSE(unload->isDone());
  player.Step(0.1f);
  EXPECT_TRUE(unload->isDone());
  EXPECT_THAT(g_journal, ElementsAre("OnDestroy barn", "unloaded Farm"));
  // The unloaded scene was the active one, so the remaining scene has to take over.
  EXPECT_EQ(rt::SceneManager::GetActiveScene(), town);
  // It was created in Farm after the load, and goes with that scene just like the objects made by
  // the builder.
  EXPECT_FALSE(rt::SceneObject::Find("newer"));
  EXPECT_EQ(rt::Object::FindObjectsOfType<Resident>().size(), 2u);
}

TEST_F(SceneManagerTest, RefusesToUnloadWhatCannotBeUnloaded) {
  rt::LogCapture log;
  auto kept = rt::SceneObject::Create("kept");
  rt::Object::DontDestroyOnLoad(kept);
  EXPECT_FALSE(rt::SceneManager::UnloadSceneAsync(rt::SceneManager::GetActiveScene()));
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "Unloading the last loaded scene Untitled"));
  EXPECT_FALSE(rt::SceneManager::UnloadSceneAsync(kept->scene()));
  EXPECT_FALSE(rt::SceneManager::UnloadSceneAsync("Nowhere"));
  EXPECT_FALSE(rt::SceneManager::UnloadSceneAsync(7));
  // The scene of the persistent object, the unknown name and the index 7 give one error apiece.
  // The last loaded scene gives a warning, which is not counted here.
  EXPECT_EQ(log.Count(rt::LogType::Error), 3u);
  // A request queued in spite of the refusal would be carried out in this step.
  player.Step(0.1f);
  EXPECT_TRUE(kept);
}

TEST_F(SceneManagerTest, UnknownScenesLogErrors) {
  rt::LogCapture log;
  rt::SceneManager::LoadScene("Nowhere");
  rt::SceneManager::LoadScene(5);
  EXPECT_FALSE(rt::SceneManager::LoadSceneAsync("Nowhere"));
  EXPECT_FALSE(rt::SceneManager::LoadSceneAsync(-1));
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "Scene 'Nowhere' couldn't be loaded because it has not been added to "
                           "the build settings."));
  // Two plain loads and two async ones, with one error per call. The async calls also return an
  // empty operation.
  EXPECT_EQ(log.Count(rt::LogType::Error), 4u);
  player.Step(0.1f);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressAndWaitsForActivation) {
  auto operation = rt::SceneManager::LoadSceneAsync("Town");
  ASSERT_TRUE(operation);
  int completions = 0;
  operation->completed().AddListener([&completions](rt::AsyncOperation& done) {
    ++completions;
    EXPECT_TRUE(done.isDone());
  });
  // Must come before the first step, or Town would be activated in it.
  operation->SetAllowSceneActivation(false);
  auto behind = rt::SceneManager::LoadSceneAsync("Farm", rt::LoadSceneMode::Additive);
  EXPECT_EQ(operation->progress(), 0.0f);

  player.Step(0.1f);
  player.Step(0.1f);
  // A load held back from activation stops at 0.9, and more steps do not move it. The Farm load
  // queued behind it has to wait as well.
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  EXPECT_FALSE(operation->isDone());
  EXPECT_FALSE(behind->isDone());
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name(), "Untitled");

  operation->SetAllowSceneActivation(true);
  player.Step(0.1f);
  EXPECT_TRUE(operation->isDone());
  EXPECT_TRUE(behind->isDone());
  EXPECT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(rt::SceneManager::GetActiveScene().name(), "Town");
  // Both loads finish in one step in the order they were requested. Had Farm gone first, the
  // single load of Town would have replaced it and left one scene.
  EXPECT_EQ(rt::SceneManager::sceneCount(), 2);
}

class Loader : public rt::Behaviour {
 protected:
  void Start() override {
    // The lambda object is a temporary that dies at the end of this statement while the coroutine
    // lives on. It captures nothing, since a capture would dangle after the first suspension.
    StartCoroutine([]() -> rt::Routine {
      auto operation = rt::SceneManager::LoadSceneAsync("Farm");
      co_yield operation;
      g_journal.push_back("waited for " + rt::SceneManager::GetActiveScene().name() + " at frame " +
                          std::to_string(rt::Time::frameCount()));
    }());
  }
};

TEST_F(SceneManagerTest, RoutineOnPersistentObjectWaitsForALoad) {
  auto loader = rt::SceneObject::Create("loader");
  loader->AddComponent<Loader>();
  // The single load destroys the other objects of the old scene, so the routine's owner has to be
  // persistent to see the load finish.
  rt::Object::DontDestroyOnLoad(loader);
  // Four steps go past frame 2, where the routine resumes; a second resumption would add another
  // entry.
  for (int i = 0; i < 4; ++i) {
    player.Step(0.1f);
  }
  EXPECT_THAT(g_journal, ElementsAre("unloaded Untitled", "Awake barn", "loaded Farm single",
                                     "waited for Farm at frame 2"));
}

TEST_F(SceneManagerTest, ObjectsMadeByBuilderWakeOnlyAfterTheWholeSceneIsBuilt) {
  rt::SceneManager::AddScene("Nested", [](rt::Scene) {
    auto parent = rt::SceneObject::Create("parent");
    parent->AddComponent<Resident>();
    // Objects count as inactive while the builder runs, which holds back their Awake until the
    // scene is complete.
    EXPECT_FALSE(parent->activeInHierarchy());
    auto child = rt::SceneObject::Create("child");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Resident>();
    g_journal.push_back("built");
  });
  rt::SceneManager::LoadScene("Nested");
  player.Step(0.1f);
  // The parent wakes before its child, and both after "built". Untitled held no Resident, so no
  // OnDestroy entry comes first.
  EXPECT_THAT(g_journal, ElementsAre("unloaded Untitled", "built", "Awake parent", "Awake child",
                                     "loaded Nested single"));
}

}  // namespace
