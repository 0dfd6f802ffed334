/*
 * Compares the application version kept in local storage with the built-in one and clears the
 * platform folder when they differ. With nothing stored, a built-in "1.2.0" both marks the first
 * launch and takes the clearing path, as "0.0.0" differs from it.
 */
#include "app/new_app_processor.h"

#include "app/main_application.h"
#include "engine/file_util.h"
#include "engine/local_storage.h"
#include "engine/x_debug.h"
#include "runtime/io/content_name.h"

namespace Quillory {

using Tessary::LocalStorage;

NewAppProcessor::NewAppProcessor(Tessary::EngineSystem& engine, const std::string& version)
    : m_EngineSystem(engine), m_curBundleVersion(Tessary::Version::FromString(version)) {}

void NewAppProcessor::Start() {
  const std::string stored = LocalStorage::GetString(LocalStorage::StorageKey::kAppBundle, "0.0.0");
  if (stored == "0.0.0") MainApplication::firstLaunch = true;
  const std::string current = m_curBundleVersion ? m_curBundleVersion->ToString() : std::string();
  if (stored != current) {
    OnVersionFirstLaunch();
    // Stored after the clearing, so a start interrupted in between still finds the old version and
    // clears again.
    LocalStorage::SetString(LocalStorage::StorageKey::kAppBundle, current);
  }
}

void NewAppProcessor::OnVersionFirstLaunch() {
  // The check must precede the deletion, which has no guard of its own here.
  if (!rt::IsValidContentName(m_EngineSystem.RelativePath())) {
    XDebug::LogError("NewAppProcessor: no platform folder to clear for the relative path '" +
                         m_EngineSystem.RelativePath() + "'",
                     XDebug::CHANNEL_COMMON, true);
    return;
  }
  Tessary::FileUtil::DeleteDirectory(m_EngineSystem.PersisDataPath());
}

}  // namespace Quillory
