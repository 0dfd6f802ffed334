#pragma once

#include <memory>

namespace rt {

// Root of the plain (non-engine) objects that one-object callbacks (ACTION_SYSOBJECT) receive:
// tasks hand themselves to their finish callbacks. Such objects live in std::shared_ptr; a
// receiver recovers the type with std::dynamic_pointer_cast.
class SystemObject : public std::enable_shared_from_this<SystemObject> {
 public:
  virtual ~SystemObject() = default;

 protected:
  SystemObject() = default;
  SystemObject(const SystemObject&) = default;
  SystemObject& operator=(const SystemObject&) = default;
};

}  // namespace rt
