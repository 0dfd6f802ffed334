#pragma once

#include <functional>
#include <string>

#include "runtime/assets/texture2d.h"
#include "runtime/core/object.h"

// A waiter of a picture download: the action called with the picture (none when there is none),
// and what identifies it for removal, the object it belongs to and the name of its method. Two
// waiters are equal when both name the same object and method; a waiter without an object
// equals none.
struct PictureCallback {
  std::function<void(const rt::Ref<rt::Texture2D>&)> action;
  const void* target = nullptr;
  std::string method;

  explicit operator bool() const { return static_cast<bool>(action); }
  bool SameAs(const PictureCallback& other) const {
    return target != nullptr && target == other.target && method == other.method;
  }
};
