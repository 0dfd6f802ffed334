#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/assets/package_archive.h"
#include "runtime/assets/texture.h"
#include "runtime/core/object.h"
#include "runtime/core/status.h"

namespace rt {

// The objects one package member becomes: the asset itself and the objects it is made of (a
// sprite's texture, an atlas's texture and sprites), which a typed load may ask for instead.
struct ReadAsset {
  std::shared_ptr<Object> main;
  std::vector<std::shared_ptr<Object>> parts;
};

// A texture of the same package by asset path, for materials; none when there is none.
using PackageTextureLookup = std::function<Ref<Texture>(std::string_view path)>;

// Makes the asset of a package entry, by its type, named after the path's last part without
// its extension. Fails, saying why, for bytes or meta the type cannot take.
Result<ReadAsset> ReadPackageAsset(const PackageArchive::Entry& entry,
                                   const PackageTextureLookup& textures);

// The memory the entry's image takes once decoded, from the image's header; 0 for an entry of
// a type without an image and for an image that could not be decoded anyway.
std::uint64_t DecodedImageBytes(const PackageArchive::Entry& entry);

}  // namespace rt
