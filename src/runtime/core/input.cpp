/*
 * Keeps one shared keyboard state, in which presses collect until NextFrame publishes them as the
 * frame's down keys.
 */
#include "runtime/core/input.h"

#include <utility>

namespace rt {

Input::State& Input::state() {
  static State keyboard;
  return keyboard;
}

bool Input::GetKey(KeyCode key) { return state().held.contains(key); }

bool Input::GetKeyDown(KeyCode key) { return state().down.contains(key); }

void Input::PressKey(KeyCode key) {
  State& keyboard = state();
  // Only a key that was not already held counts as pressed.
  if (keyboard.held.insert(key).second) keyboard.pressed.insert(key);
}

void Input::ReleaseKey(KeyCode key) { state().held.erase(key); }

void Input::NextFrame() {
  State& keyboard = state();
  // Replaces the previous frame's keys and empties pressed in one step.
  keyboard.down = std::exchange(keyboard.pressed, {});
}

void Input::Reset() { state() = State{}; }

}  // namespace rt
