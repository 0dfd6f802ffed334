#pragma once

namespace Quillory {

// Numbers the scripts read; the variable ones the scripts may also change.
class Consts {
 public:
  static constexpr int MIN_ROW = 1;
  static constexpr int MIN_COL = 1;
  static constexpr int MAX_ROW = 9;
  static constexpr int MAX_COL = 12;

  // 10 x the engine's float epsilon (the smallest positive float).
  static float EPSILON;
  static float FRAME_RATE;
  // 1 / FRAME_RATE as it was at start.
  static float FRAME_INTERVAL;
  static int MAX_ZONE;

  Consts() = delete;
};

}  // namespace Quillory
