#include "engine/lua_helper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/consts.h"
#include "runtime/assets/shader.h"
#include "runtime/assets/texture2d.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_manager.h"
#include "runtime/io/app_paths.h"
#include "runtime/io/faulty_file_system.h"
#include "runtime/io/file_system.h"
#include "runtime/render/trail_renderer.h"
#include "runtime/types/component_adders.h"
#include "temp_dir.h"

namespace {

using Quillory::LuaHelper;
namespace fs = std::filesystem;

class LuaHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = rt::AppPaths::Current();
    rt::AppPaths::SetCurrent({dir_.path() / "app", dir_.path() / "data"});
  }
  void TearDown() override { rt::AppPaths::SetCurrent(saved_); }

  void Put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  fs::path Data() const { return dir_.path() / "data"; }

  test::TempDir dir_;
  rt::AppPaths saved_;
  rt::Player player;
};

TEST_F(LuaHelperTest, BeijingDayStartAtTheDayEdges) {
  EXPECT_EQ(LuaHelper::BeijingTimeZone().Id(), "quenlow_beijing_timezone");
  EXPECT_EQ(LuaHelper::BeijingTimeZone().DisplayName(), "(GMT+08:00)Asia/Beijing");
  EXPECT_EQ(LuaHelper::BeijingTimeZone().StandardName(), "Beijing");
  // 2026-03-01 00:00:00 in UTC+8 is 2026-02-28 16:00:00 UTC.
  const std::int64_t day = 1772294400;
  struct Case {
    std::int64_t instant, expected;
  };
  const Case cases[] = {
      {day, day},                            // 00:00:00 gives itself
      {day + 86399, day},                    // 23:59:59 the same day
      {day + 86400, day + 86400},            // the next day
      {day - 1, day - 86400},                // a second before: the day before
      {day + 6 * 3600 + 13 * 60 + 20, day},  // 22:13:20 UTC of the previous UTC day
      {0, -8 * 3600},
      {-1 - 8 * 3600, -86400 - 8 * 3600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LuaHelper::GetBeijingDayStartTsFromUnixTimeSeconds(c.instant), c.expected)
        << c.instant;
  }
}

TEST_F(LuaHelperTest, LookAt2DTurnsUpTowardsTheTarget) {
  auto go = rt::SceneObject::Create("go");
  go->transform()->SetPosition({1, 1, 0});
  LuaHelper::LookAt2D(*go->transform(), {1, 5, 0});
  EXPECT_NEAR(go->transform()->eulerAngles().z, 0.0f, 1e-3f) << "straight up does not turn it";
  LuaHelper::LookAt2D(*go->transform(), {3, 1, 0});
  EXPECT_NEAR(go->transform()->eulerAngles().z, 270.0f, 1e-3f);
  LuaHelper::LookAt2D(*go->transform(), {-1, 1, 0});
  EXPECT_NEAR(go->transform()->eulerAngles().z, 90.0f, 1e-3f);
  LuaHelper::LookAt2D(*go->transform(), {0, 0, 0});
  EXPECT_NEAR(go->transform()->up().x, -0.7071f, 1e-3f);
  EXPECT_NEAR(go->transform()->up().y, -0.7071f, 1e-3f);
}

TEST_F(LuaHelperTest, CopyFolderCopiesTheTopFilesAndCutsOnlyWhatWasCopied) {
  Put(Data() / "from" / "a.txt", "one");
  Put(Data() / "from" / "b.txt", "two");
  Put(Data() / "from" / "sub" / "c.txt", "three");
  LuaHelper::CopyFolder("from", "to/copy", false);
  EXPECT_TRUE(fs::exists(Data() / "from" / "a.txt"));
  EXPECT_TRUE(fs::exists(Data() / "to" / "copy" / "b.txt"));
  EXPECT_FALSE(fs::exists(Data() / "to" / "copy" / "sub")) << "no subfolders";

  LuaHelper::CopyFolder("missing", "made", true);
  EXPECT_TRUE(fs::is_directory(Data() / "made")) << "the target is made first";

  rt::FaultyFileSystem faulty(rt::FileSystem::Current());
  rt::FileSystem::SetCurrent(&faulty);
  faulty.FailAt(2);  // the first file's copy
  {
    rt::LogCapture log;
    LuaHelper::CopyFolder("from", "cut", true);
    EXPECT_TRUE(log.Contains(rt::LogType::Error, "CopyFolder"));
  }
  rt::FileSystem::SetCurrent(nullptr);
  EXPECT_TRUE(fs::exists(Data() / "from" / "a.txt")) << "a source whose copy failed stays";
  EXPECT_FALSE(fs::exists(Data() / "from" / "b.txt"));
  std::ifstream moved(Data() / "cut" / "b.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), "two");
  EXPECT_TRUE(fs::is_directory(Data() / "from")) << "the source folder stays";
}

TEST_F(LuaHelperTest, CopyFolderRefusesNamesThatLeaveTheDataFolder) {
  Put(dir_.path() / "outside" / "secret.txt", "x");
  Put(Data() / "in" / "file.txt", "y");
  for (const auto& [from, to] :
       std::initializer_list<std::pair<const char*, const char*>>{{"../outside", "stolen"},
                                                                  {"in", "../escaped"},
                                                                  {"/etc", "x"},
                                                                  {"in", "a\\b"},
                                                                  {"", "x"},
                                                                  {"in", "a/./b"}}) {
    rt::LogCapture log;
    LuaHelper::CopyFolder(from, to, true);
    EXPECT_EQ(log.Count(rt::LogType::Error), 1u) << from << " -> " << to;
  }
  EXPECT_TRUE(fs::exists(dir_.path() / "outside" / "secret.txt"));
  EXPECT_TRUE(fs::exists(Data() / "in" / "file.txt"));
  EXPECT_FALSE(fs::exists(Data() / "stolen"));
  EXPECT_FALSE(fs::exists(dir_.path() / "escaped"));

  fs::create_directory_symlink(dir_.path() / "outside", Data() / "link");
  LuaHelper::CopyFolder("link", "stolen", true);
  EXPECT_TRUE(fs::exists(dir_.path() / "outside" / "secret.txt")) << "a link out is refused";
}

TEST_F(LuaHelperTest, BuiltinResourcesOfEachKind) {
  rt::Texture2D image(3, 2);
  Put(dir_.path() / "app" / "Resources" / "ui" / "Icon.png", image.EncodeToPNG());
  Put(dir_.path() / "app" / "Resources" / "ui" / "Panel.prefab", "{\"name\":\"Panel\"}");
  Put(dir_.path() / "app" / "Resources" / "fonts" / "Main.ttf", "font bytes");
  Put(dir_.path() / "app" / "Resources" / "anim" / "Door.controller", "{}");

  auto sprite = LuaHelper::LoadSprite("ui/Icon");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect().width, 3.0f);
  EXPECT_EQ(LuaHelper::LoadSprite("ui/Icon"), sprite) << "loaded once while held";
  EXPECT_FALSE(LuaHelper::LoadSprite("ui/Panel")) << "a resource of another kind";

  auto prefab = LuaHelper::LoadGameObj("ui/Panel");
  ASSERT_TRUE(prefab);
  auto copy = LuaHelper::InstantiateGameObj(*prefab);
  EXPECT_EQ(copy->name(), "Panel(Clone)");
  EXPECT_EQ(LuaHelper::InstantiateGameObj(copy)->name(), "Panel(Clone)(Clone)");
  EXPECT_EQ(LuaHelper::LoadFont("fonts/Main")->bytes(), "font bytes");
  EXPECT_EQ(LuaHelper::LoadAnimator("anim/Door")->json(), "{}");
  EXPECT_FALSE(LuaHelper::LoadFont("../fonts/Main"));
  EXPECT_FALSE(LuaHelper::LoadAnimator("missing"));
}

TEST_F(LuaHelperTest, ComponentsParticlesAndTrails) {
  auto go = rt::SceneObject::Create("fx");
  auto child = rt::SceneObject::Create("child");
  child->transform()->SetParent(go->transform());
  auto off = rt::SceneObject::Create("off");
  off->transform()->SetParent(go->transform());
  off->SetActive(false);
  auto first = go->AddComponent<rt::ParticleSystem>();
  auto second = child->AddComponent<rt::ParticleSystem>();
  auto idle = off->AddComponent<rt::ParticleSystem>();

  LuaHelper::ModifyParticleRate(*go, 3.0f);
  LuaHelper::PlayParitcleInChildren(*go);
  EXPECT_EQ(second->emission().rateOverTime, 3.0f);
  EXPECT_TRUE(first->isPlaying() && second->isPlaying());
  EXPECT_EQ(idle->emission().rateOverTime, 10.0f) << "inactive systems untouched";
  EXPECT_FALSE(idle->isPlaying());
  LuaHelper::SetParticleStartColor(*first, rt::Color::red());
  EXPECT_EQ(first->main().startColor, rt::Color::red());

  auto renderer = LuaHelper::AddSpriteRenderer(*go);
  EXPECT_EQ(LuaHelper::GetSpriteRenderer(*go), renderer);
  EXPECT_TRUE(LuaHelper::AddBoxCollider2D(*go));
  EXPECT_FALSE(LuaHelper::GetUIRectangle(*go));
  EXPECT_FALSE(LuaHelper::GetCanvas(*go));

  rt::LogCapture log;
  LuaHelper::ClearTrailRenderer(*go);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "The obj does not have TrailRenderer component:fx"));
  auto trail = go->AddComponent<rt::TrailRenderer>();
  trail->AddPosition({1, 2, 3});
  LuaHelper::ClearTrailRenderer(*go);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(LuaHelperTest, SceneRootsByNameAndTag) {
  const std::string scene = rt::SceneManager::GetActiveScene().name();
  auto first = rt::SceneObject::Create("root");
  auto second = rt::SceneObject::Create("root");
  second->SetTag("Player");
  auto nested = rt::SceneObject::Create("nested");
  nested->transform()->SetParent(first->transform());
  nested->SetTag("Finish");

  EXPECT_EQ(LuaHelper::GetSceneRootObjectByName(scene, "root"), first);
  EXPECT_FALSE(LuaHelper::GetSceneRootObjectByName(scene, "nested"));
  EXPECT_FALSE(LuaHelper::GetSceneRootObjectByName("NoScene", "root"));
  EXPECT_EQ(LuaHelper::GetSceneRootObjectByTag(scene, "Player"), second);
  EXPECT_FALSE(LuaHelper::GetSceneRootObjectByTag(scene, "Finish"));
  rt::LogCapture log;
  EXPECT_FALSE(LuaHelper::GetSceneRootObjectByTag(scene, "NoSuchTag"));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Tag: NoSuchTag is not defined."));
}

TEST_F(LuaHelperTest, DigestsMaterialsAndConstants) {
  EXPECT_EQ(LuaHelper::MD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  rt::Material material{rt::Ref<rt::Shader>()};
  LuaHelper::SetMaterialFloat(material, "_Alpha", 0.5f);
  LuaHelper::SetMaterialColor(material, "_Color", rt::Color::blue());
  EXPECT_EQ(material.GetFloat("_Alpha"), 0.5f);
  EXPECT_EQ(material.GetColor("_Color"), rt::Color::blue());
  EXPECT_FALSE(LuaHelper::IsNull(rt::Ref<rt::Object>(std::make_shared<rt::Material>(material))));
  EXPECT_TRUE(LuaHelper::IsNull(rt::Ref<rt::Object>()));

  EXPECT_EQ(Quillory::Consts::MAX_COL, 12);
  EXPECT_EQ(Quillory::Consts::FRAME_INTERVAL, 1.0f);
  EXPECT_GT(Quillory::Consts::EPSILON, 0.0f);
}

}  // namespace
