#pragma once

#include <memory>
#include <string>

#include "engine/engine_system.h"
#include "resources/i_text_file_cache.h"

namespace Tessary {

// Where the text tables of one language are read from: in develop mode the project folder
// "Localization/<language>", otherwise the folder "assets/wendMoor/localization/<language>" of
// the text package.
class TextTableCache {
 public:
  // A new, unbound cache for the language; the resource manager binds it when it is added.
  static std::shared_ptr<ITextFileCache> Create(const EngineSystem& engine,
                                                const std::string& language);

  TextTableCache() = delete;
};

}  // namespace Tessary
