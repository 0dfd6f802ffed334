// A downloaded content package: the archive and manifest checks, then every asset made from it
// (images, prefabs, materials, sprites and atlases), as loading its assets would.

#include "fuzz_support.h"
#include "runtime/assets/asset_reader.h"
#include "runtime/assets/package_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  rt::PackageLimits limits;
  limits.max_member_size = 1 << 20;
  limits.max_total_size = 4 << 20;
  limits.max_entries = 256;
  auto archive = rt::PackageArchive::Open(fuzz::Text(data, size), limits);
  if (!archive) return 0;
  for (const rt::PackageArchive::Entry& entry : archive.value()->entries()) {
    (void)rt::DecodedImageBytes(entry);
    (void)rt::ReadPackageAsset(entry, [](std::string_view) { return rt::Ref<rt::Texture>(); });
  }
  return 0;
}
