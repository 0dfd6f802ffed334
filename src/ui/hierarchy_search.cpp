/*
 * Searches an object tree by name and lower-cases text for comparison.
 */
#include "ui/hierarchy_search.h"

rt::Ref<rt::SceneObject> FindFirstInHierarchy(
    rt::SceneObject& root, bool includeInactive,
    const std::function<bool(const std::string&)>& matches) {
  if (!rt::Ref<rt::SceneObject>(&root)) rt::detail::ThrowMissingReference(&root);
  rt::Ref<rt::SceneObject> found;
  root.VisitHierarchy(includeInactive, [&](rt::SceneObject& object) {
    // Returning true continues the walk; false ends it at the first match.
    if (!matches(object.name())) return true;
    found = rt::Ref<rt::SceneObject>(&object);
    return false;
  });
  return found;
}

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // Bytes outside A to Z stay as they are, so UTF-8 sequences survive.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}
