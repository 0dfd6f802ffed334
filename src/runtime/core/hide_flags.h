#pragma once

namespace rt {

// How an object shows in editors and whether it is saved or unloaded with unused assets. The
// runtime keeps the bits; the values are the engine's.
enum class HideFlags : unsigned {
  None = 0,
  HideInHierarchy = 1,
  HideInInspector = 2,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
  DontSave = 52,
  HideAndDontSave = 61,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
  return static_cast<HideFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) {
  return static_cast<HideFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr HideFlags operator~(HideFlags a) {
  return static_cast<HideFlags>(~static_cast<unsigned>(a) & 63u);
}

}  // namespace rt
