/*
 * Feeds skeleton JSON to `SkeletonData::FromJson` and checks both outcomes: the demo asset, whose
 * data then drives a `Skeleton`, and a table of malformed inputs matched against their error text.
 * The result is tested as a boolean first, and only then is `value()` or `error()` read. Slots and
 * bones are looked up by name in the data, and what the lookup returns is passed to the skeleton
 * built from that same data.
 */
#include "runtime/skeleton/skeleton_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "runtime/skeleton/skeleton.h"

namespace {

// Copies the bytes unchanged. A path that cannot be opened gives an empty string, not an
// exception, so the caller has to notice it.
std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SkeletonDataTest, TheDemoSkeletonReadsWithItsBonesSkinsAndAnimations) {
  auto data = rt::SkeletonData::FromJson(ReadFile(WENDMOOR_DEMO_SKELETON));
  ASSERT_TRUE(data) << data.error();
  const rt::SkeletonData& chest = *data.value();
  EXPECT_EQ(chest.name(), "reward_chest");
  EXPECT_EQ(chest.bones().size(), 4u);
  // A parent is an index into the bone list, and it has to point at an earlier bone, as the
  // refusal cases below show.
  EXPECT_EQ(chest.bones()[2].parent, 1);
  ASSERT_NE(chest.FindAnimation("open"), nullptr);
  ASSERT_NE(chest.FindAnimation("open_zh"), nullptr);
  EXPECT_FLOAT_EQ(chest.FindAnimation("open")->duration, 0.8f) << "its latest key";
  EXPECT_FLOAT_EQ(chest.FindAnimation("idle")->duration, 1.2f) << "given";
  EXPECT_EQ(chest.FindAnimation("open")->events.size(), 2u);
  EXPECT_NEAR(chest.bounds().size().x, 1.2f, 1e-6f);

  rt::Skeleton skeleton(data.value());
  // Read before any skin is set, so this is the plain attachment that "gold" then replaces.
  EXPECT_EQ(skeleton.attachment(chest.FindSlot("lid")), "chest_lid");
  skeleton.SetSkin("gold");
  EXPECT_EQ(skeleton.attachment(chest.FindSlot("lid")), "chest_lid_gold");
  EXPECT_EQ(skeleton.attachment(chest.FindSlot("glow")), "") << "hidden in the setup pose";
  EXPECT_THROW(skeleton.SetSkin("silver"), std::invalid_argument);
  EXPECT_NEAR(skeleton.BoneWorldPosition(chest.FindBone("lid")).y, 0.65f, 1e-6f);
}

TEST(SkeletonDataTest, ABrokenFileIsRefusedNamingTheMemberAtFault) {
  struct Case {
    const char* json;
    const char* fault;
  };
  const Case cases[] = {
      {"[]", "skeleton file is not an object"},
      {"{}", "bones is missing"},
      {R"({"bones": []})", "bones is empty"},
      {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})",
       "bones[1].parent c is not an earlier bone"},
      {R"({"bones": [{"name": "a"}, {"name": "a", "parent": "a"}]})", "repeats the bone a"},
      {R"({"bones": [{"name": "a"}, {"name": "b"}]})", "only the first bone is the root"},
      {R"({"bones": [{"name": "a", "x": "1"}]})", "bones[0].x is not a number"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})",
       "slots[0].bone z is not a bone"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "fff"}]})",
       "slots[0].color is not rrggbbaa"},
      {R"({"bones": [{"name": "a"}], "skins": {"k": {"nope": "x"}}})", "skins.k.nope is not a slot"},
      {R"({"bones": [{"name": "a"}], "animations": {"run": {"bones": {"a": {"rotate":
          [{"time": 1}, {"time": 0.5}]}}}}})", "animations.run.bones.a.rotate[1].time goes back"},
      {R"({"bones": [{"name": "a"}], "animations": {"run": {"duration": -1}}})",
       "animations.run.duration is negative"},
      {R"({"bones": [{"name": "a"}], "animations": {"run": {"events": [{"time": 1}]}}})",
       "animations.run.events[0].name is missing"},
      {"{", "skeleton file: "},
  };
  for (const Case& c : cases) {
    auto data = rt::SkeletonData::FromJson(c.json);
    ASSERT_FALSE(data) << c.json;
    // Only a substring is compared. The last case, an unclosed brace, pins just the prefix and
    // leaves the rest of the message open.
    EXPECT_THAT(data.error(), ::testing::HasSubstr(c.fault)) << c.json;
  }
}

}  // namespace
