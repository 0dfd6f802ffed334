/*
 * Translates asset types to and from their manifest names through one shared table, and folds
 * paths into the keys that both the package reader and the writer compare.
 */
#include "runtime/assets/package_format.h"

#include <array>
#include <utility>

namespace rt {
namespace {

constexpr std::array<std::pair<AssetType, std::string_view>, 12> kTypeNames = {{
    {AssetType::Text, "text"},
    {AssetType::Binary, "binary"},
    {AssetType::Texture, "texture"},
    {AssetType::Sprite, "sprite"},
    {AssetType::SpriteAtlas, "spriteatlas"},
    {AssetType::Prefab, "prefab"},
    {AssetType::AudioClip, "audio"},
    {AssetType::VideoClip, "video"},
    {AssetType::Material, "material"},
    {AssetType::AnimatorController, "animator"},
    {AssetType::AnimationClip, "animation"},
    {AssetType::DataAsset, "data"},
}};

}  // namespace

std::string_view AssetTypeName(AssetType type) {
  for (const auto& [value, name] : kTypeNames) {
    if (value == type) return name;
  }
  // Reached only by a value without a row in kTypeNames, so a new type needs its row there or it
  // is written as "binary".
  return "binary";
}

std::optional<AssetType> AssetTypeFromName(std::string_view name) {
  for (const auto& [value, type_name] : kTypeNames) {
    if (type_name == name) return value;
  }
  return std::nullopt;
}

std::string AssetPathKey(std::string_view path) {
  std::string key(path);
  for (char& c : key) {
    // An explicit range doesn't depend on the locale, and it leaves the bytes of multi-byte UTF-8
    // characters alone.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

}  // namespace rt
