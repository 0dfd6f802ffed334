/*
 * Checks which key code a ShortcutListener reports for one frame of simulated keyboard input, -1
 * standing for no shortcut.
 */
#include "engine/shortcut_listener.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "runtime/core/input.h"
#include "runtime/core/player.h"

namespace {

using rt::KeyCode;

// What the listener says in a frame in which `held` are held from before and `pressed` went down.
int Poll(std::initializer_list<KeyCode> held, std::initializer_list<KeyCode> pressed) {
  rt::Player player;
  for (KeyCode key : held) rt::Input::PressKey(key);
  // This step turns the first keys into keys held from before. Those pressed after it go down in
  // the next step, the one in which the listener is asked.
  player.Step(0.02f);
  for (KeyCode key : pressed) rt::Input::PressKey(key);
  // Neither -1 nor a letter code, so a hook that did not run fails the comparison.
  int result = 0;
  player.AddFrameHook(rt::FramePhase::Update,
                      [&result] { result = Tessary::ShortcutListener().Update(); });
  player.Step(0.02f);
  return result;
}

TEST(ShortcutListenerTest, LeftShiftWithTheFirstLetterAToYThatWentDown) {
  // The codes are those of lowercase letters: F gives 102, 'f'. With Q and C together the answer
  // is 99, 'c', because the alphabet decides and not the order of pressing.
  const struct {
    const char* what;
    std::initializer_list<KeyCode> held;
    std::initializer_list<KeyCode> pressed;
    int code;
  } cases[] = {
      {"shift+f", {KeyCode::LeftShift}, {KeyCode::F}, 102},
      {"shift+a", {KeyCode::LeftShift}, {KeyCode::A}, 97},
      {"shift+y", {KeyCode::LeftShift}, {KeyCode::Y}, 121},
      {"shift+z", {KeyCode::LeftShift}, {KeyCode::Z}, -1},
      {"f alone", {}, {KeyCode::F}, -1},
      {"right shift+f", {KeyCode::RightShift}, {KeyCode::F}, -1},
      {"shift and f together", {}, {KeyCode::LeftShift, KeyCode::F}, 102},
      {"shift+q+c: the first in order", {KeyCode::LeftShift}, {KeyCode::Q, KeyCode::C}, 99},
      {"f held from before", {KeyCode::LeftShift, KeyCode::F}, {}, -1},
      {"shift alone", {KeyCode::LeftShift}, {}, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(Poll(c.held, c.pressed), c.code) << c.what;
}

}  // namespace
