#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/actions.h"
#include "runtime/core/behaviour.h"
#include "runtime/math/rect.h"
#include "scene/region_effect.h"

// A developer window unlocking a region by number: a draggable window "Region Effect" with a
// text field for the region and a button "UnlockRegion", drawn by the immediate-mode GUI every
// frame while enabled. Main thread only.
class RegionEffectGUI : public rt::Behaviour {
 public:
  static constexpr int kWindowId = 101;

  RegionEffectGUI();

  bool can_add_listener = true;
  int region = 1;
  // Listeners can be added; nothing calls them.
  ACTION_INT unlock_region_cb;
  ACTION_INT unlock_rect_cb;
  // Where the window is; a dragged window keeps its place.
  rt::Rect area;
  rt::Ref<RegionEffect> regionEffect;

  // The scene's region effect, looked up on first need and kept.
  rt::Ref<RegionEffect> GetRegionEffect();
  void RegisterUnlockRegion(ACTION_INT listener);
  void RegisterUnlockRect(ACTION_INT listener);

  // Reads text as a whole number the way the field does: optional spaces around an optional
  // sign and decimal digits that fit an int; false for anything else.
  static bool TryParse(const std::string& text, int& value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGUI();
  void DrawWindow();

  std::uint64_t gui_hook_ = 0;
};
