#pragma once

#include <memory>
#include <string>

#include "engine/asyn_task.h"
#include "resources/file_indices.h"

namespace Tessary {

// Merges records into an index file on the worker pool with the safe-write rule: the file keeps
// one record per name (MergeIntoFileIndices); Success and the error text may be read once
// IsDone().
class WriteFileIndicesTask : public AsynTask {
 public:
  WriteFileIndicesTask(std::string fileName, std::shared_ptr<const FileIndices> indicies);

  bool Success() const { return m_Success; }
  // The last message logged by a failed write.
  const std::string& Error() const { return m_Error; }
  void ThreadFunc() override;

 private:
  std::shared_ptr<const FileIndices> m_FileIndices;
  std::string m_FileName;
  std::string m_Error;
  bool m_Success = false;
};

}  // namespace Tessary
