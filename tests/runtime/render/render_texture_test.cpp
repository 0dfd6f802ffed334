#include "runtime/render/render_texture.h"

#include <gtest/gtest.h>

#include "runtime/core/debug_log.h"

namespace {

class RenderTexturePoolTest : public ::testing::Test {
 protected:
  ~RenderTexturePoolTest() override { rt::RenderTexture::ReleaseFreeTemporaries(); }
  rt::LogCapture log;
};

TEST_F(RenderTexturePoolTest, AReleasedTemporaryIsReusedForTheSameSizeAndDepthOnly) {
  rt::Ref<rt::RenderTexture> first = rt::RenderTexture::GetTemporary(64, 32, 24);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->depth(), 24);
  EXPECT_EQ(rt::RenderTexture::TemporariesInUse(), 1);
  rt::RenderTexture::ReleaseTemporary(first);
  rt::RenderTexture::ReleaseTemporary(first);
  EXPECT_EQ(rt::RenderTexture::TemporariesInUse(), 0);
  EXPECT_EQ(rt::RenderTexture::TemporariesFree(), 1) << "a second release adds nothing";

  EXPECT_FALSE(rt::RenderTexture::GetTemporary(64, 32, 0) == first) << "another depth";
  EXPECT_TRUE(rt::RenderTexture::GetTemporary(64, 32, 24) == first);
  EXPECT_EQ(log.Count(rt::LogType::Error), 0u);
}

TEST_F(RenderTexturePoolTest, SizesOutOfRangeAreRefusedWithALogLine) {
  for (auto [width, height, depth] : {std::tuple{0, 4, 0}, {4, -1, 0}, {16385, 4, 0}, {4, 4, 8}}) {
    EXPECT_FALSE(rt::RenderTexture::GetTemporary(width, height, depth)) << width << "x" << height;
  }
  EXPECT_EQ(log.Count(rt::LogType::Error), 4u);
  EXPECT_THROW(rt::RenderTexture(0, 1, 0), std::invalid_argument);
}

TEST_F(RenderTexturePoolTest, ForeignAndDestroyedTexturesNeverComeBackFromThePool) {
  auto own = std::make_shared<rt::RenderTexture>(8, 8, 0);
  rt::RenderTexture::ReleaseTemporary(rt::Ref<rt::RenderTexture>(own));
  EXPECT_EQ(rt::RenderTexture::TemporariesFree(), 0);
  EXPECT_EQ(log.Count(rt::LogType::Error), 1u);

  rt::Ref<rt::RenderTexture> temporary = rt::RenderTexture::GetTemporary(8, 8);
  rt::RenderTexture::ReleaseTemporary(temporary);
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(temporary));
  rt::Ref<rt::RenderTexture> next = rt::RenderTexture::GetTemporary(8, 8);
  ASSERT_TRUE(next);
  EXPECT_FALSE(next == temporary);
}

TEST(RenderTextureTest, OnlyRgba8FormatsAreSupported) {
  EXPECT_TRUE(rt::RenderTexture::SupportsRenderTextureFormat(rt::RenderTextureFormat::Default));
  EXPECT_TRUE(rt::RenderTexture::SupportsRenderTextureFormat(rt::RenderTextureFormat::ARGB32));
  EXPECT_FALSE(rt::RenderTexture::SupportsRenderTextureFormat(rt::RenderTextureFormat::ARGBHalf));
  EXPECT_EQ(rt::RenderTexture(2, 2, 0).format(), rt::RenderTextureFormat::ARGB32);
}

}  // namespace
