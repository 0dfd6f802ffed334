/*
 * Reads a named text file from the disk folder on each call and keeps no content of its own
 * between calls.
 */
#include "resources/dev_text_file_cache.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "runtime/io/content_name.h"
#include "runtime/io/file_system.h"

namespace Tessary {

DevTextFileCache::DevTextFileCache(std::string diskPath) : m_DiskPath(std::move(diskPath)) {}

std::optional<std::string> DevTextFileCache::LoadFileContent(const std::string& name) {
  const std::optional<std::filesystem::path> path = rt::JoinContentName(m_DiskPath, name);
  if (!path) return std::nullopt;
  rt::FileSystem& fs = rt::FileSystem::Current();
  if (!fs.IsFile(*path)) return std::nullopt;
  rt::Result<std::string> bytes = fs.ReadFile(*path);
  // The file was found just above, so a failed read is reported as an error and not as a missing
  // name.
  if (!bytes) throw std::runtime_error("DevTextFileCache: " + bytes.error());
  return std::move(bytes).value();
}

}  // namespace Tessary
