/*
 * Builds packages in memory, loads them through rt::AssetBundle and checks the objects that come
 * out, how long they live and what is logged when a load is refused. Loaded packages, live assets
 * and limits are shared by the whole process, so a test hands bundles to Keep for TearDown to
 * unload, and puts back itself the limits it changes. Synchronous loads answer at once.
 * Asynchronous ones need a live rt::Player, stepped until the request is done.
 */
#include "runtime/assets/asset_bundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "package_test_support.h"
#include "runtime/assets/animation_clip.h"
#include "runtime/assets/asset_registry.h"
#include "runtime/assets/audio_clip.h"
#include "runtime/assets/binary_asset.h"
#include "runtime/assets/material.h"
#include "runtime/assets/prefab.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/runtime_animator_controller.h"
#include "runtime/assets/sprite.h"
#include "runtime/assets/sprite_atlas.h"
#include "runtime/assets/text_asset.h"
#include "runtime/assets/texture2d.h"
#include "runtime/assets/video_clip.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/routine.h"
#include "runtime/core/scene_object.h"
#include "runtime/io/file_system.h"
#include "temp_dir.h"

namespace {

using package_test::Build;
using package_test::Png;
using package_test::Text;
using ::testing::HasSubstr;

// Two colours that differ in all four channels, so that a mixed-up channel or pixel shows when an
// image is read back. The pixel at (0, 0) comes back as kCorner.
constexpr rt::Color32 kFill{10, 20, 30, 255};
constexpr rt::Color32 kCorner{200, 100, 50, 128};

// Nine assets, one of each type listed; animator controllers and animation clips have a test of
// their own. Images, sound and video carry their description in the fourth field, while the
// material and the prefab are JSON in the body itself. Glow.mat names Back.png in lower case, so
// loading it also relies on paths matching in any case.
std::vector<rt::PackageAsset> EveryType() {
  // The binary body is built with an explicit length of 3, since a plain literal would end at its
  // leading zero byte.
  return {
      Text("Assets/WendMoor/bin/Main.bytes", "\xEF\xBB\xBFprint('hi')\r\n"),
      {"Assets/WendMoor/data/blob.bin", rt::AssetType::Binary, std::string("\0\x01\xFF", 3), {}},
      {"Assets/WendMoor/ui/Back.png", rt::AssetType::Texture, Png(4, 2, kFill, kCorner), {}},
      {"Assets/WendMoor/ui/Icon.png", rt::AssetType::Sprite, Png(8, 8, kFill, kCorner),
       R"({"rect": {"x": 2, "y": 2, "width": 4, "height": 6}, "pivot": {"x": 0, "y": 1},
           "pixelsPerUnit": 50})"},
      {"Assets/WendMoor/prefab/spriteatlas/UI_Main.spriteatlas", rt::AssetType::SpriteAtlas,
       Png(16, 8, kFill, kCorner),
       R"({"tag": "UI_Main", "sprites": [
             {"name": "ok", "rect": {"x": 0, "y": 0, "width": 8, "height": 8}},
             {"name": "cancel", "rect": {"x": 8, "y": 0, "width": 8, "height": 8},
              "pivot": {"x": 0.25, "y": 0.75}, "pixelsPerUnit": 32}]})"},
      {"Assets/WendMoor/sound/theme.ogg", rt::AssetType::AudioClip, "ogg bytes",
       R"({"samples": 88200, "frequency": 44100, "channels": 2})"},
      {"Assets/WendMoor/video/intro.mp4", rt::AssetType::VideoClip, "mp4 bytes",
       R"({"frameCount": 90, "frameRate": 30, "width": 1280, "height": 720,
           "audioTrackCount": 1})"},
      {"Assets/WendMoor/mat/Glow.mat",
       rt::AssetType::Material,
       R"({"shader": "Sprites/Default", "properties": {
             "_Alpha": {"float": 0.5}, "_Color": {"color": {"r": 1, "g": 0.5, "b": 0}},
             "_Offset": {"vector": {"x": 1, "y": 2, "z": 3, "w": 4}},
             "_MainTex": {"texture": "assets/wendmoor/ui/back.png"}}})",
       {}},
      {"Assets/WendMoor/prefab/Tree.prefab",
       rt::AssetType::Prefab,
       R"({"name": "Tree", "children": [{"name": "Leaf"}]})",
       {}},
  };
}

// Each test starts and ends with no package loaded and no asset held.
class AssetBundleTest : public ::testing::Test {
 protected:
  // Runs after the test's locals are gone, so their references no longer hold anything.
  // Unload(true) destroys the assets of packages still loaded, and UnloadUnusedAssets frees those
  // left over from packages unloaded with false. The registry must then be empty, which catches an
  // asset that outlived its test.
  void TearDown() override {
    for (rt::Ref<rt::AssetBundle>& bundle : bundles_) {
      // A failed load or a package the test has already unloaded tests false and is skipped.
      if (bundle) bundle->Unload(true);
    }
    rt::Resources::UnloadUnusedAssets();
    EXPECT_EQ(rt::AssetRegistry::Count(), 0u);
  }

  // Takes the result of a failed load too, so it can wrap a load directly. The second reference
  // kept here also holds the package loaded after the test drops its own.
  rt::Ref<rt::AssetBundle> Keep(rt::Ref<rt::AssetBundle> bundle) {
    bundles_.push_back(bundle);
    return bundle;
  }

  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = dir_.path() / name;
    // EXPECT and not ASSERT, as the helper returns a value. The path is returned even if the write
    // failed.
    EXPECT_TRUE(rt::FileSystem::Current().WriteFile(path, bytes, false).ok());
    return path.string();
  }

  test::TempDir dir_;
  std::vector<rt::Ref<rt::AssetBundle>> bundles_;
};

TEST_F(AssetBundleTest, EveryAssetTypeRoundTrips) {
  rt::Player player;
  auto bundle = Keep(rt::AssetBundle::LoadFromMemory(Build("main.x", EveryType(), {"base.x"})));
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "main.x");
  EXPECT_EQ(bundle->dependencies(), std::vector<std::string>{"base.x"});
  EXPECT_EQ(bundle->contentHash().size(), 32u);

  auto text = bundle->LoadAsset<rt::TextAsset>("Assets/WendMoor/bin/Main.bytes");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->name(), "Main");
  // bytes() gives the file as stored, while text() drops the UTF-8 byte order mark at its start.
  // The line ending stays as it was in both.
  EXPECT_EQ(text->bytes(), "\xEF\xBB\xBFprint('hi')\r\n");
  EXPECT_EQ(text->text(), "print('hi')\r\n");

  auto blob = bundle->LoadAsset<rt::BinaryAsset>("Assets/WendMoor/data/blob.bin");
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->bytes(), std::string("\0\x01\xFF", 3));

  auto back = bundle->LoadAsset<rt::Texture2D>("Assets/WendMoor/ui/Back.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 4);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->GetPixel(0, 0).r, kCorner.r);
  EXPECT_EQ(back->GetPixel(0, 0).a, kCorner.a);
  EXPECT_EQ(back->GetPixel(3, 1).g, kFill.g);

  auto icon = bundle->LoadAsset<rt::Sprite>("Assets/WendMoor/ui/Icon.png");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->name(), "Icon");
  EXPECT_EQ(icon->rect().x, 2.0f);
  EXPECT_EQ(icon->rect().height, 6.0f);
  EXPECT_EQ(icon->pivot().x, 0.0f);
  // The description gives the pivot as a fraction of the rect, the sprite returns it in pixels:
  // (0, 1) on a rect of 4 x 6 is (0, 6).
  EXPECT_EQ(icon->pivot().y, 6.0f);
  EXPECT_EQ(icon->pixelsPerUnit(), 50.0f);
  ASSERT_TRUE(icon->texture());
  EXPECT_EQ(icon->texture()->width(), 8);
  // One path answers to two types. Asked for as a texture, the sprite's path gives the very
  // texture object the sprite uses, not a second copy.
  EXPECT_TRUE(icon->texture() == bundle->LoadAsset<rt::Texture2D>("Assets/WendMoor/ui/Icon.png"));

  auto atlas =
      bundle->LoadAsset<rt::SpriteAtlas>("Assets/WendMoor/prefab/spriteatlas/UI_Main.spriteatlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->tag(), "UI_Main");
  EXPECT_EQ(atlas->spriteCount(), 2);
  auto cancel = atlas->GetSprite("cancel");
  ASSERT_TRUE(cancel);
  EXPECT_EQ(cancel->rect().x, 8.0f);
  // Fractions of an 8 x 8 rect: 0.25 * 8 = 2 and 0.75 * 8 = 6.
  EXPECT_EQ(cancel->pivot().x, 2.0f);
  EXPECT_EQ(cancel->pivot().y, 6.0f);
  EXPECT_EQ(cancel->pixelsPerUnit(), 32.0f);
  // "ok" gives no pivot and gets the centre, 0.5 * 8 = 4.
  EXPECT_EQ(atlas->GetSprite("ok")->pivot().x, 4.0f);
  EXPECT_TRUE(atlas->GetSprite("ok")->texture() == cancel->texture());
  // Sprite names inside an atlas are matched by case, unlike the paths of assets.
  EXPECT_FALSE(atlas->GetSprite("Cancel"));
  EXPECT_EQ(atlas->GetSprites().size(), 2u);

  auto theme = bundle->LoadAsset<rt::AudioClip>("Assets/WendMoor/sound/theme.ogg");
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme->samples(), 88200);
  EXPECT_EQ(theme->frequency(), 44100);
  EXPECT_EQ(theme->channels(), 2);
  // 88200 samples at 44100 a second are 2 s. The two channels do not halve that, so the sample
  // count is per channel.
  EXPECT_FLOAT_EQ(theme->length(), 2.0f);

  auto intro = bundle->LoadAsset<rt::VideoClip>("Assets/WendMoor/video/intro.mp4");
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->frameCount(), 90u);
  EXPECT_DOUBLE_EQ(intro->frameRate(), 30.0);
  // 90 frames at 30 a second.
  EXPECT_DOUBLE_EQ(intro->length(), 3.0);
  EXPECT_EQ(intro->width(), 1280);
  EXPECT_EQ(intro->audioTrackCount(), 1);

  auto glow = bundle->LoadAsset<rt::Material>("Assets/WendMoor/mat/Glow.mat");
  ASSERT_TRUE(glow);
  EXPECT_TRUE(glow->shader() == rt::Shader::Find("Sprites/Default"));
  EXPECT_FLOAT_EQ(glow->GetFloat("_Alpha"), 0.5f);
  EXPECT_FLOAT_EQ(glow->GetColor("_Color").g, 0.5f);
  // The JSON gives no "a" for this colour, and alpha then defaults to 1.
  EXPECT_FLOAT_EQ(glow->GetColor("_Color").a, 1.0f);
  EXPECT_FLOAT_EQ(glow->GetVector("_Offset").w, 4.0f);
  // Compares objects and not contents: the material shares the texture already loaded under its
  // own path.
  EXPECT_TRUE(glow->GetTexture("_MainTex") == back);

  auto tree = bundle->LoadAsset<rt::Prefab>("Assets/WendMoor/prefab/Tree.prefab");
  ASSERT_TRUE(tree);
  rt::Ref<rt::SceneObject> copy = tree->Instantiate();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Tree(Clone)");
  EXPECT_EQ(copy->transform()->GetChild(0)->name(), "Leaf");

  // Without a type the count is one object per path. With a type, the parts inside assets count
  // too: the three textures are Back.png, the one behind the icon and the atlas page.
  EXPECT_EQ(bundle->LoadAllAssets().size(), 9u);
  EXPECT_EQ(bundle->LoadAllAssets<rt::Sprite>().size(), 3u) << "the icon and the atlas's two";
  EXPECT_EQ(bundle->LoadAllAssets<rt::Texture2D>().size(), 3u);
}

// Lookup ignores case but wants the whole path: without ".bytes" nothing is found. The list of
// names is in lower case, whatever case the package was built with.
TEST_F(AssetBundleTest, PathsAreFoundInAnyCaseAndGiveTheSameObject) {
  auto bundle = Keep(rt::AssetBundle::LoadFromMemory(Build("main.x", EveryType())));
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->Contains("assets/wendmoor/bin/main.bytes"));
  EXPECT_TRUE(bundle->Contains("ASSETS/WENDMOOR/BIN/MAIN.BYTES"));
  EXPECT_FALSE(bundle->Contains("assets/wendmoor/bin/main"));
  EXPECT_THAT(bundle->GetAllAssetNames(),
              ::testing::Contains("assets/wendmoor/prefab/spriteatlas/ui_main.spriteatlas"));

  rt::LogCapture log;
  rt::Ref<rt::Object> first = bundle->LoadAsset("Assets/WendMoor/bin/Main.bytes");
  rt::Ref<rt::Object> second = bundle->LoadAsset("assets/wendmoor/BIN/main.BYTES");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first == second);
  // Loading by type and loading without one share the same object, so the instance ids agree.
  EXPECT_EQ(first->GetInstanceID(),
            bundle->LoadAsset<rt::TextAsset>("ASSETS/WENDMOOR/BIN/MAIN.BYTES")->GetInstanceID());
  EXPECT_FALSE(bundle->LoadAsset("Assets/WendMoor/bin/Other.bytes"));
  EXPECT_FALSE(bundle->LoadAsset<rt::Texture2D>("Assets/WendMoor/bin/Main.bytes"));
  EXPECT_EQ(log.Entries().size(), 0u) << "a missing or mistyped asset is not an error";
}

// What counts is the name inside the package and not the file or its contents: other.x holds a
// different asset, but is also named "bin.x" and so is refused.
TEST_F(AssetBundleTest, SecondLoadOfALoadedPackageFails) {
  const std::string bytes = Build("bin.x", {Text("a.txt", "one")});
  auto first = Keep(rt::AssetBundle::LoadFromMemory(bytes));
  ASSERT_TRUE(first);
  const std::string other_file = WriteFile("other.x", Build("bin.x", {Text("b.txt", "two")}));

  rt::LogCapture log;
  EXPECT_FALSE(rt::AssetBundle::LoadFromMemory(bytes));
  EXPECT_FALSE(rt::AssetBundle::LoadFromFile(other_file));
  EXPECT_EQ(log.Count(rt::LogType::Error), 2u);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "the AssetBundle 'bin.x' is already loaded"));
  // The error quotes the file as well, as the package name alone would not tell which load was
  // refused.
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "'" + other_file + "'"));
  EXPECT_TRUE(first) << "the loaded package is untouched";
  EXPECT_TRUE(first->LoadAsset("a.txt"));

  // Unloading frees the name, so the file refused above can now be loaded.
  first->Unload(false);
  auto again = Keep(rt::AssetBundle::LoadFromFile(other_file));
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->Contains("b.txt"));
}

TEST_F(AssetBundleTest, UnloadKeepsOrDestroysTheAssetsTakenFromIt) {
  const std::string bytes = Build("ui.x", EveryType());
  // Not handed to Keep, because unloading is what this test is about: first with false, then,
  // after a second load, with true.
  auto bundle = rt::AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(bundle);
  auto text = bundle->LoadAsset<rt::TextAsset>("Assets/WendMoor/bin/Main.bytes");
  auto icon = bundle->LoadAsset<rt::Sprite>("Assets/WendMoor/ui/Icon.png");
  rt::Ref<rt::Texture2D> icon_texture = icon->texture();
  bundle->Unload(false);
  EXPECT_FALSE(bundle) << "an unloaded package tests false";
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "print('hi')\r\n");
  EXPECT_TRUE(icon && icon_texture);

  // The same bytes can be loaded again because the unload above freed the package name.
  auto reloaded = rt::AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(reloaded);
  auto text_again = reloaded->LoadAsset<rt::TextAsset>("Assets/WendMoor/bin/Main.bytes");
  auto atlas = reloaded->LoadAsset<rt::SpriteAtlas>(
      "Assets/WendMoor/prefab/spriteatlas/UI_Main.spriteatlas");
  // The sprite and its page were not loaded by path; they came along with the atlas, and
  // Unload(true) has to reach them as well.
  rt::Ref<rt::Sprite> ok = atlas->GetSprite("ok");
  rt::Ref<rt::Texture2D> page = ok->texture();
  EXPECT_FALSE(text_again == text) << "a new load of the package makes new objects";
  reloaded->Unload(true);
  EXPECT_FALSE(text_again);
  EXPECT_FALSE(atlas);
  EXPECT_FALSE(ok) << "the objects an asset is made of go with it";
  EXPECT_FALSE(page) << "the atlas texture too";
  EXPECT_TRUE(text) << "objects of the earlier load are not this load's";
  // An unloaded package throws when used, whereas a loaded one answers a missing asset with an
  // empty result.
  EXPECT_THROW(reloaded->LoadAsset("Assets/WendMoor/bin/Main.bytes"), rt::MissingReferenceError);
}

// The end of the block drops the sole reference to the package. That acts like Unload(false): the
// text taken from it lives on, and the name is free, so the same bytes load again.
TEST_F(AssetBundleTest, DroppingTheLastReferenceUnloadsThePackageWithoutItsObjects) {
  const std::string bytes = Build("drop.x", {Text("a.txt", "x")});
  rt::Ref<rt::TextAsset> text;
  {
    auto bundle = rt::AssetBundle::LoadFromMemory(bytes);
    text = bundle->LoadAsset<rt::TextAsset>("a.txt");
  }
  EXPECT_TRUE(text);
  EXPECT_TRUE(Keep(rt::AssetBundle::LoadFromMemory(bytes)));
}

TEST_F(AssetBundleTest, UnloadUnusedAssetsFreesWhatNobodyHolds) {
  auto bundle = Keep(rt::AssetBundle::LoadFromMemory(Build("main.x", EveryType())));
  auto held = bundle->LoadAsset<rt::TextAsset>("Assets/WendMoor/bin/Main.bytes");
  // A weak reference watches an object without holding it. The strong one returned by LoadAsset is
  // a temporary that ends with this line, so from here on nobody holds the blob. The package does
  // not count as a holder, or it could not be freed below.
  rt::Ref<rt::Object> dropped_weak = bundle->LoadAsset("Assets/WendMoor/data/blob.bin").Weak();
  // Read now, while the object still exists, to compare with the object made later.
  const std::int64_t dropped_id = dropped_weak->GetInstanceID();
  auto icon = bundle->LoadAsset<rt::Sprite>("Assets/WendMoor/ui/Icon.png");
  rt::Ref<rt::Texture2D> icon_texture_weak = icon->texture().Weak();
  auto glow = bundle->LoadAsset<rt::Material>("Assets/WendMoor/mat/Glow.mat");
  rt::Ref<rt::Object> back_weak = bundle->LoadAsset("Assets/WendMoor/ui/Back.png").Weak();
  auto kept = bundle->LoadAsset("Assets/WendMoor/sound/theme.ogg");
  kept->SetHideFlags(rt::HideFlags::DontUnloadUnusedAsset);
  rt::Ref<rt::Object> kept_weak = kept.Weak();
  // Drops the last strong reference, so that the flag alone has to keep the clip alive.
  kept = {};

  // Being held is followed through other assets: the texture behind the icon and Back.png have
  // only weak references here, but the held sprite and material use them.
  rt::Resources::UnloadUnusedAssets();
  EXPECT_TRUE(held);
  EXPECT_FALSE(dropped_weak);
  EXPECT_TRUE(icon_texture_weak) << "held by the sprite, which is held";
  EXPECT_TRUE(back_weak) << "held by the material, which is held";
  EXPECT_TRUE(kept_weak) << "marked to stay";

  // With the sprite and the material let go, nothing leads to their textures any more, and the
  // second pass frees all four.
  icon = {};
  glow = {};
  auto operation = rt::Resources::UnloadUnusedAssets();
  // Done on return, without a player stepping any frames.
  EXPECT_TRUE(operation->isDone());
  EXPECT_FALSE(icon_texture_weak) << "freed with the sprite that held it";
  EXPECT_FALSE(back_weak);

  // The package is still loaded and can make the asset anew. It is a different object with a
  // different id, so the weak reference to the old one does not come back to life.
  rt::Ref<rt::Object> reloaded = bundle->LoadAsset("Assets/WendMoor/data/blob.bin");
  ASSERT_TRUE(reloaded) << "a freed asset is made again from its package";
  EXPECT_NE(reloaded->GetInstanceID(), dropped_id);
  // Clears the mark, so that no asset is exempt from freeing when TearDown checks that none is
  // left.
  kept_weak->SetHideFlags(rt::HideFlags::None);
}

// Each bad file is loaded both ways, synchronously and asynchronously, and both have to give no
// package and log the same reason.
TEST_F(AssetBundleTest, PackagesThatCannotBeLoadedLogAClearErrorAndGiveNone) {
  const std::string good = Build("good.x", {Text("a.txt", "hello")});
  struct Case {
    std::string file;
    std::string bytes;
    std::string reason;
  };
  // RawZip takes its entries as they are, which makes archives whose manifest is missing or has a
  // number for a name. The first case cuts the last 10 bytes off a good package.
  const std::vector<Case> cases = {
      {"truncated.x", good.substr(0, good.size() - 10), "truncated"},
      {"not-a-zip.x", "plain text", "not a zip archive"},
      {"no-manifest.x", package_test::RawZip({{"a.txt", "x"}}), "no manifest.json"},
      {"bad-manifest.x", package_test::RawZip({{"manifest.json", "{\"name\": 3}"}}),
       "malformed manifest.json"},
  };
  rt::Player player;
  for (const Case& c : cases) {
    const std::string path = WriteFile(c.file, c.bytes);
    rt::LogCapture log;
    EXPECT_FALSE(rt::AssetBundle::LoadFromFile(path)) << c.file;
    // An ASSERT because the message at index 0 is read next. It also checks that one failure is
    // reported once and not several times.
    ASSERT_EQ(log.Count(rt::LogType::Error), 1u) << c.file;
    const std::string message = log.Messages(rt::LogType::Error)[0];
    EXPECT_THAT(message, HasSubstr("Failed to load AssetBundle from '" + path + "'"));
    EXPECT_THAT(message, HasSubstr(c.reason));

    // Without this the error of the synchronous load would satisfy the check on the asynchronous
    // one.
    log.Clear();
    auto request = rt::AssetBundle::LoadFromFileAsync(path);
    // A step of 0.016 s passes in an instant of real time, so the sleep gives the load time to get
    // on. The bound of 2000 frames turns a load that never ends into a failed test instead of a
    // hang.
    for (int frame = 0; frame < 2000 && !request->isDone(); ++frame) {
      player.Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->isDone()) << c.file;
    EXPECT_FALSE(request->assetBundle());
    EXPECT_TRUE(log.Contains(rt::LogType::Error, c.reason)) << c.file;
  }
  rt::LogCapture log;
  EXPECT_FALSE(rt::AssetBundle::LoadFromFile((dir_.path() / "missing.x").string()));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "can't read the file"));
}

TEST_F(AssetBundleTest, LoadsCheckTheLimitsInForce) {
  const std::string bytes = Build("big.x", {Text("a.txt", std::string(4096, 'a'))});
  // The limits are static and apply to later loads in the process, so they are saved here and put
  // back at the end.
  const rt::PackageLimits saved = rt::AssetBundle::limits();
  rt::PackageLimits small;
  small.max_member_size = 1024;
  rt::AssetBundle::SetLimits(small);
  rt::LogCapture log;
  EXPECT_FALSE(rt::AssetBundle::LoadFromMemory(bytes));
  EXPECT_TRUE(
      log.Contains(rt::LogType::Error, "'a.txt' is 4096 bytes, more than the limit of 1024"));
  // The limit on members goes back to its old value before the one on files is lowered to 64, so
  // the second refusal can come only from the size of the file.
  small.max_member_size = saved.max_member_size;
  small.max_file_size = 64;
  rt::AssetBundle::SetLimits(small);
  EXPECT_FALSE(rt::AssetBundle::LoadFromFile(WriteFile("big.x", bytes)));
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "more than the limit of 64"));
  rt::AssetBundle::SetLimits(saved);
  // The same bytes load under the old limits, so it was the limits that refused them, and the
  // refused loads did not leave the name "big.x" taken.
  EXPECT_TRUE(Keep(rt::AssetBundle::LoadFromMemory(bytes)));
}

TEST_F(AssetBundleTest, ImagesHaveABudgetCheckedFromTheirHeaders) {
  // Three valid all-transparent images of 16384 x 16384: 1 GiB each once decoded.
  const std::string huge = package_test::TransparentPng(16384, 16384);
  std::vector<rt::PackageAsset> assets;
  for (const char* path : {"a.png", "b.png", "c.png"}) {
    assets.push_back({path, rt::AssetType::Texture, huge, {}});
  }
  const std::string package = Build("huge.x", std::move(assets));
  {
    // Under the default area limit these images can never be decoded, so their size does not count
    // and the package loads. Asking for one of them is what fails.
    rt::Ref<rt::AssetBundle> bundle = Keep(rt::AssetBundle::LoadFromMemory(package));
    ASSERT_TRUE(bundle) << "images that can never decode take nothing from the budget";
    rt::LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset("b.png"));
    EXPECT_TRUE(log.Contains(rt::LogType::Error,
                             "the image is 16384x16384 pixels, more than the limit of 16777216"));
    // Frees the name, so that the next load is refused for its images and not as a duplicate.
    bundle->Unload(true);
  }
  // Exactly the area of one image, which makes them decodable and so puts them on the budget: 3 *
  // 16384 * 16384 * 4 bytes = 3221225472. The package is now refused as a whole, before an asset
  // is asked for.
  rt::Texture2D::SetMaxImageArea(16384ull * 16384ull);
  {
    rt::LogCapture log;
    EXPECT_FALSE(rt::AssetBundle::LoadFromMemory(package));
    EXPECT_TRUE(log.Contains(rt::LogType::Error,
                             "its images decode to 3221225472 bytes, more than the limit of "
                             "268435456"));
  }
  // The area limit is static too and has to go back before the small images below are tried.
  rt::Texture2D::SetMaxImageArea(rt::Texture2D::kDefaultMaxImageArea);

  const std::string two =
      Build("two.x", {{"a.png", rt::AssetType::Texture, Png(4, 4, kFill, kCorner), {}},
                      {"b.png", rt::AssetType::Sprite, Png(4, 4, kFill, kCorner), "{}"},
                      Text("c.txt", std::string(1000, 'c'))});
  const rt::PackageLimits saved = rt::AssetBundle::limits();
  rt::PackageLimits budget = saved;
  // Two images of 4 x 4 pixels at 4 bytes each take 128 bytes, so this is one byte short. The 1000
  // bytes of text are not part of the sum.
  budget.max_image_bytes = 2 * 4 * 4 * 4 - 1;
  rt::AssetBundle::SetLimits(budget);
  rt::LogCapture log;
  EXPECT_FALSE(rt::AssetBundle::LoadFromFile(WriteFile("two.x", two)));
  EXPECT_TRUE(log.Contains(rt::LogType::Error,
                           "its images decode to 128 bytes, more than the limit of 127"));
  // The limit itself is still allowed: 128 bytes pass a limit of 128.
  budget.max_image_bytes = 128;
  rt::AssetBundle::SetLimits(budget);
  EXPECT_TRUE(Keep(rt::AssetBundle::LoadFromFile(WriteFile("two.x", two))));
  rt::AssetBundle::SetLimits(saved);
}

// A package is accepted with broken assets inside, because their contents are checked when they
// are asked for. The wide sprite starts at x = 2 and is 4 wide, so it ends at 6 on a texture of 4.
// self.mat names an asset that does exist in the package but is not a texture.
TEST_F(AssetBundleTest, AnAssetThatCannotBeMadeIsLoggedAndTheOthersStillLoad) {
  auto bundle = Keep(rt::AssetBundle::LoadFromMemory(Build(
      "broken.x",
      {{"bad.png", rt::AssetType::Texture, "not a png", {}},
       {"wide.png", rt::AssetType::Sprite, Png(4, 4, kFill, kCorner),
        R"({"rect": {"x": 2, "y": 0, "width": 4, "height": 4}})"},
       {"deaf.ogg", rt::AssetType::AudioClip, "",
        R"({"samples": 1, "frequency": 0, "channels": 1})"},
       {"lost.mat",
        rt::AssetType::Material,
        R"({"shader": "Standard", "properties": {"_T": {"texture": "none.png"}}})",
        {}},
       {"odd.mat", rt::AssetType::Material, R"({"shader": "No/Such", "properties": {}})", {}},
       {"self.mat",
        rt::AssetType::Material,
        R"({"shader": "Standard", "properties": {"_T": {"texture": "self.mat"}}})",
        {}},
       {"deep.prefab", rt::AssetType::Prefab, std::string(100, '[') + std::string(100, ']'), {}},
       Text("fine.txt", "fine")})));
  ASSERT_TRUE(bundle);
  const std::vector<std::pair<std::string, std::string>> failures = {
      {"bad.png", "not a PNG image"},
      {"wide.png", "does not fit its texture"},
      {"deaf.ogg", "\"frequency\" must be a whole number from 1"},
      {"lost.mat", "names 'none.png', which is no texture of the package"},
      {"self.mat", "names 'self.mat', which is no texture"},
      {"deep.prefab", "not a JSON object"},
  };
  for (const auto& [path, reason] : failures) {
    // A new capture per asset, so that the reason found belongs to this path.
    rt::LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset(path)) << path;
    EXPECT_TRUE(log.Contains(rt::LogType::Error,
                             "AssetBundle 'broken.x': can't load the asset '" + path + "': "))
        << path;
    EXPECT_TRUE(log.Contains(rt::LogType::Error, reason)) << path;
  }
  rt::LogCapture log;
  // An unknown shader is a milder case: the material is still made, with no shader, and the log
  // gets a warning instead of an error.
  auto odd = bundle->LoadAsset<rt::Material>("odd.mat");
  ASSERT_TRUE(odd);
  EXPECT_FALSE(odd->shader());
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "the shader 'No/Such' is not in the build"));
  // Asked for last, after the failures, to show that they did not harm the package.
  EXPECT_TRUE(bundle->LoadAsset("fine.txt"));
}

// The package mixes a sound controller and clip with a broken one of each. It still loads, and the
// broken two fail when they are asked for.
TEST_F(AssetBundleTest, AnimatorsAndClipsAreReadAndCheckedFromTheirJson) {
  auto bundle = Keep(rt::AssetBundle::LoadFromMemory(Build(
      "anim.x", {{"door.controller",
                  rt::AssetType::AnimatorController,
                  R"({"clips": [{"name": "open", "length": 0.5}],
            "layers": [{"name": "Base", "states": [{"name": "open", "clip": "open"}]}]})",
                  {}},
                 {"wave.anim",
                  rt::AssetType::AnimationClip,
                  R"({"length": 2, "loop": true, "events": [{"time": 1, "functionName": "Step"}]})",
                  {}},
                 {"empty.controller", rt::AssetType::AnimatorController, R"({"layers": []})", {}},
                 {"back.anim", rt::AssetType::AnimationClip, R"({"length": -1})", {}}})));
  ASSERT_TRUE(bundle);
  auto door = bundle->LoadAsset<rt::RuntimeAnimatorController>("door.controller");
  ASSERT_TRUE(door);
  // Looks the clip up by its name in the controller's own JSON, not by a path in the package.
  EXPECT_FLOAT_EQ(door->ClipFor("open")->length(), 0.5f);
  auto wave = bundle->LoadAsset<rt::AnimationClip>("wave.anim");
  ASSERT_TRUE(wave);
  EXPECT_TRUE(wave->isLooping());
  EXPECT_EQ(wave->events().at(0).functionName, "Step");
  // The reasons are those of the JSON checks, passed on through the package's error message.
  for (const auto& [path, reason] : {std::pair{"empty.controller", "at least one layer"},
                                     std::pair{"back.anim", "\"length\" must be at least 0"}}) {
    rt::LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset(path)) << path;
    EXPECT_TRUE(log.Contains(rt::LogType::Error, reason)) << path;
  }
}

TEST_F(AssetBundleTest, AsynchronousLoadsCompleteOnALaterFrame) {
  const std::string path = WriteFile("async.x", Build("async.x", EveryType()));
  // The player has to exist before the asynchronous load is started, which throws without one.
  rt::Player player;
  auto request = rt::AssetBundle::LoadFromFileAsync("file://" + path);
  EXPECT_FALSE(request->isDone());
  int frames = 0;
  while (!request->isDone() && frames < 2000) {
    player.Step(0.016f);
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(request->isDone());
  // At least one frame has to pass, so a caller can rely on the request being unfinished right
  // after it was made.
  EXPECT_GE(frames, 1);
  auto bundle = Keep(request->assetBundle());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "async.x");

  auto asset_request = bundle->LoadAssetAsync<rt::Sprite>("assets/wendmoor/UI/icon.png");
  auto missing_request = bundle->LoadAssetAsync("assets/wendmoor/nothing.png");
  EXPECT_FALSE(asset_request->isDone());
  // The package is already loaded, so a single frame is enough for both requests, and no sleep is
  // needed.
  player.Step(0.016f);
  ASSERT_TRUE(asset_request->isDone());
  ASSERT_TRUE(asset_request->asset());
  // The asynchronous load gives the same object as the synchronous one, here again with the path
  // in another case.
  EXPECT_TRUE(asset_request->asset() ==
              bundle->LoadAsset<rt::Sprite>("Assets/WendMoor/ui/Icon.png"));
  // A missing asset does not leave its request open: it is done, with no asset, and a routine
  // waiting for it can go on.
  EXPECT_TRUE(missing_request->isDone());
  EXPECT_FALSE(missing_request->asset());
}

class Waiter : public rt::Behaviour {
 public:
  bool resumed = false;
  // Takes the request by value, so that the coroutine holds its own reference while it is
  // suspended. co_yield hands the request to the player, and the flag is set when the routine is
  // resumed after it.
  rt::Routine WaitFor(std::shared_ptr<rt::AssetBundleCreateRequest> request) {
    co_yield request;
    resumed = true;
  }
};

// The clash of names is judged when the asynchronous load completes, not when it starts. The
// request is made first, but the synchronous load takes the name "dup.x" before a frame has
// passed, so it is the request that fails.
TEST_F(AssetBundleTest, RoutinesWaitForTheLoadAndADuplicateLoadedMeanwhileFails) {
  const std::string path = WriteFile("dup.x", Build("dup.x", {Text("a.txt", "x")}));
  rt::Player player;
  auto request = rt::AssetBundle::LoadFromFileAsync(path);
  rt::Ref<Waiter> waiter = rt::SceneObject::Create("waiter")->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->WaitFor(request));
  auto loaded_meanwhile = Keep(rt::AssetBundle::LoadFromFile(path));
  ASSERT_TRUE(loaded_meanwhile);
  // Starts before the first frame, since the error is logged during the steps below.
  rt::LogCapture log;
  for (int frame = 0; frame < 2000 && !waiter->resumed; ++frame) {
    player.Step(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The routine goes on even though the load failed, so waiting code has to check assetBundle()
  // and not take it for granted.
  ASSERT_TRUE(waiter->resumed);
  ASSERT_TRUE(request->isDone());
  EXPECT_FALSE(request->assetBundle());
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "the AssetBundle 'dup.x' is already loaded"));
}

// No player is alive in this test. Requests are completed by stepping one, so the call throws at
// once instead of returning a request that could not finish.
TEST_F(AssetBundleTest, AsynchronousLoadNeedsARunningPlayer) {
  EXPECT_THROW(rt::AssetBundle::LoadFromFileAsync("/nowhere.x"), std::logic_error);
}

}  // namespace
