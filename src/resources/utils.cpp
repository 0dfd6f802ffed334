#include "resources/utils.h"

#include "runtime/builtin_resources.h"

namespace Tessary {

std::string Utils::LoadStringFromResourcesPath(std::string_view filePath) {
  auto resource = rt::BuiltinResources::Load(filePath);
  return resource && resource->kind == rt::ResourceKind::Text ? resource->bytes : std::string();
}

}  // namespace Tessary
