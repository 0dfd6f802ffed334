#pragma once

#include <string>
#include <string_view>

namespace rt {

// The project's tag table: the built-in tags ("Untagged", "Respawn", "Finish", "EditorOnly",
// "MainCamera", "Player", "GameController") and those the project adds. Main thread only.
class Tags {
 public:
  static bool IsDefined(std::string_view tag);
  // Adds a project tag; an empty or already defined tag changes nothing.
  static void AddTag(std::string tag);

  Tags() = delete;
};

}  // namespace rt
