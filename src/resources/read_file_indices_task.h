#pragma once

#include <memory>
#include <string>

#include "engine/asyn_task.h"
#include "resources/file_indices.h"

namespace Tessary {

// Reads an index file on the worker pool. The result is none when the file is missing,
// unreadable or holds no record; read it once IsDone().
class ReadFileIndicesTask : public AsynTask {
 public:
  explicit ReadFileIndicesTask(std::string fileName);

  // Only once IsDone(): the done flag publishes the body's writes.
  const std::shared_ptr<Tessary::FileIndices>& FileIndices() const { return m_FileIndices; }
  void ThreadFunc() override;

 private:
  std::string m_FileName;
  std::shared_ptr<Tessary::FileIndices> m_FileIndices;
};

}  // namespace Tessary
