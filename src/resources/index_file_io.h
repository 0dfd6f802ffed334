#pragma once

#include <memory>
#include <string>

#include "resources/file_indices.h"

namespace Tessary {

// The records of an index file, read with the rules of FileIndices::Load (X.bak when X is
// missing); none when the file is missing, unreadable or holds no record.
std::shared_ptr<FileIndices> ReadFileIndicesFile(const std::string& path);

// The records of `earlier` followed by `added`, one record per name, with the lookups the
// records give unchanged: a package name keeps the place of its first appearance and takes its
// last record; the "Resources" records become one, at the place of the first, listing every
// asset and dependency name of them all in first-seen order (and the last one's hash, MD5 and
// size). Records are shared, not copied, except a combined "Resources" record.
FileIndices::Records CompactRecords(const FileIndices::Records& earlier,
                                    const FileIndices::Records& added);

struct IndexWriteResult {
  bool success = false;
  std::string error;  // the last message logged, empty on success
};

// Merges the records into the index file at `path` with the safe-write rule: the old records
// (of the file, or of its .bak when the file is missing) and the new ones, compacted as by
// CompactRecords, are written whole to path.tmp, flushed, and renamed over path. On failure the
// file stays as it was; a file that exists but cannot be read is a failure, never taken for
// an empty index.
IndexWriteResult MergeIntoFileIndices(const std::string& path, const FileIndices* records);

}  // namespace Tessary
