/*
 * Checks how rt::LayerMask maps layer numbers to names and names to bit masks, through its static
 * functions.
 */
#include "runtime/core/layer_mask.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(LayerMaskTest, BuiltInLayers) {
  struct Case {
    int layer;
    const char* name;
  };
  const Case cases[] = {{0, "Default"},
                        {1, "TransparentFX"},
                        {2, "Ignore Raycast"},
                        {4, "Water"},
                        {5, "UI"},
                        {3, ""},
                        {31, ""},
                        {32, ""},
                        {-1, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(rt::LayerMask::LayerToName(c.layer), c.name) << c.layer;
    if (*c.name) {
      EXPECT_EQ(rt::LayerMask::NameToLayer(c.name), c.layer);
    }
  }
  EXPECT_EQ(rt::LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(rt::LayerMask::NameToLayer("Nowhere"), -1);
}

TEST(LayerMaskTest, ProjectLayersAndMasks) {
  rt::LayerMask::SetLayerName(8, "Building");
  rt::LayerMask::SetLayerName(31, "Effect");
  EXPECT_EQ(rt::LayerMask::NameToLayer("Building"), 8);
  // An unknown name adds no bit. Bits 0, 5, 8 and 31 are set; 31 is the sign bit of an int, hence
  // the unsigned shifts before the cast.
  EXPECT_EQ(rt::LayerMask::GetMask({"Default", "UI", "Building", "Effect", "Nowhere"}),
            static_cast<int>(1u | 1u << 5 | 1u << 8 | 1u << 31));
  EXPECT_EQ(rt::LayerMask::GetMask({}), 0);
  // Layer 2 has a built-in name that can't be replaced, and 32 lies past the last layer, 31.
  EXPECT_THROW(rt::LayerMask::SetLayerName(2, "Mine"), std::invalid_argument);
  EXPECT_THROW(rt::LayerMask::SetLayerName(32, "Mine"), std::out_of_range);
  // A mask converts from and to int: Water is layer 4, so the value is 1 << 4 = 16.
  rt::LayerMask mask = rt::LayerMask::GetMask({"Water"});
  EXPECT_EQ(static_cast<int>(mask), 16);
}

}  // namespace
