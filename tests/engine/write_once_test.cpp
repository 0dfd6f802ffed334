#include "engine/write_once.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tessary::WriteOnce;

TEST(WriteOnceTest, AllowsOneChangeAfterConstruction) {
  WriteOnce<bool> flag(false);
  EXPECT_FALSE(flag.Value());
  EXPECT_EQ(flag.ToString(), "False");
  flag.SetValue(true);
  EXPECT_TRUE(flag.Value());
  EXPECT_TRUE(static_cast<bool>(flag));
  try {
    flag.SetValue(false);
    FAIL() << "second change accepted";
  } catch (const Tessary::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Value already set");
  }
  EXPECT_TRUE(flag.Value());
  EXPECT_EQ(flag.ToString(), "True");
}

TEST(WriteOnceTest, ChangingToTheSameValueStillCounts) {
  WriteOnce<int> number(5);
  number.SetValue(5);
  EXPECT_THROW(number.SetValue(6), Tessary::InvalidOperationException);
  const int& read = number;
  EXPECT_EQ(read, 5);
  EXPECT_EQ(number.ToString(), "5");
  WriteOnce<std::string> text("abc");
  EXPECT_EQ(text.ToString(), "abc");
}

}  // namespace
