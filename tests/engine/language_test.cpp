#include "engine/language.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Tessary::Language;

TEST(LanguageTest, KnownTagsGetOneInstanceOnFirstRequest) {
  auto french = Language::FromString("fr_FR");
  ASSERT_NE(french, nullptr);
  EXPECT_EQ(french->ToString(), "fr_FR");
  EXPECT_EQ(Language::FromString("fr_FR"), french);
  EXPECT_EQ(Language::FromString("zh_MO")->ToString(), "zh_MO");
  EXPECT_EQ(Language::FromString("zh_CN"), Language::FromString("zh_CN"));
}

TEST(LanguageTest, UnknownTagsYieldNone) {
  for (const char* tag : {"", "fr", "FR_fr", "fr-FR", "fr_fr", "invariant", "xx_XX"}) {
    EXPECT_EQ(Language::FromString(tag), nullptr) << '"' << tag << '"';
  }
}

TEST(LanguageTest, InvariantPredicatesTestIdentity) {
  EXPECT_EQ(Language::Invariant()->ToString(), "Invariant");
  EXPECT_EQ(Language::FromString("Invariant"), Language::Invariant());
  EXPECT_TRUE(Language::IsInvariant(Language::Invariant()));
  EXPECT_TRUE(Language::IsNullOrInvariant(nullptr));
  EXPECT_FALSE(Language::IsInvariant(nullptr));
  auto lookalike = std::make_shared<const Language>("Invariant");
  EXPECT_FALSE(Language::IsInvariant(lookalike));
  EXPECT_FALSE(Language::IsNullOrInvariant(Language::FromString("en_US")));
}

}  // namespace
