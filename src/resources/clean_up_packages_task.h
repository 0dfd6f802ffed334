#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/coroutine_task.h"
#include "engine/task_event.h"

namespace Tessary {

// Removes the stale package files of the local content folder (StalePackageFiles) on the
// worker pool, polling once per frame. Ends in every case with FinishedEvent; what it removed
// and what it could not are logged and kept.
class CleanUpPackagesTask : public CoroutineTask {
 public:
  CleanUpPackagesTask(std::string folder, std::string localIndexPath, bool hashedNames);

  TaskEvent FinishedEvent;
  // Relative paths of the files removed.
  const std::vector<std::string>& Removed() const { return m_Removed; }
  const std::vector<std::string>& Errors() const { return m_Errors; }

  void OnFinished() override;
  rt::Routine CoroutineMethod() override;

 private:
  std::string m_Folder;
  std::string m_LocalIndexPath;
  bool m_HashedNames;
  std::vector<std::string> m_Removed;
  std::vector<std::string> m_Errors;
};

}  // namespace Tessary
