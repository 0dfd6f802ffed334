/*
 * Checks how textures read and write PNG data: row order, refusal of bad or oversized images, and
 * the memory a refused image costs. The global operator new is replaced here to record the largest
 * block requested, which a test resets before a load and reads after it. Test images come from
 * libpng directly or from the helpers in package_test, so decoding is not checked only against the
 * texture's own encoder.
 */
#include "runtime/assets/texture2d.h"

#include <gtest/gtest.h>
#include <png.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "package_test_support.h"

namespace {

// The largest block this program has asked for, to see what an image costs before it fails.
std::atomic<std::size_t> largest_allocation{0};

}  // namespace

// Replacing the global allocation functions pairs malloc with free by design.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  // Raises the recorded maximum without a lock. When the exchange fails, seen is reloaded with the
  // current value, and the loop ends as soon as that is at least size.
  std::size_t seen = largest_allocation.load();
  while (size > seen && !largest_allocation.compare_exchange_weak(seen, size)) {
  }
  // malloc may return null for zero bytes, but operator new must return a usable pointer, so a
  // size of 0 asks for 1 byte.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
// Blocks come from malloc above, so both forms of delete must give them back with free.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

using package_test::PngDeclaring;
using package_test::TransparentPng;
using package_test::TruncatedImageData;

// Encodes top-row-first RGBA rows with libpng itself, the way image tools write PNG files.
std::string EncodeTopDown(int width, int height, const std::vector<rt::Color32>& rows) {
  // Zeroed first, as the simplified libpng API expects; only the version, size and format are then
  // filled in.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer this call only works out the size; the second call writes the file. A row
  // stride of 0 means the rows are packed without gaps, top row first.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr));
  std::string bytes(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rows.data(), 0, nullptr));
  // The second call stores the number of bytes written in size, and anything beyond it is dropped.
  bytes.resize(size);
  return bytes;
}

bool Same(rt::Color32 a, rt::Color32 b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// PNG stores the top row first, while y = 0 is the bottom row of a texture. The four different
// pixels reveal a flip along either axis.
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
  // x = -5 clamps to 0 and y = 9 to 1, which is the top-left pixel.
  EXPECT_TRUE(Same(texture.GetPixel(-5, 9), top_left)) << "coordinates clamp to the edge";

  rt::Texture2D decoded(1, 1);
  ASSERT_TRUE(decoded.LoadImage(texture.EncodeToPNG()));
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(Same(decoded.GetPixels32()[i], texture.GetPixels32()[i])) << i;
  }
}

// A failed load must change neither size nor pixels. The images are an empty string, text, a PNG
// cut in half, and a well-formed one that is a single pixel wider than allowed.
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

TEST(Texture2DTest, ImagesAreCheckedFromTheirHeaderBeforeAnyPixelMemory) {
  const std::string declares_16384 = PngDeclaring(16384, 16384, TruncatedImageData());
  // Confirms that the file is as small as the case names below say.
  ASSERT_EQ(declares_16384.size(), 68u);
  const std::string valid_4096 = TransparentPng(4096, 4096);
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
    // True where the header is acceptable and only the pixel data is at fault. 4096 × 4096 is
    // exactly the limit of 16777216, so it passes; 16384 × 16384 is sixteen times that. 16385 × 1
    // has a small area but fails on its side length.
    bool header_passes;
  } cases[] = {
      {"68 bytes declaring 16384x16384", declares_16384, "more than the limit of 16777216", false},
      {"68 bytes declaring 4096x4096", PngDeclaring(4096, 4096, TruncatedImageData()), "truncated",
       true},
      {"a valid 16384x16384 image", TransparentPng(16384, 16384), "more than the limit", false},
      {"a valid 4096x4096 image cut short", valid_4096.substr(0, valid_4096.size() / 2),
       "truncated", true},
      {"wider than any texture", PngDeclaring(16385, 1, TruncatedImageData()), "16384 a side",
       false},
      {"no header", std::string("\x89PNG\r\n\x1A\n", 8), "not a PNG image", false},
  };
  rt::Texture2D texture(2, 1);
  for (const auto& c : cases) {
    const rt::Status checked = rt::Texture2D::CheckImage(c.bytes);
    EXPECT_FALSE(checked) << c.what;
    EXPECT_EQ(rt::Texture2D::CheckImageHeader(c.bytes).ok(), c.header_passes) << c.what;
    EXPECT_NE(checked.message().find(c.reason), std::string::npos)
        << c.what << ": " << checked.message();
    // Reset directly before the load, so the large strings built for the cases are not counted.
    largest_allocation = 0;
    EXPECT_FALSE(texture.LoadImage(c.bytes)) << c.what;
    // The bound is 1 MiB, whereas the pixels of a 4096 × 4096 image alone take 64 MiB. Even the
    // cases whose header passes must therefore fail before pixel memory is requested.
    EXPECT_LT(largest_allocation.load(), std::size_t{1} << 20) << c.what;
    EXPECT_EQ(texture.width(), 2) << c.what;
  }
  // An area equal to the limit is accepted, and the texture still works after all the refused
  // loads.
  ASSERT_TRUE(texture.LoadImage(valid_4096)) << "a phone's largest texture loads";
  EXPECT_EQ(texture.width(), 4096);
  EXPECT_EQ(texture.GetPixel(4095, 4095).a, 0);
}

TEST(Texture2DTest, TheImageAreaLimitIsASetting) {
  EXPECT_EQ(rt::Texture2D::MaxImageArea(), 4096u * 4096u);
  // The limit is static and applies to every texture, so it is put back below for the tests that
  // follow. At 100, a 10 × 10 image just fits and an 11 × 10 one, with 110 pixels, does not.
  rt::Texture2D::SetMaxImageArea(100);
  rt::Texture2D texture(1, 1);
  EXPECT_TRUE(texture.LoadImage(TransparentPng(10, 10)));
  EXPECT_FALSE(texture.LoadImage(TransparentPng(11, 10)));
  EXPECT_EQ(rt::Texture2D::CheckImage(TransparentPng(11, 10)).message(),
            "the image is 11x10 pixels, more than the limit of 100");
  rt::Texture2D::SetMaxImageArea(rt::Texture2D::kDefaultMaxImageArea);
  EXPECT_TRUE(texture.LoadImage(TransparentPng(11, 10)));
}

// Random images decode to what was encoded, encode back to the same pixels, and any cut of
// their bytes either decodes or leaves the texture as it was.
TEST(Texture2DTest, DecodeEncodeDecodeIsStable) {
  // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
  std::mt19937 random(39);
  std::uniform_int_distribution<int> side(1, 40), byte(0, 255);
  for (int round = 0; round < 30; ++round) {
    const int w = side(random), h = side(random);
    std::vector<rt::Color32> rows(static_cast<std::size_t>(w * h));
    for (rt::Color32& pixel : rows) {
      pixel = rt::Color32(
          static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
          static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)));
    }
    const std::string png = EncodeTopDown(w, h, rows);
    rt::Texture2D first(1, 1), second(1, 1);
    ASSERT_TRUE(first.LoadImage(png));
    ASSERT_TRUE(second.LoadImage(first.EncodeToPNG()));
    ASSERT_EQ(second.width(), w);
    EXPECT_TRUE(second.GetPixels32() == first.GetPixels32());
    // The first encoded row is the top one, which the texture holds at y = h - 1.
    EXPECT_TRUE(Same(first.GetPixel(0, h - 1), rows[0]));

    rt::Texture2D cut(3, 3);
    // At most size - 1, so at least one byte is missing; 0 gives an empty input.
    const std::size_t length =
        std::uniform_int_distribution<std::size_t>(0, png.size() - 1)(random);
    if (!cut.LoadImage(png.substr(0, length))) {
      EXPECT_EQ(cut.width(), 3) << length;
    }
  }
}

TEST(Texture2DTest, SizesAndPixelListsAreChecked) {
  // Sizes passed to the constructor throw when out of range, unlike images, whose load returns a
  // failure.
  EXPECT_THROW(rt::Texture2D(0, 4), std::invalid_argument);
  EXPECT_THROW(rt::Texture2D(4, rt::Texture2D::kMaxSize + 1), std::invalid_argument);
  rt::Texture2D texture(2, 2);
  // A 2 × 2 texture needs four pixels, so a list of three is refused.
  EXPECT_THROW(texture.SetPixels32(std::vector<rt::Color32>(3)), std::invalid_argument);
  // Writing does not clamp as reading does: if it did, x = 2 would land on the pixel at 1, 0 and
  // its alpha would become 1.
  texture.SetPixel(2, 0, {1, 1, 1, 1});
  EXPECT_EQ(texture.GetPixel(1, 0).a, 0) << "a pixel outside is ignored";
}

}  // namespace
