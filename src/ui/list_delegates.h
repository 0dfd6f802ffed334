#pragma once

#include <functional>
#include <string>

#include "runtime/core/object.h"
#include "runtime/core/scene_object.h"

namespace Quillory::UI {

// The callback shapes of the scroll list and the grid page view: the scripts hand in Lua
// functions of these. The list keys cells by an int, the page view names pages by text.
using ListReturnDelegate = std::function<rt::Ref<rt::SceneObject>(int key)>;
using ListTwoDelegate = std::function<void(int key, int index)>;
using ListOneDelegate = std::function<void(int key)>;
using ListDelegate = std::function<void()>;
using GridPageReturnDelegate = std::function<rt::Ref<rt::SceneObject>(const std::string& key)>;
using GridPageTwoDelegate = std::function<void(const std::string& key, int index)>;
using GridPageOneDelegate = std::function<void(const std::string& key)>;

}  // namespace Quillory::UI
