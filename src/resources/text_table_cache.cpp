/*
 * Chooses where a language's text tables are read from, project folder or text package, and
 * returns a cache for it.
 */
#include "resources/text_table_cache.h"

#include "resources/dev_text_file_cache.h"
#include "resources/text_file_cache.h"

namespace Tessary {

std::shared_ptr<ITextFileCache> TextTableCache::Create(const EngineSystem& engine,
                                                       const std::string& language) {
  if (engine.DevelopMode()) {
    return std::make_shared<DevTextFileCache>(engine.GetFullPath("Localization/" + language));
  }
  // The languages share one package; only the folder inside it differs.
  return std::make_shared<TextFileCache>(EngineSystem::I18NName(),
                                         "assets/wendMoor/localization/" + language);
}

}  // namespace Tessary
