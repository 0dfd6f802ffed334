#pragma once

#include <string>
#include <vector>

#include "runtime/core/object.h"

namespace rt {

class SceneObject;

// A handle on a scene of the scene manager. The name and build index stay readable after the
// scene was unloaded; an unloaded scene is no longer valid.
class Scene {
 public:
  Scene() = default;

  // True while the scene is loaded or being loaded.
  bool IsValid() const;
  bool isLoaded() const;
  std::string name() const;
  // The scene's index in the build list; -1 for scenes outside it (the persistent scene).
  int buildIndex() const;
  int handle() const { return handle_; }
  int rootCount() const;
  // The root objects in sibling order.
  std::vector<Ref<SceneObject>> GetRootGameObjects() const;

  bool operator==(const Scene& other) const = default;

 private:
  friend class SceneManager;
  friend class SceneObject;
  explicit Scene(int handle) : handle_(handle) {}

  int handle_ = 0;
};

}  // namespace rt
