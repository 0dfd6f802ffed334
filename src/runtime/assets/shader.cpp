/*
 * Keeps one process-wide set of shaders by name, filled with the build's list on first use. Find
 * and Register both go through TheSet and hold its mutex while they touch the map. Nothing removes
 * an entry, so repeated lookups of a name give the same shader.
 */
#include "runtime/assets/shader.h"

#include <map>
#include <memory>
#include <mutex>

namespace rt {
namespace {

// The engine's own shaders, then those the game's content draws with.
constexpr const char* kBuildShaders[] = {
    "Standard", "Sprites/Default", "UI/Default", "Unlit/Color", "Unlit/Texture",
    "Unlit/Transparent", "Hidden/RuntimeTextureAtlas/DrawTexture", "UI/Button", "UI/Dissolve",
    "WendMoor/Default-UI-Gray", "WendMoor/CharacterTransparency", "WendMoor/FbxTransparency",
    "WendMoor/GaussianBlur", "WendMoor/GrayEffect", "WendMoor/Distort", "WendMoor/Dream",
    "Hidden/CircleWipe", "Hidden/CircleWipeCircle", "Hidden/DissolveWipe", "Effect/LineEffect"};

}  // namespace

struct Shader::Set {
  std::mutex mutex;
  // The transparent comparator std::less<> lets Find search with a string_view without building a
  // string.
  std::map<std::string, std::shared_ptr<Shader>, std::less<>> by_name;
};

Shader::Set& Shader::TheSet() {
  // Never destroyed: shaders may be asked for during static destruction.
  static Set* set = [] {
    auto* made = new Set();
    for (const char* name : kBuildShaders) {
      made->by_name.emplace(name, std::make_shared<Shader>(Key{}, name));
    }
    return made;
  }();
  return *set;
}

Ref<Shader> Shader::Find(std::string_view name) {
  Set& set = TheSet();
  std::lock_guard lock(set.mutex);
  auto found = set.by_name.find(name);
  return found == set.by_name.end() ? Ref<Shader>() : Ref<Shader>(found->second);
}

Ref<Shader> Shader::Register(std::string name) {
  Set& set = TheSet();
  // Held across both lookup and insertion, so two threads registering the same new name end up
  // with one shader.
  std::lock_guard lock(set.mutex);
  auto found = set.by_name.find(name);
  if (found != set.by_name.end()) return Ref<Shader>(found->second);
  // The name is copied here because the next line moves it into the map.
  auto shader = std::make_shared<Shader>(Key{}, name);
  set.by_name.emplace(std::move(name), shader);
  return Ref<Shader>(std::move(shader));
}

}  // namespace rt
