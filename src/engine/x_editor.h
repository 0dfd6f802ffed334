#pragma once

#include <string>

#include "runtime/math/color.h"
#include "runtime/math/vector3.h"

// Editor drawing aids for the scripts: labels at world positions. They do nothing in the player.
class XEditor {
 public:
  static void Label(const rt::Vector3& position, const std::string& label);
  static void Label(const rt::Vector3& position, const std::string& label, const rt::Color& color);

  XEditor() = delete;
};
