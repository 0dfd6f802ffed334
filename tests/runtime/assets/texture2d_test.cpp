#include "runtime/assets/texture2d.h"

#include <gtest/gtest.h>
#include <png.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Encodes top-row-first RGBA rows with libpng itself, the way image tools write PNG files.
std::string EncodeTopDown(int width, int height, const std::vector<rt::Color32>& rows) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr));
  std::string bytes(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rows.data(), 0, nullptr));
  bytes.resize(size);
  return bytes;
}

bool Same(rt::Color32 a, rt::Color32 b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(Texture2DTest, PngRowsLoadBottomRowFirstAndEncodeBack) {
  const rt::Color32 top_left{255, 0, 0, 255};
  const rt::Color32 top_right{0, 255, 0, 128};
  const rt::Color32 bottom_left{0, 0, 255, 64};
  const rt::Color32 bottom_right{9, 8, 7, 0};
  const std::string png = EncodeTopDown(2, 2, {top_left, top_right, bottom_left, bottom_right});

  rt::Texture2D texture(1, 1);
  ASSERT_TRUE(texture.LoadImage(png));
  EXPECT_EQ(texture.width(), 2);
  EXPECT_EQ(texture.height(), 2);
  EXPECT_TRUE(Same(texture.GetPixel(0, 0), bottom_left));
  EXPECT_TRUE(Same(texture.GetPixel(1, 0), bottom_right));
  EXPECT_TRUE(Same(texture.GetPixel(0, 1), top_left));
  EXPECT_TRUE(Same(texture.GetPixel(1, 1), top_right));
  EXPECT_TRUE(Same(texture.GetPixels32()[0], bottom_left));
  EXPECT_TRUE(Same(texture.GetPixel(-5, 9), top_left)) << "coordinates clamp to the edge";

  rt::Texture2D decoded(1, 1);
  ASSERT_TRUE(decoded.LoadImage(texture.EncodeToPNG()));
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(Same(decoded.GetPixels32()[i], texture.GetPixels32()[i])) << i;
  }
}

TEST(Texture2DTest, BadImagesLeaveTheTextureAsItWas) {
  rt::Texture2D texture(3, 1);
  texture.SetPixel(2, 0, {1, 2, 3, 4});
  const std::string good = texture.EncodeToPNG();
  const std::string too_wide = EncodeTopDown(rt::Texture2D::kMaxSize + 1, 1,
                                             std::vector<rt::Color32>(rt::Texture2D::kMaxSize + 1));
  for (const std::string& bytes :
       {std::string(), std::string("not an image"), good.substr(0, good.size() / 2), too_wide}) {
    EXPECT_FALSE(texture.LoadImage(bytes));
    EXPECT_EQ(texture.width(), 3);
    EXPECT_TRUE(Same(texture.GetPixel(2, 0), {1, 2, 3, 4}));
  }
}

TEST(Texture2DTest, SizesAndPixelListsAreChecked) {
  EXPECT_THROW(rt::Texture2D(0, 4), std::invalid_argument);
  EXPECT_THROW(rt::Texture2D(4, rt::Texture2D::kMaxSize + 1), std::invalid_argument);
  rt::Texture2D texture(2, 2);
  EXPECT_THROW(texture.SetPixels32(std::vector<rt::Color32>(3)), std::invalid_argument);
  texture.SetPixel(2, 0, {1, 1, 1, 1});
  EXPECT_EQ(texture.GetPixel(1, 0).a, 0) << "a pixel outside is ignored";
}

}  // namespace
