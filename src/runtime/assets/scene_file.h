#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/status.h"

namespace rt {

// Scenes described in JSON, built by the scene manager like any registered scene:
//
//   {"objects": [ {object}, ... ]}
//
// where each object has the form of a scene-object template (prefab.h), built as a root of the
// scene under its own name. The roots are made together: an "id" is unique over the whole file,
// and {"object": id} references reach objects under any root.
class SceneFile {
 public:
  // Checks the description and adds the scene to the build list under name; the build index,
  // or why the description was refused.
  static Result<int> Register(std::string name, std::string_view json);
  // The same for a file; the scene is named after the file without its extension.
  static Result<int> RegisterFile(const std::filesystem::path& path);
};

}  // namespace rt
