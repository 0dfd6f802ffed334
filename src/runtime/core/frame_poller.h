#pragma once

#include <functional>

namespace rt {

// Work that finishes in a later frame, polled once per frame in the Input phase of the running
// player, from the frame after it was added, until its poll returns true. Work still pending
// when the player ends is dropped unfinished. Main thread only.
class FramePoller {
 public:
  // Throws std::logic_error when no player runs.
  static void Add(std::function<bool()> poll);
};

}  // namespace rt
