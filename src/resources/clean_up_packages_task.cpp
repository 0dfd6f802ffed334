/*
 * Runs the removal of stale package files on a worker while a coroutine waits for it.
 * CoroutineMethod copies its inputs into a RemovalOnPool, starts it and yields until it is done,
 * then takes over both result lists and logs them. The result may be read only after IsDone,
 * because until then the worker is still writing it.
 */
#include "resources/clean_up_packages_task.h"

#include "engine/asyn_task.h"
#include "engine/composite_format.h"
#include "engine/log.h"
#include "resources/stale_package_files.h"

namespace Tessary {
namespace {

// The removal's body on the worker pool.
class RemovalOnPool : public AsynTask {
 public:
  RemovalOnPool(std::string folder, std::string localIndexPath, bool hashedNames)
      : m_Folder(std::move(folder)),
        m_LocalIndexPath(std::move(localIndexPath)),
        m_HashedNames(hashedNames) {}

  void ThreadFunc() override {
    m_Result = RemoveStalePackageFiles(m_Folder, m_LocalIndexPath, m_HashedNames);
  }
  // Only once IsDone().
  StalePackageRemoval& Result() { return m_Result; }

 private:
  std::string m_Folder;
  std::string m_LocalIndexPath;
  bool m_HashedNames;
  StalePackageRemoval m_Result;
};

}  // namespace

CleanUpPackagesTask::CleanUpPackagesTask(std::string folder, std::string localIndexPath,
                                         bool hashedNames)
    : m_Folder(std::move(folder)),
      m_LocalIndexPath(std::move(localIndexPath)),
      m_HashedNames(hashedNames) {}

// Listeners get the task itself, from which they can read Removed and Errors; shared_from_this
// needs the task to be owned by a shared_ptr.
void CleanUpPackagesTask::OnFinished() { FinishedEvent.Invoke(shared_from_this()); }

rt::Routine CleanUpPackagesTask::CoroutineMethod() {
  auto removal = std::make_shared<RemovalOnPool>(m_Folder, m_LocalIndexPath, m_HashedNames);
  removal->Run();
  while (!removal->IsDone()) co_yield nullptr;

  // The lists can be moved out, as the worker has finished and its result is not read again.
  m_Removed = std::move(removal->Result().removed);
  m_Errors = std::move(removal->Result().errors);
  if (!m_Removed.empty()) {
    Log::LogInfoFormat("CleanUpPackages: removed {0} files no index names", {m_Removed.size()});
  }
  for (const std::string& error : m_Errors) Log::LogWarning("CleanUpPackages: " + error);
}

}  // namespace Tessary
