/*
 * Creates sprites from part of a texture and checks the pivot, the hold on the texture and the
 * refusal of arguments that do not fit. A refused Create returns an empty reference and logs the
 * reason.
 */
#include "runtime/assets/sprite.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/core/debug_log.h"

namespace {

TEST(SpriteTest, CreateTakesAPivotRelativeToTheRectangle) {
  auto texture = std::make_shared<rt::Texture2D>(64, 32, "sheet");
  rt::Ref<rt::Sprite> sprite =
      rt::Sprite::Create(rt::Ref<rt::Texture2D>(texture), rt::Rect(16, 8, 32, 16),
                         rt::Vector2(0.25f, 1.0f), 64.0f, "hero");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name(), "hero");
  // The pivot is given as a fraction and stored in pixels from the rectangle's corner: 0.25 × 32 =
  // 8 and 1.0 × 16 = 16. The rectangle's own offset of 16, 8 is not added.
  EXPECT_EQ(sprite->pivot().x, 8.0f);
  EXPECT_EQ(sprite->pivot().y, 16.0f);
  EXPECT_EQ(sprite->pixelsPerUnit(), 64.0f);
  EXPECT_TRUE(sprite->texture() == rt::Ref<rt::Texture2D>(texture));
  texture.reset();
  EXPECT_TRUE(sprite->texture()) << "a sprite holds its texture";
}

TEST(SpriteTest, CreateRefusesWhatDoesNotFit) {
  auto texture = std::make_shared<rt::Texture2D>(8, 8);
  const rt::Ref<rt::Texture2D> ref(texture);
  struct Case {
    rt::Ref<rt::Texture2D> texture;
    rt::Rect rect;
    float ppu;
    const char* error;
  };
  // On the 8 × 8 texture, a width of 9 is one pixel too many, and an empty rectangle counts as not
  // inside.
  const Case cases[] = {
      {{}, rt::Rect(0, 0, 1, 1), 100.0f, "the texture is none"},
      {ref, rt::Rect(0, 0, 9, 8), 100.0f, "is not inside the texture"},
      {ref, rt::Rect(-1, 0, 4, 4), 100.0f, "is not inside the texture"},
      {ref, rt::Rect(4, 4, 0, 4), 100.0f, "is not inside the texture"},
      {ref, rt::Rect(0, 0, 8, 8), 0.0f, "pixels per unit"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, as three of them share one message.
    rt::LogCapture log;
    EXPECT_FALSE(rt::Sprite::Create(c.texture, c.rect, rt::Vector2(0.5f, 0.5f), c.ppu)) << c.error;
    EXPECT_TRUE(log.Contains(rt::LogType::Error, c.error)) << c.error;
  }
}

}  // namespace
