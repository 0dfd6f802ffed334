/*
 * Runs one index merge on a worker: the constructor keeps a share of the records, and ThreadFunc
 * merges them and stores the outcome for later readers.
 */
#include "resources/write_file_indices_task.h"

#include "resources/index_file_io.h"

namespace Tessary {

WriteFileIndicesTask::WriteFileIndicesTask(std::string fileName,
                                           std::shared_ptr<const FileIndices> indicies)
    : m_FileIndices(std::move(indicies)), m_FileName(std::move(fileName)) {}

void WriteFileIndicesTask::ThreadFunc() {
  IndexWriteResult result = MergeIntoFileIndices(m_FileName, m_FileIndices.get());
  m_Error = std::move(result.error);
  m_Success = result.success;
}

}  // namespace Tessary
