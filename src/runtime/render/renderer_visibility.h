#pragma once

#include <cstdint>

namespace rt {

class Player;

// The per-frame camera pass: every renderer of an active object is visible when it is enabled
// and its world box meets the main camera's view volume; with no main camera none is.
class RendererVisibility {
 public:
  // Runs the pass in the player's Render phase (order kOrder), until the player goes away.
  static void Attach(Player& player);
  static constexpr int kOrder = 0;
  // One pass now.
  static void Update();

  RendererVisibility() = delete;
};

}  // namespace rt
