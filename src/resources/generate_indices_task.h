#pragma once

#include <memory>
#include <string>

#include "engine/coroutine_task.h"
#include "engine/task_event.h"
#include "engine/version.h"
#include "resources/file_indices.h"

namespace Tessary {

// Merges a list of records into an index file on the worker pool (the file keeps the earlier
// records, one per name, the newer record of a name winning), polling once per frame. An
// empty list succeeds without touching the file. Ends in every case with FinishedEvent.
class GenerateIndicesTask : public CoroutineTask {
 public:
  GenerateIndicesTask(std::string mainFile, std::shared_ptr<const FileIndices> indices,
                      std::shared_ptr<const Version> ver);

  TaskEvent FinishedEvent;
  bool Success() const { return m_Success; }
  const std::string& Error() const { return m_Error; }

  void OnFinished() override;
  rt::Routine CoroutineMethod() override;

 private:
  std::string m_MainFile;
  std::shared_ptr<const Version> m_Version;
  std::shared_ptr<const FileIndices> m_indices;
  bool m_Success = false;
  std::string m_Error;
};

}  // namespace Tessary
