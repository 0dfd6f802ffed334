/*
 * Checks the helpers that copy assets and scene objects: where a copy is placed, what is logged
 * when the source is missing, and that destroying takes effect at once. Lookup by name tries the
 * loaded assets first and then the application's built-in resources, and each miss logs an error.
 */
#include "resources/bridge_resource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "asset_load_support.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/transform.h"

namespace {

using Bridge::Resource;
using test::EngineEnvironment;

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new test::DeviceEngineEnvironment);

void Put(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(BridgeResourceTest, ABuiltInResourceStandsInForAMissingAssetWithOneError) {
  // The prefab is written only to the application's Resources folder and is in no package, so the
  // first lookup misses and the built-in one succeeds.
  Put(EngineEnvironment::AppFolder() / "Resources" / "fx" / "Spark.prefab", R"({"name":"Spark"})");
  auto parent = rt::SceneObject::Create("parent");
  parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});
  rt::LogCapture log;
  rt::Ref<rt::Object> copy = Resource::InstantiateFromAssetName("fx/Spark", parent, false);
  auto* go = dynamic_cast<rt::SceneObject*>(copy.get());
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Spark(Clone)");
  EXPECT_EQ(go->transform()->parent(), parent->transform());
  // The prefab gives no position, so the copy sits at its parent's origin: 0 + 10 = 10 on x.
  EXPECT_EQ(go->transform()->position(), (rt::Vector3{10.0f, 0.0f, 0.0f}));
  std::size_t ours = 0;
  // Each comparison adds 0 or 1, so the sum is the number of matching messages. Contains could not
  // tell one from two.
  for (const std::string& message : log.Messages(rt::LogType::Error))
    ours += message.find("Resource.InstantiateFromAssetName: Can not get asset: fx/Spark") !=
            std::string::npos;
  EXPECT_EQ(ours, 1u);

  // Emptying the capture keeps the first lookup's error out of the second count.
  log.Clear();
  EXPECT_FALSE(Resource::InstantiateFromAssetName("fx/Nothing", nullptr, false));
  ours = 0;
  for (const std::string& message : log.Messages(rt::LogType::Error))
    ours += message.find("Can not get asset: fx/Nothing") != std::string::npos;
  EXPECT_EQ(ours, 2u) << "once for the cache, once for the built-in resources";
}

TEST(BridgeResourceTest, CopiesKeepWorldPlacementWhenAskedAndNullsAreLogged) {
  auto original = rt::SceneObject::Create("tree");
  original->transform()->SetPosition({1.0f, 2.0f, 3.0f});
  auto parent = rt::SceneObject::Create("parent");
  parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});
  // With true the copy keeps its world position of (1, 2, 3) under a parent at x = 10. With false,
  // below, the same numbers are taken as local, which gives 1 + 10 = 11 on x.
  auto world = Resource::InstantiateFromAsset(original, parent->transform(), true);
  auto* kept = dynamic_cast<rt::SceneObject*>(world.get());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->transform()->position(), (rt::Vector3{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(kept->transform()->parent(), parent->transform());
  auto local = Resource::InstantiateFromAsset(original, parent, false);
  EXPECT_EQ(dynamic_cast<rt::SceneObject*>(local.get())->transform()->position(),
            (rt::Vector3{11.0f, 2.0f, 3.0f}));

  rt::LogCapture log;
  EXPECT_FALSE(Resource::InstantiateFromAsset(nullptr, nullptr, false));
  // Null input gives a null result and an error line, not an exception.
  EXPECT_FALSE(Resource::InstantiateFromGO(nullptr));
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "GameUtil.InstantiateFromAsset: Asset object is null !"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "GameUtil.InstantiateFromGO: Go is null !"));

  auto copy = Resource::InstantiateFromGO(original);
  ASSERT_TRUE(copy);
  Resource::DestroySceneObject(copy);
  EXPECT_FALSE(copy) << "destroyed at once";
}

}  // namespace
