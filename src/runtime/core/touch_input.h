#pragma once

#include <vector>

#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"

namespace rt {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen during a frame: its id, phase, position and the movement since the
// previous frame, in pixels.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// The touch screen, the mouse (the first pointer) and the accelerometer the runtime plays. The
// host reads no input, so they stay still there; tests script them frame by frame: what is set
// holds until set again. A new player starts with no touch, no button and no acceleration.
// Main thread only.
class TouchInput {
 public:
  static int touchCount();
  // The touch at index, 0 <= index < touchCount().
  static const Touch& GetTouch(int index);
  static void SetTouches(std::vector<Touch> touches);

  static const Vector3& mousePosition();
  static void SetMousePosition(const Vector3& position);
  // The primary button is held; it went down for this frame.
  static bool GetMouseButton();
  static bool GetMouseButtonDown();
  static void SetMouseButton(bool held, bool wentDown);

  static const Vector3& acceleration();
  static void SetAcceleration(const Vector3& acceleration);

  TouchInput() = delete;

 private:
  friend class Player;
  static void Reset();

  struct State {
    std::vector<Touch> touches;
    Vector3 mouse_position;
    bool button_held = false;
    bool button_down = false;
    Vector3 acceleration;
  };
  static State& state();
};

}  // namespace rt
