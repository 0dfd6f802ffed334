#include "runtime/render/graphics.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/assets/shader.h"
#include "runtime/assets/texture2d.h"
#include "runtime/core/debug_log.h"

namespace {

std::shared_ptr<rt::Texture2D> Gradient(int width, int height) {
  auto texture = std::make_shared<rt::Texture2D>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      texture->SetPixel(
          x, y, rt::Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255));
  return texture;
}

// The clip-space matrix that maps the unit square onto (x, y, w, h) of a W x H target.
rt::Matrix4x4 Region(float W, float H, float x, float y, float w, float h) {
  rt::Matrix4x4 m;
  m.m00 = 2 * w / W;
  m.m03 = 2 * x / W - 1;
  m.m11 = 2 * h / H;
  m.m13 = 2 * y / H - 1;
  m.m23 = -1;
  m.m33 = 1;
  return m;
}

TEST(GraphicsTest, TheDrawTexturePassCopiesTheSourceIntoItsRegionOnly) {
  auto target = std::make_shared<rt::RenderTexture>(16, 16, 0);
  target->Clear(rt::Color(0, 0, 1, 1));
  auto material =
      std::make_shared<rt::Material>(rt::Shader::Find("Hidden/RuntimeTextureAtlas/DrawTexture"));
  material->SetMatrix("_ImageMVP", Region(16, 16, 3, 5, 4, 2));
  auto source = Gradient(4, 2);
  rt::Graphics::Blit(rt::Ref<rt::Texture>(source), rt::Ref<rt::RenderTexture>(target),
                     rt::Ref<rt::Material>(material));
  const rt::Color32 blue(0, 0, 255, 255);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool inside = x >= 3 && x < 7 && y >= 5 && y < 7;
      const rt::Color32 want = inside ? source->GetPixel(x - 3, y - 5) : blue;
      const rt::Color32 got = target->GetPixel(x, y);
      ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
          << x << "," << y;
    }
  }
  EXPECT_TRUE(material->GetTexture("_MainTex") == rt::Ref<rt::Texture>(source));
}

TEST(GraphicsTest, ARegionLargerThanTheSourceScalesItByTheNearestPixelAndClipsAtTheEdge) {
  auto target = std::make_shared<rt::RenderTexture>(8, 8, 0);
  auto material =
      std::make_shared<rt::Material>(rt::Shader::Find("Hidden/RuntimeTextureAtlas/DrawTexture"));
  material->SetMatrix("_ImageMVP", Region(8, 8, 6, 0, 4, 4));
  rt::Graphics::Blit(rt::Ref<rt::Texture>(Gradient(2, 2)), rt::Ref<rt::RenderTexture>(target),
                     rt::Ref<rt::Material>(material));
  EXPECT_EQ(target->GetPixel(6, 0).r, 0);
  EXPECT_EQ(target->GetPixel(7, 3).r, 0);
  EXPECT_EQ(target->GetPixel(7, 3).g, 1);
  EXPECT_EQ(target->GetPixel(5, 0).a, 0) << "left of the region";
}

TEST(GraphicsTest, AShaderWithoutAPassDrawsNothingAndSaysSo) {
  rt::LogCapture log;
  auto target = std::make_shared<rt::RenderTexture>(2, 2, 0);
  auto material = std::make_shared<rt::Material>(rt::Shader::Find("UI/Button"));
  rt::Graphics::Blit(rt::Ref<rt::Texture>(Gradient(2, 2)), rt::Ref<rt::RenderTexture>(target),
                     rt::Ref<rt::Material>(material));
  EXPECT_EQ(target->GetPixel(1, 1).a, 0);
  EXPECT_EQ(log.Count(rt::LogType::Error), 1u);
}

TEST(GraphicsTest, APlainBlitScalesTheSourceOverTheWholeTarget) {
  auto target = std::make_shared<rt::RenderTexture>(4, 4, 0);
  rt::Graphics::Blit(rt::Ref<rt::Texture>(Gradient(2, 2)), rt::Ref<rt::RenderTexture>(target));
  EXPECT_EQ(target->GetPixel(0, 0).r, 0);
  EXPECT_EQ(target->GetPixel(3, 3).r, 1);
  EXPECT_EQ(target->GetPixel(3, 3).g, 1);
  EXPECT_EQ(target->GetPixel(1, 2).g, 1);
}

}  // namespace
