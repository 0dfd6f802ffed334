#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

enum class ResourceKind {
  Text,      // a text asset: the file's exact bytes
  Object,    // a scene-object template (JSON), instantiated by the layers that own scene objects
  Sprite,    // a PNG image, shown as one sprite of the whole image
  Animator,  // an animator controller (JSON)
  Font,      // a TrueType or OpenType font file
};

struct BuiltinResource {
  std::string name;  // as asked for, without extension
  std::filesystem::path file;
  ResourceKind kind = ResourceKind::Text;
  std::string bytes;
};

// The application's built-in resources under <application folder>/Resources, found by path
// without extension: "config" is the first of config.json, config.txt, config.bytes,
// config.csv, config.xml (text), config.prefab (object), config.png (sprite), config.controller
// (animator), config.ttf and config.otf (font) that exists. A loaded resource is
// kept and handed out again until unloaded. Names come from scripts, so a name that is not a
// valid content name finds nothing.
class BuiltinResources {
 public:
  // None when there is no such resource or the name is refused (which is logged as an error).
  static std::shared_ptr<const BuiltinResource> Load(std::string_view name);
  // Forgets the loaded resource; holders keep theirs, and the next Load reads the file again.
  static void Unload(std::string_view name);
};

}  // namespace rt
