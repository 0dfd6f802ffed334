#pragma once

#include <memory>
#include <string>

#include "resources/file_indices.h"

namespace Tessary {

// The records of an index file, read with the rules of FileIndices::Load (X.bak when X is
// missing); none when the file is missing, unreadable or holds no record.
std::shared_ptr<FileIndices> ReadFileIndicesFile(const std::string& path);

struct IndexAppendResult {
  bool success = false;
  std::string error;  // the last message logged, empty on success
};

// Appends the records to the index file at `path` with the safe-write rule: the new content
// (the old file, or its .bak when the file is missing, followed by the records) is built in
// path.tmp, flushed, and renamed over path. On failure the file stays as it was.
IndexAppendResult AppendFileIndices(const std::string& path, const FileIndices* records);

}  // namespace Tessary
