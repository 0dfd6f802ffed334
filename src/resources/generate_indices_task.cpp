#include "resources/generate_indices_task.h"

#include "engine/log.h"
#include "resources/write_file_indices_task.h"

namespace Tessary {

GenerateIndicesTask::GenerateIndicesTask(std::string mainFile,
                                         std::shared_ptr<const FileIndices> indices,
                                         std::shared_ptr<const Version> ver)
    : m_MainFile(std::move(mainFile)), m_Version(std::move(ver)), m_indices(std::move(indices)) {}

void GenerateIndicesTask::OnFinished() { FinishedEvent.Invoke(shared_from_this()); }

rt::Routine GenerateIndicesTask::CoroutineMethod() {
  const std::size_t count = m_indices ? m_indices->FileList().size() : 0;
  Log::LogInfoFormat("GenerateIndicesTask: Write {0} Indices to Version {1}",
                     {count, m_Version ? m_Version->ToString() : ""});
  if (count == 0) {
    m_Success = true;
    co_return;
  }

  auto write = std::make_shared<WriteFileIndicesTask>(m_MainFile, m_indices);
  write->Run();
  while (!write->IsDone()) co_yield nullptr;

  if (write->Success()) {
    Log::LogInfo("GenerateIndicesTask: Success Write " + m_MainFile);
    m_Success = true;
  } else {
    m_Error = "GenerateIndicesTask Write Failed To " + m_MainFile;
    Log::LogError(m_Error);
  }
}

}  // namespace Tessary
