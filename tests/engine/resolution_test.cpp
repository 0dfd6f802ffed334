#include "engine/resolution.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Tessary::Resolution;

TEST(ResolutionTest, ConstructorKeepsTheLargerSideAsWidth) {
  EXPECT_EQ(Resolution(1080, 1920).ToString(), "1920.1080");
  EXPECT_EQ(Resolution(1920, 1080).ToString(), "1920.1080");
  EXPECT_EQ(Resolution(-1, 720).ToString(), "0.0");
  EXPECT_EQ(Resolution(0, 720).ToString(), "720.0");
  EXPECT_EQ(Resolution::ToString(3, 4), "3.4");
}

TEST(ResolutionTest, FromStringSharesOneInstancePerText) {
  auto portrait = Resolution::FromString("1080.1920");
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->ToString(), "1920.1080");
  EXPECT_FALSE(Resolution::IsAutofit(portrait));
  EXPECT_EQ(Resolution::FromString("1080.1920"), portrait);

  EXPECT_EQ(Resolution::FromString("1920.1080"), Resolution::Autofit());
  EXPECT_TRUE(Resolution::IsAutofit(Resolution::FromString("1920.1080")));
  EXPECT_EQ(Resolution::FromString(" 800 . 600 ")->ToString(), "800.600");
}

TEST(ResolutionTest, BadTextsYieldNone) {
  for (const char* text : {"", "1920", "1920.1080.1", "a.b", "-1.5", "1920.", ".1080"}) {
    EXPECT_EQ(Resolution::FromString(text), nullptr) << '"' << text << '"';
    int width = -1, height = -1;
    EXPECT_FALSE(Resolution::IsResolution(text, width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
  }
}

TEST(ResolutionTest, AutofitPredicatesTestIdentity) {
  EXPECT_EQ(Resolution::Autofit()->ToString(), "1920.1080");
  EXPECT_TRUE(Resolution::IsNullOrAutofit(nullptr));
  EXPECT_FALSE(Resolution::IsAutofit(nullptr));
  auto same_numbers = std::make_shared<const Resolution>(1920, 1080);
  EXPECT_FALSE(Resolution::IsAutofit(same_numbers));
  EXPECT_FALSE(Resolution::IsNullOrAutofit(same_numbers));
}

}  // namespace
