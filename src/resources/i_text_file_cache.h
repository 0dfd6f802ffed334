#pragma once

#include <optional>
#include <string>

namespace Tessary {

// Where the host reads named text files (scripts, text tables) as raw bytes. Nothing is decoded
// here: the caller decides the encoding.
class ITextFileCache {
 public:
  virtual ~ITextFileCache() = default;

  // The bytes of the named file as stored, or nothing when there is none.
  virtual std::optional<std::string> LoadFileContent(const std::string& name) = 0;
};

}  // namespace Tessary
