#pragma once

#include <memory>
#include <string>

#include "engine/coroutine_task.h"
#include "engine/task_event.h"
#include "engine/version.h"

namespace Tessary {

// Reads the shipped version file (by URL, from the application package) and the local one (a
// file under the persistent folder). Never fails: a problem leaves that version empty.
class LoadVersionTask : public CoroutineTask {
 public:
  LoadVersionTask(std::string appVersionPath, std::string dynamicVersionPath);

  TaskEvent FinishedEvent;
  const std::shared_ptr<const Version>& AppBundleVersion() const { return m_AppBundleVersion; }
  const std::shared_ptr<const Version>& DynamicUpdateVersion() const {
    return m_DynamicUpdateVersion;
  }
  bool Success() const { return m_Success; }
  const std::string& Error() const { return m_Error; }

  void OnFinished() override;
  rt::Routine CoroutineMethod() override;

  // The version in the first line of the local version file (or of its .bak when the file is
  // missing); Version::Empty when there is none.
  static std::shared_ptr<const Version> ReadDynamicVersionFile(const std::string& filePath);
  // Replaces the local version file with the safe-write rule; false (logged) on failure, the
  // old file then left as it was.
  static bool WriteDynamicVersionFile(const std::shared_ptr<const Version>& ver,
                                      const std::string& filePath);

 protected:
  std::shared_ptr<const Version> m_AppBundleVersion = Version::Empty();
  std::shared_ptr<const Version> m_DynamicUpdateVersion = Version::Empty();
  std::string m_AppVersionPath;
  std::string m_DynamicVersionPath;
  bool m_Success = false;
  std::string m_Error;
};

// Develop mode: the shipped version from the built-in resource "Version/AppVersion"; no file is
// read.
class DevLoadVersionTask : public LoadVersionTask {
 public:
  using LoadVersionTask::LoadVersionTask;
  rt::Routine CoroutineMethod() override;
};

}  // namespace Tessary
