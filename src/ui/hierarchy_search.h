#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/core/scene_object.h"

// The first object of root's hierarchy in depth-first pre-order (root itself first) whose name
// matches; objects inactive in the hierarchy, with their subtrees, only when includeInactive.
// Throws rt::MissingReferenceError for a destroyed root.
rt::Ref<rt::SceneObject> FindFirstInHierarchy(
    rt::SceneObject& root, bool includeInactive,
    const std::function<bool(const std::string&)>& matches);

// The text with ASCII letters lower-cased, for the searches that ignore case.
std::string ToLowerAscii(std::string_view text);
