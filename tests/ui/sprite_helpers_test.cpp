/*
 * Exercises three sprite components: lookup by index or name in a collection, scaling an object
 * until its sprite meets an expected size, and handing a packed sprite's atlas rectangle to its
 * renderer. MakeSprite supplies sprites whose pixel sizes make the expected numbers easy to
 * derive. The components are driven by direct calls or by activating their object, so no test
 * steps the player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "ui/sprite_atalas_pos_setter.h"
#include "ui/sprite_collection.h"
#include "ui/sprite_renderer_auto_size.h"

namespace {

class SpriteHelpersTest : public ::testing::Test {
 protected:
  rt::Ref<rt::Sprite> MakeSprite(const char* name, float width, float height) {
    // The fixture keeps a shared owner of each texture, so that none disappears while a test still
    // uses a sprite cut from it.
    auto texture = std::make_shared<rt::Texture2D>(256, 256);
    textures.push_back(texture);
    return rt::Sprite::Create(rt::Ref<rt::Texture2D>(texture), rt::Rect(0, 0, width, height),
                              {0.5f, 0.5f}, 100.0f, name);
  }
  rt::Player player;
  std::vector<std::shared_ptr<rt::Texture2D>> textures;
};

TEST_F(SpriteHelpersTest, ACollectionFindsSpritesByIndexAndByTheFirstExactName) {
  auto collection = rt::SceneObject::Create("c")->AddComponent<SpriteCollection>();
  rt::Ref<rt::Sprite> first = MakeSprite("coin", 4, 4);
  rt::Ref<rt::Sprite> twin = MakeSprite("coin", 8, 8);
  // The empty entry at index 0 makes the name search step over a missing sprite, and the two
  // "coin" entries show that the earlier one wins.
  collection->sprites = {rt::Ref<rt::Sprite>(), first, twin, MakeSprite("Gem", 2, 2)};
  EXPECT_TRUE(collection->GetSprite(1) == first);
  EXPECT_FALSE(collection->GetSprite(-1));
  // Four entries give valid indices 0 to 3; both -1 and 4 answer with an empty reference instead
  // of failing.
  EXPECT_FALSE(collection->GetSprite(4));
  EXPECT_TRUE(collection->GetSprite("coin") == first);
  EXPECT_FALSE(collection->GetSprite("gem")) << "names are case-sensitive";
}

TEST_F(SpriteHelpersTest, AutoSizeScalesTheSpriteToTheExpectedSize) {
  auto object = rt::SceneObject::Create("s");
  object->AddComponent<rt::SpriteRenderer>();
  auto fit = object->AddComponent<SpriteRendererAutoSize>();
  // A starting scale other than one shows that the result replaces the old scale rather than
  // multiplying it; z ends at 1 as well.
  object->transform()->SetLocalScale({3, 3, 3});
  fit->SetSprite(MakeSprite("wide", 150, 75));
  // Each axis is the expected size divided by the sprite's: 75 / 150 = 0.5 and 75 / 75 = 1 with
  // the default expected size.
  EXPECT_EQ(object->transform()->localScale(), rt::Vector3(0.5f, 1.0f, 1.0f));
  // Changed before the next SetSprite, which computes the scale from it: 30 / 15 = 2 and 15 / 15 =
  // 1.
  fit->ExpectSize = {30, 15};
  fit->SetSprite(MakeSprite("small", 15, 15));
  EXPECT_EQ(object->transform()->localScale(), rt::Vector3(2.0f, 1.0f, 1.0f));
  fit->SetSprite({});
  EXPECT_EQ(object->transform()->localScale(), rt::Vector3(1, 1, 1)) << "no sprite, no size";
}

TEST_F(SpriteHelpersTest, OnlyASpritePackedAsARectangleGetsItsAtlasPosition) {
  rt::LogCapture log;
  struct Case {
    bool packed;
    rt::SpritePackingMode mode;
    bool expectBlock;
  } cases[] = {{true, rt::SpritePackingMode::Rectangle, true},
               {true, rt::SpritePackingMode::Tight, false},
               {false, rt::SpritePackingMode::Rectangle, false}};
  for (const Case& c : cases) {
    auto object = rt::SceneObject::Create("packed");
    // Inactive while it is put together, so the setter starts working once sprite and packing are
    // in place, at the SetActive(true) below.
    object->SetActive(false);
    auto renderer = object->AddComponent<rt::SpriteRenderer>();
    rt::Ref<rt::Sprite> sprite = MakeSprite("s", 10, 20);
    if (c.packed) sprite->SetPacked(c.mode, rt::Rect(32, 64, 10, 20));
    renderer->SetSprite(sprite);
    object->AddComponent<SpriteAtalasPosSetter>();
    object->SetActive(true);
    rt::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(!block.isEmpty(), c.expectBlock);
    if (c.expectBlock) {
      // The vector carries the atlas rectangle as x, y, width, height.
      EXPECT_EQ(block.GetVector("_AtlasPosition"), rt::Vector4(32, 64, 10, 20));
      EXPECT_EQ(block.GetFloat("_Packed"), 1.0f);
    }
  }
  // Tight and unpacked sprites are passed over silently; they are not treated as errors.
  EXPECT_EQ(log.Count(rt::LogType::Error), 0u);
}

}  // namespace
