#include "runtime/core/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/player.h"

namespace {

using rt::Input;
using rt::KeyCode;

// Steps one frame and tells what the frame's Update phase saw of the key: "held", "down", both
// or neither ("-").
std::string Frame(rt::Player& player, KeyCode key, const std::function<void()>& during = {}) {
  std::string seen;
  const auto hook = player.AddFrameHook(rt::FramePhase::Update, [&] {
    if (Input::GetKey(key)) seen += "held ";
    if (Input::GetKeyDown(key)) seen += "down ";
    if (during) during();
  });
  player.Step(0.02f);
  player.RemoveFrameHook(hook);
  return seen.empty() ? "-" : seen.substr(0, seen.size() - 1);
}

TEST(InputTest, AKeyGoesDownForOneFrameAndStaysHeldUntilReleased) {
  rt::Player player;
  Input::PressKey(KeyCode::F);
  EXPECT_EQ(Frame(player, KeyCode::F), "held down");
  EXPECT_EQ(Frame(player, KeyCode::F), "held");
  // Pressing a held key again is no new press.
  Input::PressKey(KeyCode::F);
  EXPECT_EQ(Frame(player, KeyCode::F), "held");
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::G));
  Input::ReleaseKey(KeyCode::F);
  EXPECT_EQ(Frame(player, KeyCode::F), "-");
  // Released and pressed again between frames: down again.
  Input::PressKey(KeyCode::F);
  EXPECT_EQ(Frame(player, KeyCode::F), "held down");
}

TEST(InputTest, ATapBetweenFramesStillGoesDownInTheNextFrame) {
  rt::Player player;
  Input::PressKey(KeyCode::A);
  Input::ReleaseKey(KeyCode::A);
  EXPECT_EQ(Frame(player, KeyCode::A), "down");
  EXPECT_EQ(Frame(player, KeyCode::A), "-");
}

TEST(InputTest, APressDuringAFrameCountsInTheNextOne) {
  rt::Player player;
  EXPECT_EQ(Frame(player, KeyCode::Z, [] { Input::PressKey(KeyCode::Z); }), "-");
  EXPECT_EQ(Frame(player, KeyCode::Z), "held down");
  // The frame's Input hooks feed the frame they run in.
  const auto hook =
      player.AddFrameHook(rt::FramePhase::Input, [] { Input::PressKey(KeyCode::LeftShift); });
  EXPECT_EQ(Frame(player, KeyCode::LeftShift), "held down");
  player.RemoveFrameHook(hook);
}

TEST(InputTest, ANewPlayerStartsWithNoKeyHeld) {
  {
    rt::Player player;
    Input::PressKey(KeyCode::LeftShift);
    Input::PressKey(KeyCode::B);
    player.Step(0.02f);
    Input::PressKey(KeyCode::C);
  }
  rt::Player player;
  for (KeyCode key : {KeyCode::LeftShift, KeyCode::B, KeyCode::C})
    EXPECT_EQ(Frame(player, key), "-") << static_cast<int>(key);
}

}  // namespace
