#include "resources/read_file_indices_task.h"

#include "resources/index_file_io.h"

namespace Tessary {

ReadFileIndicesTask::ReadFileIndicesTask(std::string fileName) : m_FileName(std::move(fileName)) {}

void ReadFileIndicesTask::ThreadFunc() {
  m_FileIndices = ReadFileIndicesFile(m_FileName);
}

}  // namespace Tessary
