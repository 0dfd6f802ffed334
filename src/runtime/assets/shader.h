#pragma once

#include <string>
#include <string_view>

#include "runtime/core/object.h"

namespace rt {

// A shader of the build, known by name. The build's set starts with the engine's "Standard",
// "Sprites/Default", "UI/Default", "Unlit/Color", "Unlit/Texture" and "Unlit/Transparent" and
// the shaders the game's content names ("Hidden/RuntimeTextureAtlas/DrawTexture", "UI/Button",
// "UI/Dissolve", "WendMoor/...", ...); the layers that draw with others register them. Safe
// from any thread.
class Shader final : public Object {
  struct Key {
    explicit Key() = default;
  };

 public:
  Shader(Key, std::string name) : Object(std::move(name)) {}

  // The shader of that name, or none.
  static Ref<Shader> Find(std::string_view name);
  // Adds a shader of that name to the set; the one already there when the name is taken.
  static Ref<Shader> Register(std::string name);

 private:
  struct Set;
  static Set& TheSet();
};

}  // namespace rt
