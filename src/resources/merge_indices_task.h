#pragma once

#include <memory>
#include <string>

#include "engine/coroutine_task.h"
#include "engine/task_event.h"
#include "engine/version.h"

namespace Tessary {

// Merges every record of one index file into another, which then holds one record per name
// (see MergeIntoFileIndices), reading and writing on the worker pool and polling once per
// frame. Ends in every case with FinishedEvent.
class MergeIndicesTask : public CoroutineTask {
 public:
  MergeIndicesTask(std::string mainFile, std::string newFile, std::shared_ptr<const Version> ver);

  TaskEvent FinishedEvent;
  bool Success() const { return m_Success; }
  const std::string& Error() const { return m_Error; }

  void OnFinished() override;
  rt::Routine CoroutineMethod() override;

 private:
  std::string m_MainFile;
  std::string m_NewFile;
  std::shared_ptr<const Version> m_Version;
  bool m_Success = false;
  std::string m_Error;
};

}  // namespace Tessary
