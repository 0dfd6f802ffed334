/*
 * Checks Base64 encoding and strict decoding with known pairs, round trips and malformed texts,
 * where the error has to name the reason.
 */
#include "runtime/io/base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/io/digest.h"

namespace {

TEST(Base64Test, EncodesAndDecodesRfc4648Vectors) {
  // "f" is 01100110: the first six bits are 25, 'Z', and the other two, filled with zeros, are 32,
  // 'g'. Padding completes the group of four.
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(rt::Base64Encode(plain), encoded);
    auto decoded = rt::Base64Decode(encoded);
    ASSERT_TRUE(decoded) << encoded << ": " << decoded.error();
    EXPECT_EQ(decoded.value(), plain);
  }
}

TEST(Base64Test, RoundTripsEveryByteValue) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
  // The sizes run 0, 37, 74 up to 222. As 37 leaves 1 when divided by 3, they cover all three
  // padding cases.
  for (std::size_t size = 0; size <= bytes.size(); size += 37) {
    std::span<const std::uint8_t> part(bytes.data(), size);
    auto decoded = rt::Base64Decode(rt::Base64Encode(part));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.value(), std::string(part.begin(), part.end()));
  }
}

TEST(Base64Test, RefusesInvalidInputSayingWhy) {
  // The length is checked first, so the ten characters with a line break report the length. In
  // "Zh==" the 'h' is 33, 100001, and its last four bits, which no byte uses, are not zero.
  const std::pair<std::string, std::string> cases[] = {
      {"Zg=", "multiple of 4"},          {"Zm9", "multiple of 4"},
      {"Zm9v\n", "multiple of 4"},       {"Zm 9", "outside the alphabet"},
      {"Zm9v\r\nZg==", "multiple of 4"}, {"Zm\n9", "outside the alphabet"},
      {"Zm-_", "outside the alphabet"},  {"Zm\xC3\xA9", "outside the alphabet"},
      {"====", "misplaced padding"},     {"Z===", "misplaced padding"},
      {"=Zg=", "misplaced padding"},     {"Zg=a", "misplaced padding"},
      {"Zg==Zg==", "misplaced padding"}, {"Zh==", "non-zero padding bits"},
      {"Zm9=", "non-zero padding bits"},
  };
  for (const auto& [text, reason] : cases) {
    auto decoded = rt::Base64Decode(text);
    ASSERT_FALSE(decoded) << text;
    EXPECT_NE(decoded.error().find(reason), std::string::npos) << text << ": " << decoded.error();
  }
}

TEST(Base64Test, Base64OfHmacSha256IsFortyFourCharacters) {
  std::string token = rt::Base64Encode(rt::HmacSha256("signing key", "user-1"));
  // The 32 bytes make ten groups of three, 40 characters, and the two left over become three
  // characters and one '='.
  EXPECT_EQ(token.size(), 44u);
  EXPECT_EQ(token.back(), '=');
}

}  // namespace
