#pragma once

#include <memory>
#include <string>

#include "engine/engine_system.h"
#include "engine/version.h"

namespace Quillory {

// Clears downloaded content left by an earlier application version: on the first start of a
// new application version the platform folder under the persistent data folder, with every
// downloaded package, index and version file, is deleted before anything reads it.
class NewAppProcessor {
 public:
  // version: the built-in application version, "x.y.z".
  NewAppProcessor(Tessary::EngineSystem& engine, const std::string& version);

  // Marks a first launch (nothing stored yet) and, when the stored application version is not
  // the built-in one, runs OnVersionFirstLaunch and stores the built-in version.
  void Start();
  // Deletes the platform folder under the persistent data folder. Without a platform folder
  // (an empty or invalid relative path) nothing is deleted: the folder would be the whole data
  // folder with the preferences.
  void OnVersionFirstLaunch();

 private:
  Tessary::EngineSystem& m_EngineSystem;
  std::shared_ptr<const Tessary::Version> m_curBundleVersion;
};

}  // namespace Quillory
