/*
 * Holds the scripted input in one static State, made on first use, which the getters read and the
 * setters overwrite. Nothing here advances a frame, so a button's "went down" flag stays set until
 * the next SetMouseButton or Reset.
 */
#include "runtime/core/touch_input.h"

#include <utility>

namespace rt {

TouchInput::State& TouchInput::state() {
  static State current;
  return current;
}

int TouchInput::touchCount() { return static_cast<int>(state().touches.size()); }
// The reference lasts only until the next SetTouches or Reset; at() throws std::out_of_range for a
// bad index.
const Touch& TouchInput::GetTouch(int index) { return state().touches.at(index); }
void TouchInput::SetTouches(std::vector<Touch> touches) { state().touches = std::move(touches); }

const Vector3& TouchInput::mousePosition() { return state().mouse_position; }
void TouchInput::SetMousePosition(const Vector3& position) { state().mouse_position = position; }
bool TouchInput::GetMouseButton() { return state().button_held; }
bool TouchInput::GetMouseButtonDown() { return state().button_down; }
void TouchInput::SetMouseButton(bool held, bool wentDown) {
  state().button_held = held;
  state().button_down = wentDown;
}

const Vector3& TouchInput::acceleration() { return state().acceleration; }
void TouchInput::SetAcceleration(const Vector3& acceleration) {
  state().acceleration = acceleration;
}

void TouchInput::Reset() { state() = State(); }

}  // namespace rt
