/*
 * Finds resource files by name without extension and caches their bytes. Load looks in the cache
 * under the current resources folder and name, and on a miss calls Read, which tries each known
 * extension in turn. Unload builds the same key to drop an entry. One mutex guards the shared map.
 */
#include "runtime/assets/builtin_resources.h"

#include <map>
#include <mutex>
#include <utility>

#include "runtime/core/debug_log.h"
#include "runtime/io/app_paths.h"
#include "runtime/io/content_name.h"
#include "runtime/io/file_system.h"

namespace rt {
namespace {

// The order is the precedence: when both config.json and config.png exist, the JSON file is found
// and the image is never reached.
constexpr std::pair<const char*, ResourceKind> kExtensions[] = {
    {".json", ResourceKind::Text},  {".txt", ResourceKind::Text},
    {".bytes", ResourceKind::Text}, {".csv", ResourceKind::Text},
    {".xml", ResourceKind::Text},   {".prefab", ResourceKind::Object},
    {".png", ResourceKind::Sprite}, {".controller", ResourceKind::Animator},
    {".ttf", ResourceKind::Font},   {".otf", ResourceKind::Font},
};

// Loaded resources by resources folder and name, so a change of application folder never
// hands out another folder's resource.
struct Cache {
  std::mutex mutex;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const BuiltinResource>, std::less<>>
      loaded;
};

Cache& Global() {
  static Cache cache;
  return cache;
}

std::shared_ptr<const BuiltinResource> Read(const std::filesystem::path& folder,
                                            std::string_view name) {
  auto base = JoinContentName(folder, name);
  if (!base) {
    Debug::LogError("Resources: refused resource name \"" + std::string(name) + "\"");
    return nullptr;
  }
  FileSystem& fs = FileSystem::Current();
  for (const auto& [extension, kind] : kExtensions) {
    std::filesystem::path file = *base;
    // Appends rather than replacing an extension, so a name with a dot keeps it: "level.1" becomes
    // "level.1.json".
    file += extension;
    if (!fs.IsFile(file)) continue;
    auto bytes = fs.ReadFile(file);
    // An existing file that cannot be read ends the search, so a resource of lower precedence does
    // not silently take its place.
    if (!bytes) {
      Debug::LogError("Resources: " + bytes.error());
      return nullptr;
    }
    return std::make_shared<const BuiltinResource>(
        BuiltinResource{std::string(name), file, kind, std::move(bytes).value()});
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<const BuiltinResource> BuiltinResources::Load(std::string_view name) {
  std::filesystem::path folder = AppPaths::Current().ResourcesFolder();
  Cache& cache = Global();
  // Held through the file read too, so two threads asking for the same name read it once and share
  // the result; other loads wait meanwhile.
  std::lock_guard lock(cache.mutex);
  auto key = std::make_pair(folder.string(), std::string(name));
  if (auto found = cache.loaded.find(key); found != cache.loaded.end()) return found->second;
  auto resource = Read(folder, name);
  // Misses and failures are not cached, so a file that appears later is found by the next Load.
  if (resource) cache.loaded.emplace(std::move(key), resource);
  return resource;
}

void BuiltinResources::Unload(std::string_view name) {
  std::string folder = AppPaths::Current().ResourcesFolder().string();
  Cache& cache = Global();
  std::lock_guard lock(cache.mutex);
  cache.loaded.erase(std::make_pair(folder, std::string(name)));
}

}  // namespace rt
