#pragma once

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/math/color.h"
#include "runtime/ui/shadow.h"
#include "runtime/ui/ui_components.h"

// Darkens the colours of the active graphics and shadows under its object to half (alpha kept)
// and restores them; objects tagged "IgnoreColorGroup" keep their colours.
class SetColorGroup : public rt::Behaviour {
 public:
  static constexpr const char* kIgnoreTag = "IgnoreColorGroup";

  void SetColor();
  void ResetColor();

 protected:
  // Gathers the graphics and shadows and their colours.
  void Awake() override;

 private:
  void Apply(const std::vector<rt::Color>& colors);

  std::vector<rt::Ref<rt::Graphic>> allGraphics;
  std::vector<rt::Ref<rt::Shadow>> allShadows;
  std::vector<rt::Color> oColors;
  std::vector<rt::Color> setColors;
  std::size_t totalLenght = 0;
};
