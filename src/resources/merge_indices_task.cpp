#include "resources/merge_indices_task.h"

#include "engine/log.h"
#include "resources/read_file_indices_task.h"
#include "resources/write_file_indices_task.h"

namespace Tessary {

MergeIndicesTask::MergeIndicesTask(std::string mainFile, std::string newFile,
                                   std::shared_ptr<const Version> ver)
    : m_MainFile(std::move(mainFile)), m_NewFile(std::move(newFile)), m_Version(std::move(ver)) {}

void MergeIndicesTask::OnFinished() { FinishedEvent.Invoke(shared_from_this()); }

rt::Routine MergeIndicesTask::CoroutineMethod() {
  auto read = std::make_shared<ReadFileIndicesTask>(m_NewFile);
  read->Run();
  while (!read->IsDone()) co_yield nullptr;

  std::shared_ptr<FileIndices> records = read->FileIndices();
  if (!records) {
    m_Error = "MergeIndicesTask Read No AssetFileIndices In " + m_NewFile;
    Log::LogError(m_Error);
    co_return;
  }
  Log::LogInfoFormat("MergeIndices: Read {0} Indices to Version {1} From {2} ",
                     {records->FileList().size(), m_Version ? m_Version->ToString() : "",
                      m_NewFile});

  auto write = std::make_shared<WriteFileIndicesTask>(m_MainFile, records);
  write->Run();
  while (!write->IsDone()) co_yield nullptr;

  if (write->Success()) {
    Log::LogInfo("Success MergeIndices");
    m_Success = true;
  } else {
    m_Error = "MergeIndicesTask Write Failed To " + m_MainFile;
    Log::LogError(m_Error);
  }
}

}  // namespace Tessary
