#pragma once

#include <optional>
#include <string>

#include "resources/i_text_file_cache.h"

namespace Tessary {

// Develop mode's named text files: plain files of a project folder, the name used as the file's
// path unchanged (no extension added) and found as the file system finds it.
class DevTextFileCache : public ITextFileCache {
 public:
  explicit DevTextFileCache(std::string diskPath);

  // The bytes of <disk path>/<name> as stored; nothing when there is no such file or the name
  // is no plain relative path (empty, ".", ".." or backslash parts, an absolute path). Throws
  // std::runtime_error when an existing file cannot be read.
  std::optional<std::string> LoadFileContent(const std::string& name) override;

 protected:
  std::string m_DiskPath;
};

}  // namespace Tessary
