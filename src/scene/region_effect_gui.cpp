/*
 * Draws a small window with a region number and a button that unlocks that region. OnEnable hooks
 * OnGUI into the render phase of each frame and OnDisable takes it out again; OnGUI draws the
 * window through DrawWindow, which parses the typed text anew on each pass and calls the scene's
 * RegionEffect when the button is pressed.
 */
#include "scene/region_effect_gui.h"

#include <cctype>
#include <charconv>
#include <string_view>
#include <utility>

#include "runtime/core/player.h"
#include "runtime/render/gui.h"

namespace {

// listener after what action already calls.
ACTION_INT Combined(ACTION_INT action, ACTION_INT listener) {
  // An empty function would throw when called, so it is never wrapped; the other one is returned
  // alone.
  if (!action) return listener;
  if (!listener) return action;
  return [action = std::move(action), listener = std::move(listener)](int value) {
    action(value);
    listener(value);
  };
}

}  // namespace

RegionEffectGUI::RegionEffectGUI() : area(0.0f, 100.0f, 200.0f, 100.0f) {}

rt::Ref<RegionEffect> RegionEffectGUI::GetRegionEffect() {
  // The weak reference turns null when the object is destroyed, and the next call then searches
  // the scene again.
  if (!regionEffect) regionEffect = rt::Object::FindObjectOfType<RegionEffect>().Weak();
  return regionEffect;
}

void RegionEffectGUI::RegisterUnlockRegion(ACTION_INT listener) {
  unlock_region_cb = Combined(std::move(unlock_region_cb), std::move(listener));
}

void RegionEffectGUI::RegisterUnlockRect(ACTION_INT listener) {
  unlock_rect_cb = Combined(std::move(unlock_rect_cb), std::move(listener));
}

// Accepts a whole int with optional spaces around it and leaves value untouched on failure. " +12
// " gives 12, while "12a" fails because parsing stops before the end, and a number too large for
// int fails with a range error.
bool RegionEffectGUI::TryParse(const std::string& text, int& value) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::string_view digits(text);
  while (!digits.empty() && space(digits.front())) digits.remove_prefix(1);
  while (!digits.empty() && space(digits.back())) digits.remove_suffix(1);
  // from_chars does not take a leading plus, so it is removed here. The check for a minus after it
  // keeps "+-5" from being read as -5.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits.front() == '-') return false;
  }
  int parsed = 0;
  const char* last = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), last, parsed);
  if (error != std::errc() || stop != last) return false;
  value = parsed;
  return true;
}

void RegionEffectGUI::OnEnable() {
  if (rt::Player* player = rt::Player::Current()) {
    // The hook holds the window weakly, so it does not keep it alive.
    const rt::Ref<RegionEffectGUI> self = rt::Ref<RegionEffectGUI>(this).Weak();
    gui_hook_ = player->AddFrameHook(rt::FramePhase::Render, [self] {
      if (RegionEffectGUI* window = self.get()) window->OnGUI();
    });
  }
}

void RegionEffectGUI::OnDisable() {
  if (rt::Player* player = rt::Player::Current(); player && gui_hook_) {
    player->RemoveFrameHook(gui_hook_);
  }
  // Zero stands for no hook, so a second disable removes nothing.
  gui_hook_ = 0;
}

void RegionEffectGUI::OnGUI() {
  area = rt::GUI::Window(
      kWindowId, area, [this](int) { DrawWindow(); }, "Region Effect", rt::GUI::skin().window());
}

void RegionEffectGUI::DrawWindow() {
  rt::GUILayout::BeginHorizontal();
  const std::string typed = rt::GUILayout::TextField(std::to_string(region));
  const bool parsed = TryParse(typed, region);
  // Text that is no number turns the field to 0 on the next pass, and the button is disabled for
  // this one.
  if (!parsed) region = 0;
  const bool wasEnabled = rt::GUI::enabled();
  rt::GUI::SetEnabled(wasEnabled && parsed);
  if (rt::GUILayout::Button("UnlockRegion")) {
    if (const rt::Ref<RegionEffect> effect = GetRegionEffect()) {
      effect->UnlockRegion(region, false, nullptr);
    }
  }
  // Restores the earlier state, so that controls drawn later are not disabled along with the
  // button.
  rt::GUI::SetEnabled(wasEnabled);
  rt::GUILayout::EndHorizontal();
  rt::GUI::DragWindow();
}
