/*
 * Checks how sixteen digest bytes become GUID text and that random GUIDs have the version 4 form
 * and differ from each other.
 */
#include "runtime/io/guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "runtime/io/digest.h"

namespace {

TEST(GuidTest, TextShowsTheFirstThreeGroupsLittleEndian) {
  rt::Guid::Bytes bytes{};
  // Bytes 0 to 15 show their own position in the text: the first group reads 03020100, so its four
  // bytes are reversed, while the last two groups keep their order.
  for (int i = 0; i < 16; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  rt::Guid guid = rt::Guid::FromDigest(bytes);
  EXPECT_EQ(guid.ToString(), "03020100-0504-0706-0809-0a0b0c0d0e0f");
  EXPECT_EQ(guid.ToStringN(),
            "03020100050407060809"
            "0a0b0c0d0e0f");
}

TEST(GuidTest, GuidOfMd5ReordersTheDigestBytes) {
  // MD5("abc") = 900150983cd24fb0d6963f7d28e17f72
  rt::Guid guid = rt::Guid::FromDigest(rt::Md5("abc"));
  // 90 01 50 98 turns into 98500190, 3c d2 into d23c and 4f b0 into b04f; the rest stays as it is.
  EXPECT_EQ(guid.ToString(), "98500190-d23c-b04f-d696-3f7d28e17f72");
  EXPECT_EQ(guid, rt::Guid::FromDigest(rt::Md5("abc")));
  EXPECT_NE(guid, rt::Guid::FromDigest(rt::Md5("abd")));
}

// "xxxxxxxx-xxxx-4xxx-Vxxx-xxxxxxxxxxxx" with lower-case hex digits and V one of 8, 9, a, b.
bool IsVersionFourText(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    char c = text[i];
    // Rejects a missing dash as well as one in the wrong place.
    if (dash != (c == '-')) return false;
    if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  // Position 14 opens the third group and 19 the fourth.
  return text[14] == '4' && std::string("89ab").find(text[19]) != std::string::npos;
}

TEST(GuidTest, RandomGuidsAreVersionFourAndDistinct) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    rt::Guid guid = rt::Guid::NewRandom();
    ASSERT_TRUE(IsVersionFourText(guid.ToString())) << guid.ToString();
    // 36 characters less the four dashes.
    EXPECT_EQ(guid.ToStringN().size(), 32u);
    seen.insert(guid.ToStringN());
  }
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
