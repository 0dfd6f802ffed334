#pragma once

#include <set>

namespace rt {

// Keyboard keys, with the engine's key code values.
enum class KeyCode {
  None = 0,
  A = 97,
  B = 98,
  C = 99,
  D = 100,
  E = 101,
  F = 102,
  G = 103,
  H = 104,
  I = 105,
  J = 106,
  K = 107,
  L = 108,
  M = 109,
  N = 110,
  O = 111,
  P = 112,
  Q = 113,
  R = 114,
  S = 115,
  T = 116,
  U = 117,
  V = 118,
  W = 119,
  X = 120,
  Y = 121,
  Z = 122,
  RightShift = 303,
  LeftShift = 304,
};

// The keyboard the runtime plays. The executable or a test presses and releases keys; a key
// pressed before a frame (or by the frame's Input hooks) counts as gone down during that frame,
// even when it was released again before it. The player starts each frame's keyboard state;
// a new player starts with no key held. Main thread only.
class Input {
 public:
  // The key is held down.
  static bool GetKey(KeyCode key);
  // The key went down for this frame.
  static bool GetKeyDown(KeyCode key);

  // Presses the key; pressing a held key again does nothing.
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);

 private:
  friend class Player;

  // The keys pressed since the last frame become this frame's keys gone down.
  static void NextFrame();
  // Nothing held, nothing pressed.
  static void Reset();

  struct State {
    std::set<KeyCode> held;
    std::set<KeyCode> pressed;
    std::set<KeyCode> down;
  };
  static State& state();
};

}  // namespace rt
