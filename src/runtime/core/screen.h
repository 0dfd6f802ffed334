#pragma once

namespace rt {

// The size of the screen in pixels the runtime plays (1280 x 720 until set); the executable sets
// it from its options, tests set their own. Main thread only.
class Screen {
 public:
  static int width();
  static int height();
  // Negative sizes become 0.
  static void SetSize(int width, int height);

  Screen() = delete;
};

}  // namespace rt
